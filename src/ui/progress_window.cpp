#include "ui/progress_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "ui/design.h"
#include "ui/window_frame.h"

namespace qm::ui {
namespace {
constexpr int kSteps = 1000;         // the displayed bar's resolution
constexpr int kExposeWaitMs = 2000;  // how long a window manager may take to map the window
}  // namespace

ProgressWindow::ProgressWindow() {
  FrameWindow(*this, "progressWindow", "Processing...", Border::kFixedDialog);
  setFixedSize(ClientSize(design::kProgressWindow));
  setAttribute(Qt::WA_QuitOnClose, false);

  Place<QLabel>(this, design::kProgressWindow, "waitLabel");

  bar_ = Place<QProgressBar>(this, design::kProgressWindow, "progressBar");
  bar_->setRange(0, kSteps);
  bar_->setValue(0);
  bar_->setTextVisible(false);

  Place<QLabel>(this, design::kProgressWindow, "statusCaption");
  status_ = Place<QLabel>(this, design::kProgressWindow, "statusLabel");
}

void ProgressWindow::SetMinimum(float value) {
  minimum_ = value;
  ShowShare();
}

void ProgressWindow::SetMaximum(float value) {
  maximum_ = value;
  ShowShare();
}

void ProgressWindow::SetValue(float value) {
  value_ = value;
  ShowShare();
}

void ProgressWindow::ShowPainted() {
  show();
  // A window manager maps the window a little after show(), and what is painted before
  // that is lost: wait (briefly) until the window is exposed, then paint it whole.
  QElapsedTimer clock;
  clock.start();
  PaintPending();
  while (!windowHandle()->isExposed() && clock.elapsed() < kExposeWaitMs) {
    QThread::msleep(5);
    PaintPending();
  }
  repaint();
  PaintPending();
}

void ProgressWindow::RefreshBar() {
  bar_->repaint();
  PaintPending();
}

void ProgressWindow::SetStatus(const QString& text) {
  status_->setText(text);
  SetFiles("");
}

void ProgressWindow::SetFiles(const QString& text) {
  bar_->setFormat(text);
  bar_->setTextVisible(!text.isEmpty());
  bar_->repaint();
}

void ProgressWindow::TakeInput() {
  QCoreApplication::processEvents();
}

void ProgressWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    AskToStop();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
  event->ignore();  // the work closes it when it ends
  AskToStop();
}

void ProgressWindow::AskToStop() {
  if (!stop_) return;
  stop_();
  status_->setText(status_->text() + " - stopping after the file under way");
  status_->repaint();
}

void ProgressWindow::RefreshStatus() {
  status_->repaint();
  PaintPending();
}

// Expose and paint events; never the user's input, so no command starts in the middle of
// the work.
void ProgressWindow::PaintPending() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::ShowShare() {
  const float range = maximum_ - minimum_;
  const float share = range > 0 ? std::clamp((value_ - minimum_) / range, 0.0f, 1.0f) : 0.0f;
  bar_->setValue(static_cast<int>(std::lround(share * kSteps)));
}

}  // namespace qm::ui

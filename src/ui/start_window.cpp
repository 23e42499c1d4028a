/*
 * Paints the start picture as the widget's whole background, puts the title and a blue loading
 * label over it, and starts a single-shot timer. Its one timeout, `kHandOverMs` later, emits
 * `HandOverDue`.
 */
#include "ui/start_window.h"

#include <QLabel>
#include <QPainter>

#include "ui/artwork.h"
#include "ui/design.h"
#include "ui/window_frame.h"
#include "view/version.h"

namespace qm::ui {

StartWindow::StartWindow() : picture_(StartPicture()), timer_(new QTimer(this)) {
  FrameWindow(*this, "startWindow", kProgramTitle, Border::kFixedDialog);
  setFixedSize(ClientSize(design::kStartWindow));

  auto* title = Place<QLabel>(this, design::kStartWindow, "titleLabel");
  title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  title->setWordWrap(true);

  // Drawn over the title, where the two overlap.
  auto* loading = Place<QLabel>(this, design::kStartWindow, "loadingLabel");
  // Filling its background makes the blue box hide the title text where the two labels overlap.
  loading->setAutoFillBackground(true);
  QPalette palette = loading->palette();
  palette.setColor(QPalette::Window, QColor(0, 0, 255));
  palette.setColor(QPalette::WindowText, Qt::white);
  loading->setPalette(palette);

  timer_->setSingleShot(true);
  timer_->setInterval(kHandOverMs);
  connect(timer_, &QTimer::timeout, this, &StartWindow::HandOverDue);
  timer_->start();
}

void StartWindow::paintEvent(QPaintEvent*) {
  // The labels are child widgets, so they paint on top of the picture drawn here.
  QPainter(this).drawPixmap(0, 0, picture_);
}

}  // namespace qm::ui

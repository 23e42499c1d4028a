/*
 * Keeps at most one About window alive through a function-local QPointer. ShowSingle builds the
 * window when that pointer is null, sets its title from the ANSI banner, and brings it forward.
 * Current hands back the same pointer, null when no window is open. The window deletes itself on
 * close, which clears the pointer, so the next ShowSingle builds a fresh one.
 */
#include "ui/about_window.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

#include "platform/ansi.h"
#include "ui/design.h"
#include "ui/frame.h"
#include "ui/window_frame.h"
#include "view/version.h"

namespace qm::ui {
namespace {

QPointer<AboutWindow>& Instance() {
  // QPointer turns null once the window is deleted on close, so a closed window is never shown
  // again.
  static QPointer<AboutWindow> instance;
  return instance;
}

}  // namespace

AboutWindow* AboutWindow::ShowSingle(const std::string& banner) {
  if (!Instance()) Instance() = new AboutWindow;
  // The title is replaced on every call, also when the window was already open.
  Instance()->title_->setText(QString::fromStdString(platform::AnsiToUtf8(banner)));
  Instance()->show();
  Instance()->raise();
  Instance()->activateWindow();
  return Instance();
}

AboutWindow* AboutWindow::Current() {
  return Instance();
}

AboutWindow::AboutWindow() {
  FrameWindow(*this, "aboutWindow", kAboutTitle, Border::kFixedDialogWithCloseBox);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(ClientSize(design::kAboutWindow));
  // Esc closes the window the same way OK does.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);

  const design::Window& design = design::kAboutWindow;
  title_ = Place<QLabel>(this, design, "titleLabel");
  title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  title_->setWordWrap(true);

  auto* credits = Place<Frame>(this, design, "creditsFrame");
  for (const char* label : {"authorLabel", "callSignLabel", "originLabel"})
    Place<QLabel>(credits, design, label);
  Place<QLabel>(credits, design, "contactLabel")->setWordWrap(true);

  auto* ok = PlaceButton(this, design, "okButton");
  connect(ok, &QPushButton::clicked, this, &QWidget::close);
  ok->setFocus();
}

}  // namespace qm::ui

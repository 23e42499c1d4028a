#include "ui/about_window.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "ui/design.h"
#include "ui/frame.h"
#include "ui/window_frame.h"
#include "view/version.h"

namespace qm::ui {
namespace {

QPointer<AboutWindow>& Instance() {
  static QPointer<AboutWindow> instance;
  return instance;
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                 const QFont& font) {
  auto* label = Place<QLabel>(parent, name, geometry, text);
  label->setFont(font);
  return label;
}

}  // namespace

AboutWindow* AboutWindow::ShowSingle() {
  if (!Instance()) Instance() = new AboutWindow;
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
  setFixedSize(Twips(0, 0, 5190, 5010).size());

  QLabel* title = AddLabel(this, "titleLabel", kVersionBanner, Twips(120, 120, 4935, 1215),
                           DesignFont(13.5, true, true));
  title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  title->setWordWrap(true);

  auto* credits = Place<Frame>(this, "creditsFrame", Twips(120, 1320, 4935, 2895), "Credits");
  credits->setFont(DesignFont(12, true));
  AddLabel(credits, "authorLabel", "By the Quillmoor team", Twips(120, 480, 3015, 255),
           DesignFont(12, true, true));
  AddLabel(credits, "callSignLabel", "Call-sign: QUILL 31", Twips(120, 840, 3975, 375),
           DesignFont(12, true, true));
  AddLabel(credits, "contactLabel",
           "Send your comments, suggestions and problem reports by e-mail to "
           "quillmoor@example.org",
           Twips(120, 1440, 4695, 975), DesignFont(12, true))
      ->setWordWrap(true);
  AddLabel(credits, "originLabel", "Made with Qt", Twips(3240, 2520, 1575, 255),
           DesignFont(8.25, true, true));

  auto* ok = PlaceButton(this, "okButton", Twips(3120, 4320, 1935, 495), "OK");
  connect(ok, &QPushButton::clicked, this, &QWidget::close);
  ok->setFocus();
}

}  // namespace qm::ui

/*
 * Builds the setup window from the design, wires its controls to handlers and keeps `settings_` in
 * step with what the user picks. Version clicks write `fsVersion`. Drive and folder changes both
 * set the folder text, whose change handler may rewrite it, and only then does `TakeFolderText`
 * copy it into `fsPath`. `NextStep` hands the settings to `CompleteSetup` and, only when that
 * succeeds, marks `saved_`. Closing the window afterwards emits `Saved` instead of
 * `QuitRequested`.
 */
#include "ui/setup_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>

#include "app/settings_file.h"
#include "app/setup.h"
#include "platform/fs_error.h"
#include "ui/design.h"
#include "ui/frame.h"
#include "ui/qt_windows.h"
#include "ui/window_frame.h"
#include "view/version.h"

namespace qm::ui {

SetupWindow::SetupWindow(Settings& settings, QtWindows& windows)
    : settings_(settings), windows_(windows) {
  FrameWindow(*this, "setupWindow", "Completing Setup - Settings",
              Border::kFixedDialogWithCloseBox);
  QMenu* about = menuBar()->addMenu("About");
  connect(about->addAction(kAboutTitle), &QAction::triggered, this, &SetupWindow::AboutRequested);
  BuildControls();
  setFixedSize(sizeHint());

  // The window's load: the lists show the current drive's current folder, the text follows.
  drive_ = drives_->Drive();
  try {
    // `SetPath` throws `FsError` when the folder cannot be read; the window still opens, with
    // whatever the lists then hold.
    folders_->SetPath(drive_);
  } catch (const platform::FsError&) {
    // The current folder cannot be read: the lists start empty and the user picks one.
  }
  folderText_->setText(FromAnsi(folders_->Path()));
  // Runs after `setText`, because `setText` triggers `OnFolderTextChanged`, which may rewrite the
  // text. This copies the final text, not the raw path.
  TakeFolderText();
  // `setChecked` in `BuildControls` does not emit `clicked`, so the version that matches the first
  // checked button is written here by hand.
  settings_.fsVersion = 1;
  exit_->setFocus();
}

void SetupWindow::BuildControls() {
  auto* client = new QWidget(this);
  client->setFixedSize(ClientSize(design::kSetupWindow));
  setCentralWidget(client);

  const design::Window& design = design::kSetupWindow;
  auto* versionFrame = Place<Frame>(client, design, "versionFrame");
  for (int v = 0; v < 3; ++v) {
    const std::string name = "version" + std::to_string(v + 1) + "Button";
    versions_[v] = Place<QRadioButton>(versionFrame, design, name.c_str());
    versions_[v]->setStyleSheet("QRadioButton { spacing: 2px; }");  // the design's narrow gap
    // `v` is captured by value, so each button writes its own number: the third button (`v` = 2)
    // writes 3.
    connect(versions_[v], &QRadioButton::clicked, this,
            [this, v] { settings_.fsVersion = static_cast<std::uint8_t>(v + 1); });
  }
  versions_[0]->setChecked(true);
  // Tab enters the options on the checked one, the arrow keys move among them (and check).
  auto tabOnChecked = [this] {
    for (QRadioButton* option : versions_)
      option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  };
  // `toggled` fires for both the option that is unchecked and the one that is checked, so the
  // policies are recomputed on every change.
  for (QRadioButton* option : versions_)
    connect(option, &QRadioButton::toggled, this, tabOnChecked);
  // The first option was checked before these connections existed, so the starting policies are
  // set by one direct call.
  tabOnChecked();

  auto* folderFrame = Place<Frame>(client, design, "folderFrame");
  drives_ = Place<DriveList>(folderFrame, design, "driveList");
  folders_ = Place<FolderList>(folderFrame, design, "folderList");
  Place<QLabel>(folderFrame, design, "currentLabel");
  folderText_ = Place<QLineEdit>(folderFrame, design, "folderText");
  folderText_->setReadOnly(true);
  QPalette palette = folderText_->palette();
  // The read-only box takes the inactive window colour as its base, so it does not look editable.
  palette.setColor(QPalette::Base, palette.color(QPalette::Inactive, QPalette::Window));
  folderText_->setPalette(palette);
  Place<QLabel>(folderFrame, design, "exampleLabel");

  next_ = PlaceButton(client, design, "nextButton");
  exit_ = PlaceButton(client, design, "exitButton");

  // The design's tab order: EXIT, NEXT STEP, the text box, the folder list, the drive list,
  // then the versions from the last up.
  QWidget* order[] = {exit_,   next_,        folderText_,  folders_,
                      drives_, versions_[2], versions_[1], versions_[0]};
  // Chains neighbouring pairs: the 8 widgets give 7 `setTabOrder` calls.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

  connect(drives_, &DriveList::DriveChanged, this, &SetupWindow::OnDriveChanged);
  connect(folders_, &FolderList::PathChanged, this, &SetupWindow::OnFolderChanged);
  connect(folders_, &FolderList::OpenFailed, this, [this](const QString& reason) {
    windows_.ShowMessage(ToAnsi("This folder cannot be read: " + reason),
                         MessageStyle::kOkExclamation);
  });
  connect(folderText_, &QLineEdit::textChanged, this, &SetupWindow::OnFolderTextChanged);
  connect(next_, &QPushButton::clicked, this, &SetupWindow::NextStep);
  connect(exit_, &QPushButton::clicked, this, [this] {
    // Once saved, EXIT does nothing here: the window has already closed and emitted `Saved`.
    if (!saved_) emit QuitRequested();
  });
}

void SetupWindow::OnDriveChanged() {
  const std::string drive = drives_->Drive();
  try {
    folders_->SetPath(drive);
  } catch (const platform::FsError& error) {
    windows_.ShowMessage("The drive " + drive + " cannot be read: " + error.what(),
                         MessageStyle::kOkExclamation);
    // On failure the drive list goes back to `drive_`. `drive_`, the text and `fsPath` keep their
    // previous values.
    drives_->SelectDrive(drive_);
    return;
  }
  drive_ = drive;
  folderText_->setText(FromAnsi(folders_->Path()));
  TakeFolderText();
}

void SetupWindow::OnFolderChanged() {
  folderText_->setText(FromAnsi(folders_->Path()));
  TakeFolderText();
}

void SetupWindow::OnFolderTextChanged() {
  const std::string text = ToAnsi(folderText_->text());
  const std::string trimmed = TrimDriveRootSeparator(text);
  // Setting the text only when trimming changed it stops the recursion. The nested `textChanged`
  // call finds the text already trimmed and returns.
  if (trimmed != text) folderText_->setText(FromAnsi(trimmed));
}

void SetupWindow::TakeFolderText() {
  settings_.fsPath = ToAnsi(folderText_->text());
}

void SetupWindow::NextStep() {
  // When `CompleteSetup` fails, the window stays open and `saved_` stays false.
  if (!CompleteSetup(settings_, windows_)) return;
  // Set before `close()`, because `close()` runs `closeEvent`, which reads `saved_` to decide
  // whether to emit `QuitRequested`.
  saved_ = true;
  close();
  emit Saved();
}

void SetupWindow::closeEvent(QCloseEvent* event) {
  // The close is always accepted; an unsaved close only adds the quit request.
  event->accept();
  if (!saved_) emit QuitRequested();
}

}  // namespace qm::ui

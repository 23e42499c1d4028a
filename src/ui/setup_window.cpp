#include "ui/setup_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>

#include "app/settings_file.h"
#include "app/setup.h"
#include "platform/fs_error.h"
#include "ui/design.h"
#include "ui/qt_windows.h"
#include "ui/window_frame.h"

namespace qm::ui {

SetupWindow::SetupWindow(Settings& settings, QtWindows& windows)
    : settings_(settings), windows_(windows) {
  FrameWindow(*this, "setupWindow", "Completing Setup - Settings",
              Border::kFixedDialogWithCloseBox);
  QMenu* about = menuBar()->addMenu("About");
  connect(about->addAction("About Quillmoor v3.1"), &QAction::triggered, this,
          &SetupWindow::AboutRequested);
  BuildControls();
  setFixedSize(sizeHint());

  // The window's load: the lists show the current drive's current folder, the text follows.
  drive_ = drives_->Drive();
  try {
    folders_->SetPath(drive_);
  } catch (const platform::FsError&) {
    // The current folder cannot be read: the lists start empty and the user picks one.
  }
  folderText_->setText(FromAnsi(folders_->Path()));
  TakeFolderText();
  saved_ = false;
  settings_.fsVersion = 1;
  exit_->setFocus();
}

void SetupWindow::BuildControls() {
  auto* client = new QWidget(this);
  client->setFixedSize(Twips(0, 0, 4740, 5835).size());
  setCentralWidget(client);

  auto* versionFrame =
      new QGroupBox("Select the version of your Microsoft Flight Simulator", client);
  versionFrame->setObjectName("versionFrame");
  versionFrame->setGeometry(Twips(120, 120, 4455, 1455));
  const char* const names[] = {"Microsoft Flight Simulator 98", "Microsoft Flight Simulator 2000",
                               "Microsoft Flight Simulator 2002"};
  const QRect places[] = {Twips(120, 360, 2295, 255), Twips(120, 720, 2535, 255),
                          Twips(120, 1080, 2535, 255)};
  for (int v = 0; v < 3; ++v) {
    versions_[v] = new QRadioButton(names[v], versionFrame);
    versions_[v]->setObjectName(QString("version%1Button").arg(v + 1));
    versions_[v]->setGeometry(places[v]);
    versions_[v]->setStyleSheet("QRadioButton { spacing: 2px; }");  // the design's narrow gap
    connect(versions_[v], &QRadioButton::clicked, this,
            [this, v] { settings_.fsVersion = static_cast<std::uint8_t>(v + 1); });
  }
  versions_[0]->setChecked(true);

  auto* folderFrame = new QGroupBox("Select the main folder of your Flight Simulator", client);
  folderFrame->setObjectName("folderFrame");
  folderFrame->setGeometry(Twips(120, 1800, 4455, 3135));
  drives_ = new DriveList(folderFrame);
  drives_->setObjectName("driveList");
  drives_->setGeometry(Twips(240, 360, 2055, 315));
  folders_ = new FolderList(folderFrame);
  folders_->setObjectName("folderList");
  folders_->setGeometry(Twips(240, 720, 3615, 1215));
  auto* current = new QLabel("Current Directory:", folderFrame);
  current->setObjectName("currentLabel");
  current->setGeometry(Twips(240, 2040, 1335, 255));
  folderText_ = new QLineEdit("-None-", folderFrame);
  folderText_->setObjectName("folderText");
  folderText_->setGeometry(Twips(240, 2280, 4095, 285));
  folderText_->setReadOnly(true);
  QPalette palette = folderText_->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Inactive, QPalette::Window));
  folderText_->setPalette(palette);
  auto* example =
      new QLabel("Example: \"C:\\Program Files\\Microsoft Games\\FS2002\"", folderFrame);
  example->setObjectName("exampleLabel");
  example->setGeometry(Twips(240, 2760, 3975, 255));

  next_ = new QPushButton("NEXT STEP", client);
  next_->setObjectName("nextButton");
  next_->setGeometry(Twips(120, 5160, 2175, 495));
  exit_ = new QPushButton("EXIT", client);
  exit_->setObjectName("exitButton");
  exit_->setGeometry(Twips(2400, 5160, 2175, 495));
  for (QPushButton* button : {next_, exit_}) button->setAutoDefault(false);

  // The design's tab order: EXIT, NEXT STEP, the text box, the folder list, the drive list,
  // then the versions from the last up.
  QWidget* order[] = {exit_,   next_,        folderText_,  folders_,
                      drives_, versions_[2], versions_[1], versions_[0]};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

  connect(drives_, &DriveList::DriveChanged, this, &SetupWindow::OnDriveChanged);
  connect(folders_, &FolderList::PathChanged, this, &SetupWindow::OnFolderChanged);
  connect(folders_, &FolderList::OpenFailed, this, [this](const QString& reason) {
    windows_.MsgBox(ToAnsi("This folder cannot be read: " + reason), MsgBoxStyle::kOkExclamation);
  });
  connect(folderText_, &QLineEdit::textChanged, this, &SetupWindow::OnFolderTextChanged);
  connect(next_, &QPushButton::clicked, this, &SetupWindow::NextStep);
  connect(exit_, &QPushButton::clicked, this, [this] {
    if (!saved_) emit QuitRequested();
  });
}

void SetupWindow::OnDriveChanged() {
  const std::string drive = drives_->Drive();
  try {
    folders_->SetPath(drive);
  } catch (const platform::FsError& error) {
    windows_.MsgBox("The drive " + drive + " cannot be read: " + error.what(),
                    MsgBoxStyle::kOkExclamation);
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
  const std::string trimmed = FolderTextOf(text);
  if (trimmed != text) folderText_->setText(FromAnsi(trimmed));
}

void SetupWindow::TakeFolderText() {
  settings_.fsPath = ToAnsi(folderText_->text());
}

void SetupWindow::NextStep() {
  try {
    if (!SaveSetup(settings_, windows_)) return;
  } catch (const platform::FsError& error) {
    windows_.MsgBox(std::string("The settings file could not be written: ") + error.what() +
                        ". Start Quillmoor in a folder where it may write its files.",
                    MsgBoxStyle::kOkExclamation);
    return;
  }
  saved_ = true;
  windows_.MsgBox(kSettingsCreatedMessage, MsgBoxStyle::kOkInformation);
  close();
  emit Saved();
}

void SetupWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (!saved_) emit QuitRequested();
}

}  // namespace qm::ui

#pragma once

#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>

#include "app/settings.h"
#include "ui/drive_list.h"
#include "ui/folder_list.h"

namespace qm::ui {

class QtWindows;

// "Completing Setup - Settings": the simulator's version and main folder. NEXT STEP checks
// the folder, writes the settings file and signals Saved; EXIT or the close box before that
// signals QuitRequested. The folder text follows the folder list through nested handlers:
// the list's change sets the text, the text's change trims a drive root ("C:\" -> "C:"), and
// only then is the text copied into the settings.
class SetupWindow : public QMainWindow {
  Q_OBJECT

 public:
  SetupWindow(Settings& settings, QtWindows& windows);

  DriveList* driveList() const { return drives_; }
  FolderList* folderList() const { return folders_; }
  QLineEdit* folderText() const { return folderText_; }
  QPushButton* nextButton() const { return next_; }
  QPushButton* exitButton() const { return exit_; }
  QRadioButton* versionButton(int version) const { return versions_[version - 1]; }

 signals:
  void Saved();
  void QuitRequested();
  void AboutRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void OnDriveChanged();
  void OnFolderChanged();
  void OnFolderTextChanged();
  void NextStep();
  void TakeFolderText();  // the text box's text into the settings

  Settings& settings_;
  QtWindows& windows_;
  bool saved_ = false;
  std::string drive_;  // the drive the lists show, to go back to when another cannot be read
  QRadioButton* versions_[3];
  DriveList* drives_;
  FolderList* folders_;
  QLineEdit* folderText_;
  QPushButton* next_;
  QPushButton* exit_;
};

}  // namespace qm::ui

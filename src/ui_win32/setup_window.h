#pragma once

#include <functional>
#include <string>

#include "app/settings.h"
#include "ui_win32/designed_window.h"
#include "ui_win32/drive_list.h"
#include "ui_win32/folder_list.h"

namespace qm::win32 {

class Win32Windows;

// "Completing Setup - Settings": the simulator's version and main folder. NEXT STEP checks
// the folder, writes the settings file and calls `saved`; EXIT or the close box before that
// calls `quit`. The folder text follows the folder list through nested handlers: the list's
// change sets the text, the text's change trims a drive root ("C:\" -> "C:"), and only then
// is the text copied into the settings.
class SetupWindow : public DesignedWindow {
 public:
  struct Actions {
    std::function<void()> saved;  // may destroy this window
    std::function<void()> quit;
    std::function<void()> about;
  };

  SetupWindow(Settings& settings, Win32Windows& windows, Actions actions);

  DriveList& drives() { return drives_; }
  const FolderList& folders() const { return folders_; }
  // The folder list's path, as opening a line sets it: the text and the settings follow.
  void SetFolder(const std::string& path);

 protected:
  void OnCommand(std::string_view control, int notification) override;
  void OnMenuItem(std::string_view item) override;
  void OnEnter(std::string_view focusedControl) override;
  void OnCloseRequest() override;
  HBRUSH OnControlColours(std::string_view control, HDC dc) override;
  bool OnDrawItem(std::string_view control, const DRAWITEMSTRUCT& item) override;

 private:
  void OnDriveChanged();
  void OnFolderTextChanged();
  void OpenSelectedFolder();
  void ShowFolderInText();  // the folder list's path into the text box and the settings
  void ChooseVersion(int version);
  void NextStep();
  std::string FolderText() const;

  Settings& settings_;
  Win32Windows& windows_;
  Actions actions_;
  bool saved_ = false;
  std::string drive_;  // the drive the lists show, to go back to when another cannot be read
  DriveList drives_;
  FolderList folders_;
};

}  // namespace qm::win32

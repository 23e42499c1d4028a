#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window_commands.h"
#include "app/settings.h"
#include "ui_win32/designed_window.h"
#include "ui_win32/restore_window.h"

namespace qm::win32 {

class Win32Windows;

// "Selecting Aircraft": the aircraft list, the remove button, and the menus that empty the
// backup folder, put a removed aircraft back from it and show the About window. While a load
// runs (it lets window events through between folders) or a removal or an emptying runs, no
// command does anything, and the window does not close: a removal must never start on a
// half-built catalogue.
class MainWindow : public DesignedWindow {
 public:
  struct Actions {
    std::function<void()> closed;  // may delete this window
    std::function<void()> about;
  };

  MainWindow(Settings& settings, Win32Windows& windows, Actions actions);
  ~MainWindow() override;

  void Load();
  void RemoveSelected();
  void EmptyBackup();
  // Opens the list of backups; choosing one restores it, and the list shows it again.
  void ShowBackups();
  // The list of backups with `line` selected, at `place` on the screen.
  void ShowBackupsAt(std::optional<int> line, std::optional<RECT> place);
  void Restore(const std::string& folder);
  void DeleteBackup(const std::string& folder);

  // The find bar, over the place of the introduction: what is typed into it narrows the list
  // (Ctrl+A there selects the lines it shows). Esc closes it, and the window is as designed.
  void OpenFindBar();
  void CloseFindBar();

  RestoreWindow* restoreWindow() const { return restoreWindow_.get(); }
  bool busy() const { return commands_.busy(); }
  HWND findText() const { return findText_; }  // none before the bar first opens
  HWND findCount() const { return findCount_; }

 protected:
  void OnCommand(std::string_view control, int notification) override;
  void OnMenuItem(std::string_view item) override;
  bool OnKey(WPARAM key) override;
  void OnCloseRequest() override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CloseRestoreWindow();
  void MakeFindBar();
  bool FindBarOpen() const { return findText_ != nullptr && IsWindowVisible(findText_); }
  void ShowShownCount();

  Win32Windows& windows_;
  Actions actions_;
  MainWindowCommands commands_;
  std::unique_ptr<RestoreWindow> restoreWindow_;
  std::vector<HWND> findBar_;  // made when first opened
  HWND findText_ = nullptr;
  HWND findCount_ = nullptr;
  HWND focusBeforeFind_ = nullptr;
};

}  // namespace qm::win32

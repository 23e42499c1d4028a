#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/restore_command.h"
#include "ui_win32/designed_window.h"

namespace qm::win32 {

// "Restoring Aircraft": the backups in the Temporaly Folder, one line each (title, folder,
// complete or interrupted), and the buttons that put the selected one back or close the
// window. Its owner takes no input while it is open.
class RestoreWindow : public DesignedWindow {
 public:
  struct Actions {
    std::function<void(const std::string& folder)> restore;  // the backup's folder below Temp_Path
    std::function<void()> closed;                            // may delete this window
    std::function<void(const std::string& folder)> deleteBackup;  // the Delete key
  };

  RestoreWindow(const std::vector<Backup>& backups, HWND owner, Actions actions);

  // The line a backup has in the list.
  static std::string LineOf(const Backup& backup);
  void Close();

 protected:
  void OnCommand(std::string_view control, int notification) override;
  bool OnKey(WPARAM key) override;
  void OnCloseRequest() override { Close(); }

 private:
  std::vector<Backup> backups_;
  HWND owner_;
  Actions actions_;
};

}  // namespace qm::win32

#include "ui_win32/restore_window.h"

#include "ui_win32/list_lines.h"

namespace qm::win32 {

RestoreWindow::RestoreWindow(const std::vector<Backup>& backups, HWND owner, Actions actions)
    : DesignedWindow(design::kRestoreWindow, Border::kFixedDialogWithCloseBox, owner),
      backups_(backups),
      owner_(owner),
      actions_(std::move(actions)) {
  for (const Backup& backup : backups_) AddLine(Control("backupList"), LineOf(backup));
  EnableWindow(owner_, FALSE);
}

std::string RestoreWindow::LineOf(const Backup& backup) {
  return BackupLine(backup);
}

void RestoreWindow::Close() {
  // The owner takes input again before this window goes, so that it gets the activation.
  EnableWindow(owner_, TRUE);
  Destroy();
  actions_.closed();
}

bool RestoreWindow::OnKey(WPARAM key) {
  if (key == VK_ESCAPE) {
    Close();
    return true;
  }
  if (key != VK_DELETE) return false;
  const LRESULT row = SendMessageA(Control("backupList"), LB_GETCURSEL, 0, 0);
  if (row != LB_ERR) actions_.deleteBackup(backups_.at(static_cast<std::size_t>(row)).folder);
  return true;
}

void RestoreWindow::OnCommand(std::string_view control, int notification) {
  if (notification != BN_CLICKED) return;
  if (control == "cancelButton") {
    Close();
  } else if (control == "restoreButton") {
    const LRESULT row = SendMessageA(Control("backupList"), LB_GETCURSEL, 0, 0);
    if (row == LB_ERR) return;
    const std::string folder = backups_.at(static_cast<std::size_t>(row)).folder;
    actions_.restore(folder);
  }
}

}  // namespace qm::win32

#include "app/backup_emptying.h"

#include "app/settings_file.h"
#include "fsops/delete_folder_tree.h"
#include "platform/fs_error.h"
#include "view/window_interface.h"

namespace qm {

bool EmptyBackupFolder(WindowInterface& windows) {
  const std::string backupFolder = BackupFolderPath();
  windows.ShowProgress();
  AnnounceStatus(windows, kEmptyingStatus);
  std::string failure;
  try {
    DeleteFolderTree(backupFolder);
  } catch (const platform::FsError& error) {
    failure = error.what();
  }
  windows.CloseProgress();
  if (failure.empty()) {
    windows.ShowMessage(kBackupEmptiedMessage, MessageStyle::kOkInformation);
    return true;
  }
  windows.ShowMessage(
      "The Temporaly Folder could not be emptied completely. The deletion stopped at:\n" + failure +
          "\nWhat comes after it in the folder is still there.",
      MessageStyle::kOkExclamation);
  return false;
}

}  // namespace qm

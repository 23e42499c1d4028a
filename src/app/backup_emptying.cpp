#include "app/backup_emptying.h"

#include "fsops/delete_folder_tree.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "view/window_interface.h"

namespace qm {

namespace {

bool IsLink(const std::string& path) {
  try {
    return platform::GetAttributes(path) & platform::kReparsePoint;
  } catch (const platform::FsError&) {
    return false;  // not there: nothing to empty
  }
}

}  // namespace

bool EmptyBackupFolder(const std::string& backupFolder, WindowInterface& windows) {
  // What a link leads to is not the program's to delete.
  if (IsLink(backupFolder)) {
    windows.ShowMessage("The Temporaly Folder \"" + backupFolder +
                            "\" is a link to a folder elsewhere. Nothing was deleted: empty the "
                            "folder it leads to yourself if you mean to.",
                        MessageStyle::kOkInformation);
    return false;
  }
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

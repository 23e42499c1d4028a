/*
 * Takes the backup folder's lock for a whole command. When the lock is held elsewhere or cannot be
 * taken, it shows a message ending in the caller's `nothingDone` text and returns null.
 */
#include "app/backup_folder_lock.h"

#include "app/startup.h"
#include "platform/fs_error.h"
#include "view/window_interface.h"

namespace qm {

std::unique_ptr<platform::FileLock> LockBackupFolder(const std::string& backupFolder,
                                                     WindowInterface& windows,
                                                     const std::string& nothingDone) {
  EnsureBackupFolder(backupFolder);
  try {
    // An empty result from TryTake means another Quillmoor holds the lock, while an FsError means
    // locking itself failed; each gets its own message.
    if (auto lock = platform::FileLock::TryTake(backupFolder)) return lock;
    windows.ShowMessage("Another Quillmoor is changing the Temporaly Folder \"" + backupFolder +
                            "\" at this moment. " + nothingDone + " Try again once it has ended.",
                        MessageStyle::kOkExclamation);
  } catch (const platform::FsError& error) {
    windows.ShowMessage(
        "The Temporaly Folder could not be locked against other Quillmoor "
        "programs: " +
            std::string(error.what()) + ". " + nothingDone,
        MessageStyle::kOkExclamation);
  }
  // Both failure paths end here, so callers test for null and stop before changing anything.
  return nullptr;
}

}  // namespace qm

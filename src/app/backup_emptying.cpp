#include "app/backup_emptying.h"

#include <algorithm>
#include <vector>

#include "app/restore_command.h"
#include "fsops/delete_folder_tree.h"
#include "platform/ansi.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "platform/safe_writes.h"
#include "removal/backups.h"
#include "removal/disk_actions.h"
#include "removal/removal_record.h"
#include "view/window_interface.h"

namespace qm {

namespace {

constexpr std::size_t kTitlesShown = 5;

bool IsLink(const std::string& path) {
  try {
    return platform::GetAttributes(path) & platform::kReparsePoint;
  } catch (const platform::FsError&) {
    return false;  // not there: nothing to empty
  }
}

std::string Named(const Backup& backup) {
  return backup.title.empty() ? backup.folder + " (no record)"
                              : "\"" + backup.title + "\" (" + backup.folder + ")";
}

// Deletes what `folder` holds (and, when it is one backup, the folder itself but for the
// backups of other removals an earlier version put inside it), the progress window saying so;
// what stopped it, or empty text.
std::string DeleteTree(const std::string& folder, WindowInterface& windows, bool oneBackup) {
  windows.ShowProgress();
  AnnounceStatus(windows, kEmptyingStatus);
  std::string failure;
  try {
    if (oneBackup) {
      DiskActions disk;
      DeleteBackupFolderTree(folder, disk);
    } else {
      DeleteFolderTree(folder);
    }
  } catch (const platform::FsError& error) {
    failure = error.what();
  }
  windows.CloseProgress();
  return failure;
}

// Each record says first that its backup folder is being deleted: a deletion cut short (a
// kill, a failing disk) leaves backups that list as partly deleted, not as complete.
void NoteTheDeletion(const std::string& backupFolder, const std::vector<Backup>& backups) {
  for (const Backup& backup : backups) {
    if (backup.when.empty()) continue;  // no record to note it in
    try {
      platform::AppendToFile(backupFolder + "\\" + backup.folder + "\\" + kRemovalRecordName,
                             DeletingLine(RecordTimeNow()), true);
    } catch (const platform::FsError&) {
      // Unnoted, the backup lists as it was; the deletion goes on.
    }
  }
}

bool NothingDeleted(WindowInterface& windows) {
  windows.ShowMessage("Nothing was deleted.", MessageStyle::kOkInformation);
  return false;
}

}  // namespace

std::string EmptyingQuestion(const std::string& backupFolder) {
  const std::vector<Backup> backups = ListBackups(backupFolder);
  std::string question = "Delete the " + std::to_string(backups.size()) +
                         (backups.size() == 1 ? " backup" : " backups") +
                         " in the Temporaly Folder? They are the only copies of what was removed, "
                         "and cannot be restored afterwards.\n";
  for (std::size_t i = 0; i < backups.size() && i < kTitlesShown; ++i)
    question += "\n" + Named(backups[i]);
  if (backups.size() > kTitlesShown)
    question += "\n... and " + std::to_string(backups.size() - kTitlesShown) + " more";
  return question;
}

bool EmptyBackupFolder(const std::string& backupFolder, WindowInterface& windows, Answer confirm) {
  // What a link leads to is not the program's to delete.
  if (IsLink(backupFolder)) {
    windows.ShowMessage("The Temporaly Folder \"" + backupFolder +
                            "\" is a link to a folder elsewhere. Nothing was deleted: empty the "
                            "folder it leads to yourself if you mean to.",
                        MessageStyle::kOkInformation);
    return false;
  }
  const std::vector<Backup> backups = ListBackups(backupFolder);
  if (!backups.empty() && !Agrees(confirm, EmptyingQuestion(backupFolder), windows))
    return NothingDeleted(windows);
  NoteTheDeletion(backupFolder, backups);
  const std::string failure = DeleteTree(backupFolder, windows, false);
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

bool DeleteBackup(const std::string& backupFolder, const std::string& folder,
                  WindowInterface& windows, Answer confirm) {
  const std::vector<Backup> backups = ListBackups(backupFolder);
  const auto backup = std::find_if(backups.begin(), backups.end(), [&](const Backup& b) {
    return platform::AnsiLower(b.folder) == platform::AnsiLower(folder);
  });
  if (backup == backups.end()) {
    windows.ShowMessage("There is no backup \"" + folder + "\" in the Temporaly Folder.",
                        MessageStyle::kOkExclamation);
    return false;
  }
  const std::string path = backupFolder + "\\" + backup->folder;
  if (IsLink(path) || !Agrees(confirm,
                              "Delete the backup of " + Named(*backup) +
                                  "? It is the only copy of what that removal took, and cannot "
                                  "be restored afterwards.",
                              windows))
    return NothingDeleted(windows);
  NoteTheDeletion(backupFolder, {*backup});
  const std::string failure = DeleteTree(path, windows, true);
  if (!failure.empty()) {
    windows.ShowMessage("The backup could not be deleted completely. The deletion stopped at:\n" +
                            failure + "\nWhat comes after it is still there.",
                        MessageStyle::kOkExclamation);
    return false;
  }
  // Levels above it (Vendor\C172) that hold nothing else go with it.
  for (std::size_t level = backup->folder.rfind('\\'); level != std::string::npos && level > 0;
       level = backup->folder.rfind('\\', level - 1)) {
    try {
      platform::RemoveFolder(backupFolder + "\\" + backup->folder.substr(0, level));
    } catch (const platform::FsError&) {
      break;  // it holds other backups
    }
  }
  windows.ShowMessage("The backup of " + Named(*backup) + " is deleted.",
                      MessageStyle::kOkInformation);
  return true;
}

}  // namespace qm

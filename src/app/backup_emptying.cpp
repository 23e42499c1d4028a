#include "app/backup_emptying.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/backup_folder_lock.h"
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

// Deletes the backup folder `folder` and what it holds, but for the backups of other removals
// an earlier version put inside it, the progress window saying so; what stopped it, or empty
// text.
std::string DeleteTree(const std::string& folder, WindowInterface& windows) {
  windows.ShowProgress();
  AnnounceStatus(windows, kEmptyingStatus);
  std::string failure;
  try {
    DiskActions disk;
    DeleteBackupFolderTree(folder, disk);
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

EmptyingOutcome NothingDeleted(WindowInterface& windows) {
  windows.ShowMessage("Nothing was deleted.", MessageStyle::kOkInformation);
  return EmptyingOutcome::kDeclined;
}

// One entry the emptying deletes, by its path below the backup folder: a backup, or anything
// else found beside the backups.
struct HeldEntry {
  std::string name;
  bool isFolder = false;
  bool isLink = false;
  std::optional<Backup> backup;  // nothing: not a backup
};

// What the backup folder holds, in listing order: each backup once, and each other entry
// found beside them; a folder above backups ("Vendor" of "Vendor\C172") is walked, and noted
// in `levels` (outermost first) so that it can go once it is empty. Throws FsError when a
// folder cannot be read.
void Gather(const std::string& backupFolder, const std::string& relative,
            const std::vector<Backup>& backups, std::vector<HeldEntry>& held,
            std::vector<std::string>& levels) {
  const std::vector<platform::ListedEntry> entries =
      platform::ListFolderEntries(backupFolder + (relative.empty() ? "" : "\\" + relative),
                                  platform::ListFilter::kEverything)
          .entries;
  for (const platform::ListedEntry& entry : entries) {
    HeldEntry found{relative.empty() ? entry.name : relative + "\\" + entry.name, entry.isFolder,
                    entry.isLink, std::nullopt};
    if (entry.isFolder && !entry.isLink) {
      const auto backup = std::find_if(backups.begin(), backups.end(),
                                       [&](const Backup& b) { return b.folder == found.name; });
      if (backup != backups.end()) {
        found.backup = *backup;
        // The backups an earlier version put inside it are named, and go first.
        std::vector<const Backup*> inside;
        for (const Backup& other : backups) {
          if (other.folder.starts_with(found.name + "\\")) inside.push_back(&other);
        }
        std::sort(inside.begin(), inside.end(), [](const Backup* a, const Backup* b) {
          return a->folder.size() > b->folder.size();
        });
        for (const Backup* other : inside) held.push_back({other->folder, true, false, *other});
      } else if (std::any_of(backups.begin(), backups.end(), [&](const Backup& b) {
                   return b.folder.starts_with(found.name + "\\");
                 })) {
        levels.push_back(found.name);
        Gather(backupFolder, found.name, backups, held, levels);
        continue;
      }
    }
    held.push_back(std::move(found));
  }
}

// The question before anything goes: how many backups and other entries, and the names of the
// first few of each. The backups are the only copies of what was removed.
std::string EmptyingQuestion(const std::vector<HeldEntry>& held) {
  std::vector<std::string> backups;
  std::vector<std::string> others;
  for (const HeldEntry& entry : held) {
    if (entry.backup) {
      backups.push_back(Named(*entry.backup));
    } else {
      others.push_back(entry.name + " (not a backup)");
    }
  }
  std::string what;
  if (!backups.empty())
    what = "the " + std::to_string(backups.size()) + (backups.size() == 1 ? " backup" : " backups");
  if (!others.empty()) {
    what += (what.empty() ? "the " : " and the ") + std::to_string(others.size()) +
            (others.size() == 1 ? " entry that is not a backup" : " entries that are not backups");
  }
  std::string question = "Delete " + what + " in the Temporaly Folder?";
  if (!backups.empty()) {
    question += others.empty()        ? " They are the only copies"
                : backups.size() == 1 ? " The backup is the only copy"
                                      : " The backups are the only copies";
    question += " of what was removed, and cannot be restored afterwards.";
  }
  question += "\n";
  for (const std::vector<std::string>* names : {&backups, &others}) {
    for (std::size_t i = 0; i < names->size() && i < kTitlesShown; ++i)
      question += "\n" + (*names)[i];
    if (names->size() > kTitlesShown)
      question += "\n... and " + std::to_string(names->size() - kTitlesShown) + " more";
  }
  return question;
}

// Deletes what the question named, and the folders above backups that it leaves empty, the
// progress window saying so; what stopped it, or empty text.
std::string DeleteNamed(const std::string& backupFolder, const std::vector<HeldEntry>& held,
                        const std::vector<std::string>& levels, WindowInterface& windows) {
  windows.ShowProgress();
  AnnounceStatus(windows, kEmptyingStatus);
  std::string failure;
  try {
    for (const HeldEntry& entry : held)
      DeleteEntryBelow(backupFolder, entry.name, entry.isFolder, entry.isLink);
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
      try {
        platform::RemoveFolder(backupFolder + "\\" + *level);
      } catch (const platform::FsError&) {
        // It holds what was put there since: that stays.
      }
    }
  } catch (const platform::FsError& error) {
    failure = error.what();
  }
  windows.CloseProgress();
  return failure;
}

bool HoldsAnything(const std::string& folder) {
  try {
    return !platform::ListFolder(folder, platform::ListFilter::kEverything).empty();
  } catch (const platform::FsError&) {
    return true;  // not known to be empty
  }
}

}  // namespace

EmptyingOutcome EmptyBackupFolder(const std::string& backupFolder, WindowInterface& windows,
                                  Answer confirm) {
  // What a link leads to is not the program's to delete.
  if (IsLink(backupFolder)) {
    windows.ShowMessage("The Temporaly Folder \"" + backupFolder +
                            "\" is a link to a folder elsewhere. Nothing was deleted: empty the "
                            "folder it leads to yourself if you mean to.",
                        MessageStyle::kOkInformation);
    return EmptyingOutcome::kRefused;
  }
  std::unique_ptr<platform::FileLock> lock;
  std::vector<HeldEntry> held;
  std::vector<std::string> levels;
  if (platform::Exists(backupFolder)) {  // a missing one is empty, and is not made
    lock = LockBackupFolder(backupFolder, windows, "Nothing was deleted.");
    if (!lock) return EmptyingOutcome::kRefused;
    try {
      Gather(backupFolder, "", ListBackups(backupFolder), held, levels);
    } catch (const platform::FsError& error) {
      windows.ShowMessage("What the Temporaly Folder holds could not be listed: " +
                              std::string(error.what()) + ". Nothing was deleted.",
                          MessageStyle::kOkExclamation);
      return EmptyingOutcome::kRefused;
    }
  }
  if (!held.empty() && !Agrees(confirm, EmptyingQuestion(held), windows))
    return NothingDeleted(windows);
  std::vector<Backup> backups;
  for (const HeldEntry& entry : held) {
    if (entry.backup) backups.push_back(*entry.backup);
  }
  NoteTheDeletion(backupFolder, backups);
  const std::string failure = DeleteNamed(backupFolder, held, levels, windows);
  if (!failure.empty()) {
    windows.ShowMessage(
        "The Temporaly Folder could not be emptied completely. The deletion "
        "stopped at:\n" +
            failure + "\nWhat comes after it in the folder is still there.",
        MessageStyle::kOkExclamation);
    return EmptyingOutcome::kIncomplete;
  }
  windows.ShowMessage(HoldsAnything(backupFolder)
                          ? "Everything the question named is deleted. What was put into the "
                            "Temporaly Folder since it was asked is still there."
                          : kBackupEmptiedMessage,
                      MessageStyle::kOkInformation);
  return EmptyingOutcome::kDeleted;
}

EmptyingOutcome DeleteBackup(const std::string& backupFolder, const std::string& folder,
                             WindowInterface& windows, Answer confirm) {
  const auto lock = LockBackupFolder(backupFolder, windows, "Nothing was deleted.");
  if (!lock) return EmptyingOutcome::kRefused;
  const std::vector<Backup> backups = ListBackups(backupFolder);
  const auto backup = std::find_if(backups.begin(), backups.end(), [&](const Backup& b) {
    return platform::AnsiLower(b.folder) == platform::AnsiLower(folder);
  });
  if (backup == backups.end()) {
    windows.ShowMessage("There is no backup \"" + folder + "\" in the Temporaly Folder.",
                        MessageStyle::kOkExclamation);
    return EmptyingOutcome::kRefused;
  }
  const std::string path = backupFolder + "\\" + backup->folder;
  if (IsLink(path)) {
    NothingDeleted(windows);
    return EmptyingOutcome::kRefused;
  }
  if (!Agrees(confirm,
              "Delete the backup of " + Named(*backup) +
                  "? It is the only copy of what that removal took, and cannot "
                  "be restored afterwards.",
              windows))
    return NothingDeleted(windows);
  NoteTheDeletion(backupFolder, {*backup});
  const std::string failure = DeleteTree(path, windows);
  if (!failure.empty()) {
    windows.ShowMessage("The backup could not be deleted completely. The deletion stopped at:\n" +
                            failure + "\nWhat comes after it is still there.",
                        MessageStyle::kOkExclamation);
    return EmptyingOutcome::kIncomplete;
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
  return EmptyingOutcome::kDeleted;
}

}  // namespace qm

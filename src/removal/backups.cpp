#include "removal/backups.h"

#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "removal/file_actions.h"
#include "removal/unfinished_files.h"

namespace qm {
namespace {

using platform::ListedEntry;
using platform::ListFilter;

// Deep enough for any aircraft folder below Aircraft, and an end to a tree that loops.
constexpr int kMostLevels = 16;

std::vector<ListedEntry> Entries(const std::string& folder, FileActions& actions) {
  try {
    return actions.ListFolder(folder, ListFilter::kEverything);
  } catch (const platform::FsError&) {
    return {};
  }
}

// Whether the folder holds a file, a link or anything else that is not a folder, at any
// depth; the record and unfinished files (a restore discards them) do not count.
bool HoldsFiles(const std::string& folder, FileActions& actions, int levels = kMostLevels) {
  for (const ListedEntry& entry : Entries(folder, actions)) {
    if (!entry.isFolder || entry.isLink) {
      if (entry.name != kRemovalRecordName && !IsUnfinishedFile(entry.name)) return true;
    } else if (levels == 0 || HoldsFiles(folder + "\\" + entry.name, actions, levels - 1)) {
      return true;
    }
  }
  return false;
}

bool IsBackupFolder(const std::vector<ListedEntry>& entries) {
  if (entries.empty()) return true;
  for (const ListedEntry& entry : entries) {
    if (entry.name == kRemovalRecordName) return true;
    if (entry.isFolder && !entry.isLink && entry.name == "Gauges") return true;
  }
  return false;
}

void Find(const std::string& backupRoot, const std::string& name, FileActions& actions, int levels,
          std::vector<BackupFolder>& found) {
  const std::string folder = backupRoot + (name.empty() ? "" : "\\" + name);
  const std::vector<ListedEntry> entries = Entries(folder, actions);
  if (!name.empty() && IsBackupFolder(entries)) {
    found.push_back(DescribeBackup(backupRoot, name, actions));
    return;
  }
  if (levels == 0) return;
  for (const ListedEntry& entry : entries) {
    if (entry.isFolder && !entry.isLink)
      Find(backupRoot, name.empty() ? entry.name : name + "\\" + entry.name, actions, levels - 1,
           found);
  }
}

}  // namespace

BackupFolder DescribeBackup(const std::string& backupRoot, const std::string& name,
                            FileActions& actions) {
  BackupFolder backup;
  backup.name = name;
  backup.path = backupRoot + "\\" + name;
  const std::string recordPath = backup.path + "\\" + kRemovalRecordName;
  if (!actions.Lookup(recordPath, platform::LookupFilter::kPlainFiles).empty()) {
    try {
      backup.record = ReadRemovalRecord(actions.ReadFileBytes(recordPath));
    } catch (const platform::FsError&) {
      // Unreadable: as if there were none.
    }
  }
  const bool files = HoldsFiles(backup.path, actions);
  if (backup.record && backup.record->deleting) {
    backup.state = BackupFolderState::kPartlyDeleted;
  } else if (!files) {
    backup.state = BackupFolderState::kNothingCopied;
  } else if (!backup.record) {
    backup.state = BackupFolderState::kUnrecorded;
  } else if (backup.record->end == RemovalRecordEnd::kCompleted) {
    backup.state = BackupFolderState::kComplete;
  } else if (backup.record->end == RemovalRecordEnd::kIncomplete) {
    backup.state = BackupFolderState::kIncomplete;
  } else {
    backup.state = BackupFolderState::kInterrupted;
  }
  return backup;
}

std::vector<BackupFolder> FindBackups(const std::string& backupRoot, FileActions& actions) {
  std::vector<BackupFolder> found;
  Find(backupRoot, "", actions, kMostLevels, found);
  return found;
}

std::string KeepEditMadeMeanwhile(FileActions& actions, const std::string& kept,
                                  std::string_view bytes) {
  try {
    actions.CreateRecord(kept, bytes);  // a new file, written whole and flushed
    return "\"" + kept + "\"";
  } catch (const platform::FsError& error) {
    return "nowhere (" + std::string(error.what()) + ")";
  }
}

}  // namespace qm

#include "removal/backups.h"

#include <algorithm>
#include <map>

#include "fsops/delete_folder_tree.h"
#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "removal/file_actions.h"
#include "removal/path_levels.h"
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
// depth; the record, unfinished files (a restore discards them) and the backups of other
// removals inside it do not count.
bool HoldsFiles(const std::string& folder, FileActions& actions, int levels = kMostLevels) {
  for (const ListedEntry& entry : Entries(folder, actions)) {
    if (!entry.isFolder || entry.isLink) {
      if (entry.name != kRemovalRecordName && !IsUnfinishedFile(entry.name)) return true;
      continue;
    }
    const std::string inside = folder + "\\" + entry.name;
    if (levels == 0) return true;
    if (!HoldsARemovalRecord(inside, actions) && HoldsFiles(inside, actions, levels - 1))
      return true;
  }
  return false;
}

// A folder that holds a record or a Gauges folder; below Temp_Path, an empty one too.
bool IsBackupFolder(const std::vector<ListedEntry>& entries, bool emptyCounts) {
  if (entries.empty()) return emptyCounts;
  return HoldsARemovalRecord(entries) ||
         std::any_of(entries.begin(), entries.end(), [](const ListedEntry& entry) {
           return entry.isFolder && !entry.isLink && entry.name == "Gauges";
         });
}

// Inside a backup folder, only a folder with a record of its own is another backup: the item
// folders of the removal (a Gauges folder among them) are not.
void Find(const std::string& backupRoot, const std::string& name, FileActions& actions, int levels,
          bool insideABackup, std::vector<BackupFolder>& found) {
  const std::string folder = backupRoot + (name.empty() ? "" : "\\" + name);
  const std::vector<ListedEntry> entries = Entries(folder, actions);
  const bool backup = !name.empty() && (insideABackup ? HoldsARemovalRecord(entries)
                                                      : IsBackupFolder(entries, true));
  if (backup) found.push_back(DescribeBackup(backupRoot, name, actions));
  if (levels == 0) return;
  for (const ListedEntry& entry : entries) {
    if (entry.isFolder && !entry.isLink)
      Find(backupRoot, name.empty() ? entry.name : name + "\\" + entry.name, actions, levels - 1,
           insideABackup || backup, found);
  }
}

// Whether a folder below `folder` holds a record of its own.
bool HoldsNestedBackups(const std::string& folder, FileActions& actions, int levels) {
  for (const ListedEntry& entry : Entries(folder, actions)) {
    if (!entry.isFolder || entry.isLink || levels == 0) continue;
    const std::string inside = folder + "\\" + entry.name;
    if (HoldsARemovalRecord(inside, actions) || HoldsNestedBackups(inside, actions, levels - 1))
      return true;
  }
  return false;
}

// Deletes what `folder` holds but the backups nested in it; true when it is empty then.
bool DeleteAroundNestedBackups(const std::string& folder, FileActions& actions, int levels) {
  bool empty = true;
  for (const ListedEntry& entry : actions.ListFolder(folder, ListFilter::kEverything)) {
    const std::string path = folder + "\\" + entry.name;
    if (!entry.isFolder || entry.isLink) {
      actions.DiscardBackupCopy(path);
    } else if (levels == 0 || HoldsARemovalRecord(path, actions) ||
               !DeleteAroundNestedBackups(path, actions, levels - 1)) {
      empty = false;
    } else {
      actions.RemoveFolder(path);
    }
  }
  return empty;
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
  Find(backupRoot, "", actions, kMostLevels, false, found);
  return found;
}

bool HoldsARemovalRecord(const std::string& folder, FileActions& actions) {
  return HoldsARemovalRecord(Entries(folder, actions));
}

bool HoldsARemovalRecord(const std::vector<ListedEntry>& entries) {
  return std::any_of(entries.begin(), entries.end(), [](const ListedEntry& entry) {
    return !entry.isFolder && !entry.isLink && entry.name == kRemovalRecordName;
  });
}

std::string FreeBackupName(const std::string& backupRoot, const std::string& name,
                           FileActions& actions, const std::set<std::string>& madeBefore) {
  const std::size_t top = std::min(name.find('\\'), name.size());
  std::string candidate = name;
  // Candidates share the folders above them: each is looked into once, however many names
  // earlier removals of the run have taken.
  std::map<std::string, bool> levelIsABackup;
  const auto isABackup = [&](const std::string& level) {
    const auto [it, first] = levelIsABackup.emplace(level, false);
    if (first)
      it->second = madeBefore.contains(platform::AnsiLower(level)) ||
                   IsBackupFolder(Entries(level, actions), false);
    return it->second;
  };
  for (int n = 2;; ++n) {
    const std::vector<std::string> levels = FolderLevels(backupRoot, candidate);
    const bool insideABackup = std::any_of(levels.begin(), levels.end(), isABackup);
    const std::string path = backupRoot + "\\" + candidate;
    if (!insideABackup && !madeBefore.contains(platform::AnsiLower(path)) && !actions.Exists(path))
      return candidate;
    const std::string number = " (" + std::to_string(n) + ")";
    candidate = insideABackup ? name.substr(0, top) + number + name.substr(top) : name + number;
  }
}

void DeleteBackupFolderTree(const std::string& path, FileActions& actions) {
  if (!HoldsNestedBackups(path, actions, kMostLevels)) {
    DeleteFolderTree(path);
    actions.RemoveFolder(path);
  } else if (DeleteAroundNestedBackups(path, actions, kMostLevels)) {
    actions.RemoveFolder(path);
  }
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

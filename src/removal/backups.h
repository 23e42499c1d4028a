#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/filesystem.h"
#include "removal/outcomes.h"
#include "removal/removal_record.h"

// The aircraft's backup folders in the backup folder Temp_Path, and what each one holds.
namespace qm {

class FileActions;

struct BackupFolder {
  std::string name;  // below Temp_Path, as the aircraft folder below Aircraft: "C172", "V\C172"
  std::string path;
  BackupFolderState state = BackupFolderState::kUnrecorded;
  std::optional<RecordedRemoval> record;  // nothing without a record
};

// What the backup folder `name` below `backupRoot` holds.
BackupFolder DescribeBackup(const std::string& backupRoot, const std::string& name,
                            FileActions& actions);

// Every aircraft's backup folder below `backupRoot`, in listing order: a folder that holds a
// record, a Gauges folder (every removal makes one) or nothing at all; and, after it, each
// folder inside it that holds a record of its own (earlier versions put the backup of an
// aircraft folder inside another's, Vendor\C172 in Vendor). Links are not followed.
std::vector<BackupFolder> FindBackups(const std::string& backupRoot, FileActions& actions);

// Whether `folder` (or the folder listed as `entries`) holds a removal record: inside another
// backup folder, the backup of another removal.
bool HoldsARemovalRecord(const std::string& folder, FileActions& actions);
bool HoldsARemovalRecord(const std::vector<platform::ListedEntry>& entries);

// The name below `backupRoot` for a new backup folder of the aircraft folder `name` ("C172",
// "Vendor\C172"): `name` itself, or one numbered "C172 (2)", "C172 (3)", ... while a folder of
// that name is there; never one inside another backup folder: when a level above is one, the
// top level is numbered instead ("Vendor (2)\C172"). `madeBefore` holds the backup folders
// (lower-cased paths) that removals before it in a run will have made by then.
std::string FreeBackupName(const std::string& backupRoot, const std::string& name,
                           FileActions& actions, const std::set<std::string>& madeBefore = {});

// Deletes the backup folder `path` with all it holds, but for the backups of other removals
// inside it and the folders on their way, which stay. Throws platform::FsError at the first
// failure.
void DeleteBackupFolderTree(const std::string& path, FileActions& actions);

// Keeps `bytes`, what aircraft.cfg held as the new file took its name (another program wrote to
// it while it was rewritten), as the new file `kept` in a backup folder, written whole and
// flushed; gives where it is, quoted, for the end message.
std::string KeepEditMadeMeanwhile(FileActions& actions, const std::string& kept,
                                  std::string_view bytes);

}  // namespace qm

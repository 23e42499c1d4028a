#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// record, a Gauges folder (every removal makes one) or nothing at all. Links are not followed.
std::vector<BackupFolder> FindBackups(const std::string& backupRoot, FileActions& actions);

// Keeps `bytes`, what aircraft.cfg held as the new file took its name (another program wrote to
// it while it was rewritten), as the new file `kept` in a backup folder, written whole and
// flushed; gives where it is, quoted, for the end message.
std::string KeepEditMadeMeanwhile(FileActions& actions, const std::string& kept,
                                  std::string_view bytes);

}  // namespace qm

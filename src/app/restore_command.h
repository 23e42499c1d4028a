#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/answers.h"
#include "removal/outcomes.h"

// The way back from a removal: the backups in the backup folder Temp_Path, and the command
// that puts one back.
namespace qm {

class WindowInterface;

// One aircraft's backup folder, as the list of backups shows it.
struct Backup {
  std::string title;   // the removed variation's; empty without a record
  std::string folder;  // below Temp_Path, as the aircraft folder below Aircraft ("Vendor\C172")
  std::string when;    // when the removal began; empty without a record
  BackupFolderState state = BackupFolderState::kUnrecorded;
};

// "complete", "incomplete", "interrupted", "nothing copied", "partly deleted", "no record".
const char* BackupStateText(BackupFolderState state);

// How the list of backups shows one: "Title  (Folder, when, complete)".
std::string BackupLine(const Backup& backup);

// Whether `a` was made after `b`: by the times their records give, and among backups of one
// second (a run's), "Pkg (3)" after "Pkg (2)"; those without a record last.
bool IsNewer(const Backup& a, const Backup& b);

// The backups in `backupFolder` (Temp_Path), the newest first.
std::vector<Backup> ListBackups(const std::string& backupFolder);

// The aircraft folder the backup `folder` (below `backupFolder`) says its files came from;
// empty text when it has no record that can be read.
std::string AircraftFolderOfBackup(const std::string& backupFolder, const std::string& folder);

struct RestoreOptions {
  Answer confirm = Answer::kAsk;  // "Confirm to put the selected aircraft's files back ...?"
  // A dry run prints each operation here instead of carrying it out.
  std::ostream* dryRunLog = nullptr;
};

// The restore command: once confirmed, puts back the removed files of the backup `folder`
// (below `backupFolder`) and the variation's section of aircraft.cfg, shown in the progress
// window; the backup folder goes only when everything went back. While another Quillmoor
// changes the backup folder, it says so and changes nothing.
RestoreOutcome RestoreBackup(const std::string& backupFolder, const std::string& folder,
                             WindowInterface& windows, const RestoreOptions& options);

}  // namespace qm

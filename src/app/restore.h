#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The way back from a removal: the backups in the backup folder Temp_Path of the current
// directory, and the command that puts one back.
namespace qm {

class WindowInterface;

enum class BackupState {
  kComplete,       // of a removal that ran to its end and took everything it meant to
  kIncomplete,     // of a removal that ran to its end, leaving some of it in place
  kInterrupted,    // of a removal that was stopped or killed half-way
  kNothingCopied,  // empty folders of a removal that stopped before anything was copied
  kUnrecorded,     // copies without a removal record: they go back only by hand
};

// One aircraft's backup folder, as the list of backups shows it.
struct Backup {
  std::string title;   // the removed variation's; empty without a record
  std::string folder;  // below Temp_Path, as the aircraft folder below Aircraft ("Vendor\C172")
  std::string when;    // when the removal began; empty without a record
  BackupState state = BackupState::kUnrecorded;
};

// "complete", "incomplete", "interrupted", "nothing copied", "no record".
const char* BackupStateText(BackupState state);

// The backups in Temp_Path, in listing order.
std::vector<Backup> ListBackups();

enum class RestoreOutcome {
  kCancelled,   // the user did not confirm
  kRefused,     // nothing was changed (no such backup, or no record to go by)
  kCompleted,   // everything went back, and the backup folder is gone
  kIncomplete,  // something stayed in the backup folder (the message says what)
};

struct RestoreOptions {
  // A dry run prints each operation here instead of carrying it out.
  std::ostream* dryRunLog = nullptr;
};

// The restore command: after the user confirms, puts back the removed files of the backup
// `folder` (below Temp_Path) and the variation's section of aircraft.cfg, shown in the
// progress window; the backup folder goes only when everything went back.
RestoreOutcome RestoreBackup(const std::string& folder, WindowInterface& windows,
                             const RestoreOptions& options);

}  // namespace qm

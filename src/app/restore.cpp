/*
 * Connects the list and restore commands to the removal layer. Backups found in BackupFolderPath()
 * become Backup rows carrying their removal record's title and start time. A restore runs
 * RestoreFromBackup on dry-run or disk actions and maps its end onto RestoreOutcome. StateOf maps
 * removal-layer states into BackupState and BackupStateText maps BackupState into text, each
 * sending anything its cases do not match to the unrecorded case.
 */
#include "app/restore.h"

#include "app/settings_file.h"
#include "removal/backups.h"
#include "removal/disk_actions.h"
#include "removal/dry_run_actions.h"
#include "removal/restore.h"

namespace qm {
namespace {

// The switch names each BackupFolderState; kUnrecorded, and any value outside the cases, leaves it
// and reaches the return after it.
BackupState StateOf(BackupFolderState state) {
  switch (state) {
    case BackupFolderState::kComplete:
      return BackupState::kComplete;
    case BackupFolderState::kIncomplete:
      return BackupState::kIncomplete;
    case BackupFolderState::kInterrupted:
      return BackupState::kInterrupted;
    case BackupFolderState::kNothingCopied:
      return BackupState::kNothingCopied;
    case BackupFolderState::kUnrecorded:
      break;
  }
  return BackupState::kUnrecorded;
}

}  // namespace

const char* BackupStateText(BackupState state) {
  switch (state) {
    case BackupState::kComplete:
      return "complete";
    case BackupState::kIncomplete:
      return "incomplete";
    case BackupState::kInterrupted:
      return "interrupted";
    case BackupState::kNothingCopied:
      return "nothing copied";
    case BackupState::kUnrecorded:
      break;
  }
  return "no record";
}

std::vector<Backup> ListBackups() {
  DiskActions disk;
  std::vector<Backup> backups;
  for (const BackupFolder& found : FindBackups(BackupFolderPath(), disk)) {
    Backup backup;
    backup.folder = found.name;
    backup.state = StateOf(found.state);
    // Without a record, title and when stay empty strings.
    if (found.record) {
      backup.title = found.record->header.title;
      backup.when = found.record->header.started;
    }
    backups.push_back(std::move(backup));
  }
  return backups;
}

RestoreOutcome RestoreBackup(const std::string& folder, WindowInterface& windows,
                             const RestoreOptions& options) {
  const std::string backupRoot = BackupFolderPath();
  RestoreEnd end;
  // A given log picks dry-run actions, so the same restore logic prints its operations instead of
  // carrying them out; either actions object lives only for this call.
  if (options.dryRunLog) {
    DryRunActions dryRun(*options.dryRunLog);
    end = RestoreFromBackup(backupRoot, folder, windows, dryRun);
  } else {
    DiskActions disk;
    end = RestoreFromBackup(backupRoot, folder, windows, disk);
  }
  // Each RestoreEnd maps to the RestoreOutcome of the same name; kCompleted breaks out to the
  // final return.
  switch (end) {
    case RestoreEnd::kCancelled:
      return RestoreOutcome::kCancelled;
    case RestoreEnd::kRefused:
      return RestoreOutcome::kRefused;
    case RestoreEnd::kIncomplete:
      return RestoreOutcome::kIncomplete;
    case RestoreEnd::kCompleted:
      break;
  }
  return RestoreOutcome::kCompleted;
}

}  // namespace qm

#include "app/restore_command.h"

#include "app/backup_folder_lock.h"
#include "platform/fs_error.h"
#include "removal/backups.h"
#include "removal/disk_actions.h"
#include "removal/dry_run_actions.h"
#include "removal/removal_record.h"
#include "removal/restore_from_backup.h"
#include "view/questions.h"

namespace qm {

const char* BackupStateText(BackupFolderState state) {
  switch (state) {
    case BackupFolderState::kComplete:
      return "complete";
    case BackupFolderState::kIncomplete:
      return "incomplete";
    case BackupFolderState::kInterrupted:
      return "interrupted";
    case BackupFolderState::kNothingCopied:
      return "nothing copied";
    case BackupFolderState::kPartlyDeleted:
      return "partly deleted";
    case BackupFolderState::kUnrecorded:
      break;
  }
  return "no record";
}

std::string BackupLine(const Backup& backup) {
  const std::string title = backup.title.empty() ? "(no record)" : backup.title;
  return title + "  (" + backup.folder + (backup.when.empty() ? "" : ", " + backup.when) + ", " +
         BackupStateText(backup.state) + ")";
}

std::vector<Backup> ListBackups(const std::string& backupFolder) {
  DiskActions disk;
  std::vector<Backup> backups;
  for (const BackupFolder& found : FindBackups(backupFolder, disk)) {
    Backup backup;
    backup.folder = found.name;
    backup.state = found.state;
    if (found.record) {
      backup.title = found.record->header.title;
      backup.when = found.record->header.started;
    }
    backups.push_back(std::move(backup));
  }
  return backups;
}

std::string AircraftFolderOfBackup(const std::string& backupFolder, const std::string& folder) {
  DiskActions disk;
  try {
    return ReadRemovalRecord(
               disk.ReadFileBytes(backupFolder + "\\" + folder + "\\" + kRemovalRecordName))
        .header.aircraftFolder;
  } catch (const platform::FsError&) {
    return "";
  }
}

RestoreOutcome RestoreBackup(const std::string& backupFolder, const std::string& folder,
                             WindowInterface& windows, const RestoreOptions& options) {
  const auto confirm = [&] { return Agrees(options.confirm, kConfirmRestoreQuestion, windows); };
  if (options.dryRunLog) {
    DryRunActions dryRun(*options.dryRunLog);
    return RestoreFromBackup(backupFolder, folder, confirm, windows, dryRun);
  }
  const auto backupFolderLock = LockBackupFolder(backupFolder, windows, "Nothing was restored.");
  if (!backupFolderLock) return RestoreOutcome::kRefused;
  DiskActions disk;
  return RestoreFromBackup(backupFolder, folder, confirm, windows, disk);
}

}  // namespace qm

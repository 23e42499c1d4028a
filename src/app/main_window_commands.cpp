#include "app/main_window_commands.h"

#include "app/backup_emptying.h"
#include "app/commands.h"

namespace qm {

void MainWindowCommands::Load() {
  Run([this] { LoadAircraftList(settings_, catalogue_, windows_); });
}

void MainWindowCommands::RemoveSelected(const std::vector<int>& lines) {
  Run([this, &lines] {
    RemoveVariations(settings_, catalogue_, VariationsOfListLines(catalogue_, lines), windows_, {});
  });
}

void MainWindowCommands::EmptyBackup() {
  Run([this] { EmptyBackupFolder(settings_.backupFolder, windows_); });
}

void MainWindowCommands::OfferBackups(
    const std::function<void(const std::vector<Backup>&)>& offer) {
  Run([this, &offer] {
    const std::vector<Backup> backups = ListBackups(settings_.backupFolder);
    if (backups.empty()) {
      windows_.ShowMessage("There is nothing in the Temporaly Folder to restore.",
                           MessageStyle::kOkInformation);
      return;
    }
    offer(backups);
  });
}

void MainWindowCommands::Restore(const std::string& folder) {
  Run([this, folder] {  // a copy: the window that chose it may go meanwhile
    RestoreBackup(settings_.backupFolder, folder, windows_, {});
    LoadAircraftList(settings_, catalogue_, windows_);
  });
}

}  // namespace qm

#include "app/startup.h"

#include "app/settings_file.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"

namespace qm {

void EnsureBackupFolder() {
  const std::string backup = BackupFolderPath();
  if (!platform::Lookup(backup, platform::LookupFilter::kFoldersToo).empty()) return;
  try {
    platform::MakeFolder(backup);
  } catch (const platform::FsError&) {
    // Without it a removal cannot make its backup folder, and says so then; listing the
    // aircraft still works.
  }
}

NextWindow RunStartup(Settings& settings) {
  using platform::Lookup;
  using platform::LookupFilter;
  EnsureBackupFolder();
  const std::string settingsFile = SettingsFilePath();
  if (!Lookup(settingsFile, LookupFilter::kPlainFiles).empty() &&
      LoadSettingsFile(settingsFile, settings))
    return NextWindow::kMain;
  return NextWindow::kSetup;
}

}  // namespace qm

#include "app/startup.h"

#include "app/settings_file.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"

namespace qm {

NextWindow RunStartup(Settings& settings) {
  using platform::Lookup;
  using platform::LookupFilter;
  const std::string backup = BackupFolderPath();
  if (Lookup(backup, LookupFilter::kFoldersToo).empty()) {
    try {
      platform::MakeFolder(backup);
    } catch (const platform::FsError&) {
      // Without it a removal cannot make its backup folder, and says so then; listing the
      // aircraft still works.
    }
  }
  const std::string settingsFile = SettingsFilePath();
  if (!Lookup(settingsFile, LookupFilter::kPlainFiles).empty() &&
      LoadSettingsFile(settingsFile, settings))
    return NextWindow::kMain;
  return NextWindow::kSetup;
}

}  // namespace qm

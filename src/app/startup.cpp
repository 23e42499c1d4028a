/*
 * Runs the start-up steps that need no window. RunStartup sets the backup folder path, makes that
 * folder when nothing of its name exists, and picks the main or the setup window by whether a
 * settings file is there and loads. LoadSavedSettings uses the same settings-file check for
 * commands. OffersToChooseTheFolderAgain asks through WindowInterface whether to pick the
 * simulator folder again.
 */
#include "app/startup.h"

#include "app/settings_file.h"
#include "app/setup.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "view/window_interface.h"

namespace qm {

void EnsureBackupFolder(const std::string& backupFolder) {
  // Lookup gives an empty name when nothing matches; any entry of that name ends the step before
  // MakeFolder.
  if (!platform::Lookup(backupFolder, platform::LookupFilter::kFoldersToo).empty()) return;
  try {
    platform::MakeFolder(backupFolder);
  } catch (const platform::FsError&) {
    // Without it a removal cannot make its backup folder, and says so then; listing the
    // aircraft still works.
  }
}

namespace {

bool LoadUsableSettingsFile(Settings& settings) {
  const std::string settingsFile = SettingsFilePath();
  // The && calls LoadSettingsFile only when a plain file of that name is there.
  return !platform::Lookup(settingsFile, platform::LookupFilter::kPlainFiles).empty() &&
         LoadSettingsFile(settingsFile, settings);
}

}  // namespace

NextWindow RunStartup(Settings& settings) {
  settings.backupFolder = BackupFolderPath();
  EnsureBackupFolder(settings.backupFolder);
  return LoadUsableSettingsFile(settings) ? NextWindow::kMain : NextWindow::kSetup;
}

SavedSettings LoadSavedSettings(Settings& settings) {
  if (!LoadUsableSettingsFile(settings)) return SavedSettings::kNoUsableFile;
  // A file that loads but whose simulator folder has gone gets its own result.
  if (!ExistingFolder(settings.fsPath)) return SavedSettings::kSimulatorFolderGone;
  return SavedSettings::kLoaded;
}

bool OffersToChooseTheFolderAgain(const Settings& settings, WindowInterface& windows) {
  if (ExistingFolder(settings.fsPath + "\\Aircraft")) return false;
  // The message names which of the two folders is missing.
  const std::string missing =
      ExistingFolder(settings.fsPath)
          ? "The simulator folder \"" + settings.fsPath + "\" has no Aircraft folder"
          : "The simulator folder \"" + settings.fsPath + "\" is not there";
  return windows.ShowMessage(missing +
                                 ", so the aircraft list is empty.\n\nChoose the simulator "
                                 "folder again now?",
                             MessageStyle::kYesNo) == MessageAnswer::kYes;
}

}  // namespace qm

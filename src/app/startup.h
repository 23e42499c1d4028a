#pragma once

#include <string>

#include "app/settings.h"

namespace qm {

class WindowInterface;

enum class NextWindow { kMain, kSetup };

// Makes the backup folder when there is no entry of that name; one that cannot be made is
// left for a removal to report.
void EnsureBackupFolder(const std::string& backupFolder);

// The start-up procedure, apart from the windows: finds the backup folder (Temp_Path in the
// current directory) and makes it when it is missing, reads the settings file when there is a
// usable one, and says which window comes next: the main window with the settings loaded, or the
// setup window.
NextWindow RunStartup(Settings& settings);

enum class SavedSettings {
  kLoaded,
  kNoUsableFile,         // no settings file, or one that cannot be used
  kSimulatorFolderGone,  // loaded, but its simulator folder is not there
};

// The settings file of the current directory, for a command that needs the simulator.
SavedSettings LoadSavedSettings(Settings& settings);

// After the main window's first load: an empty list alone does not tell that the simulator
// folder (or its Aircraft folder) has gone since the setup, so this says so, and offers to
// choose the folder again. True when the user would.
bool OffersToChooseTheFolderAgain(const Settings& settings, WindowInterface& windows);

}  // namespace qm

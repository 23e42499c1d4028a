#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/settings.h"

namespace qm {

class WindowInterface;

inline constexpr const char* kNotFsFolderMessage =
    "The directory or path that you selected is not your currently FS main folder, because this "
    "program didn't found the *.EXE file (example: FS98.exe, FS2000.exe or FS2002.exe) of your "
    "FS game. Please try again.";
inline constexpr const char* kUnstorablePathMessage =
    "The path of the selected folder holds characters that the settings file cannot store. "
    "Please choose or rename the folder.";
inline constexpr const char* kSettingsCreatedMessage = "Settings file created successfully!";
inline constexpr const char* kBackupInsideSimulatorMessage =
    "Quillmoor keeps its backup folder Temp_Path in the folder it was started in, and that "
    "folder lies inside the simulator's Aircraft or Gauges folder, where removals delete. "
    "Please start Quillmoor from another folder.";

// What the folder text box makes of a path: a drive root ("C:\") loses its separator.
std::string TrimDriveRootSeparator(const std::string& path);

// An existing folder named by a Windows path, in the form the setup window gives it: each
// component as spelled on disk, no trailing separator, a drive root as "C:". Nothing when no
// folder has that path.
std::optional<std::string> ExistingFolder(const std::string& path);

// The simulator folder given for one command instead of the settings file's: checked as
// NEXT STEP checks it (AcceptSimulatorFolder), then set with its derived folders.
bool UseSimulatorFolder(const std::string& folder, Settings& settings, WindowInterface& windows);

// True when `folder` holds the executable of a simulator Quillmoor knows (fs98.exe, fs2000.exe,
// fs2002.exe, fs9.exe, fsx.exe, Prepar3D.exe), in any letter case.
bool HoldsSimulatorExecutable(const std::string& folder);

// The version of the simulator whose executable `folder` holds (1 = FS98, 2 = FS2000,
// 3 = FS2002, the newest of them where several are; then the later simulators as
// catalogue/simulators.h numbers them), or 0 where none is.
std::uint8_t SimulatorVersionIn(const std::string& folder);

// The version the setup chose stands for FS98 to FS2002; a folder of a later simulator gives
// that simulator's version whatever was chosen.
void TakeLaterSimulatorsVersion(Settings& settings);

// "Settings file created successfully!", and for a simulator after FS2002, which one it is.
std::string SettingsCreatedMessage(const Settings& settings);

// The check of NEXT STEP: true when `folder` holds the simulator; otherwise the warning is
// shown and the answer is false.
bool AcceptSimulatorFolder(const std::string& folder, WindowInterface& windows);

// NEXT STEP up to the settings: checks settings.fsPath (AcceptSimulatorFolder), writes the
// settings file and derives the simulator's folders. False when the folder was refused; the
// disk and the settings are then unchanged. Throws platform::FsError when the settings file
// cannot be written.
bool SaveSetup(Settings& settings, WindowInterface& windows);

// NEXT STEP of the setup window: SaveSetup, then "Settings file created successfully!"; a
// settings file that cannot be written is said in an exclamation box. True when saved.
bool CompleteSetup(Settings& settings, WindowInterface& windows);

}  // namespace qm

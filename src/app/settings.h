#pragma once

#include <cstdint>
#include <string>

namespace qm {

// The program-wide settings. fsPath has no trailing backslash; a drive root is held as its
// letter and colon ("C:").
struct Settings {
  // 1 = FS98, 2 = FS2000, 3 = FS2002; the later simulators as catalogue/simulators.h numbers
  // them (4 = FS2004, 5 = FSX, ...)
  std::uint8_t fsVersion = 0;
  std::string fsPath;
  std::string gaugesPath;
  std::string aircraftPath;
  // Temp_Path in the current directory, resolved once when the program starts (settings_file.h).
  std::string backupFolder;
};

// Sets gaugesPath and aircraftPath from fsPath, with the folders' names as spelled on disk:
// the aircraft folder is Aircraft, or for FSX on (by fsVersion) SimObjects\Airplanes.
// A missing folder leaves the path ending in the backslash alone.
void DeriveSimFolders(Settings& settings);

// The simulator the settings name, for the user to read ("Microsoft Flight Simulator X");
// empty text for a version no simulator has.
std::string SimulatorNameOf(const Settings& settings);

// Whether the settings name a simulator after FS2002: the program then says which one it works
// on, where FS98 to FS2002 go unsaid, as they always did.
bool NamesALaterSimulator(const Settings& settings);

// What the About window's title says: the designed banner, and under it the simulator in use
// when the settings name one after FS2002.
std::string AboutBanner(const Settings& settings);

// Whether the simulator the settings name keeps its aircraft in SimObjects (FSX on).
bool KeepsAircraftInSimObjects(const Settings& settings);

}  // namespace qm

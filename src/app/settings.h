#pragma once

#include <cstdint>
#include <string>

namespace qm {

// The program-wide settings. fsPath has no trailing backslash; a drive root is held as its
// letter and colon ("C:").
struct Settings {
  std::uint8_t fsVersion = 0;  // 1 = FS98, 2 = FS2000, 3 = FS2002
  std::string fsPath;
  std::string gaugesPath;
  std::string aircraftPath;
  // Temp_Path in the current directory, resolved once when the program starts (settings_file.h).
  std::string backupFolder;
};

// Sets gaugesPath and aircraftPath from fsPath, with the folders' names as spelled on disk.
// A missing folder leaves the path ending in the backslash alone.
void DeriveSimFolders(Settings& settings);

}  // namespace qm

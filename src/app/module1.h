#pragma once

#include <cstdint>
#include <string>

namespace qm {

// The program-wide settings. FsPath has no trailing backslash; a drive root is held as its
// letter and colon ("C:").
struct Module1 {
  std::uint8_t FsVersion = 0;  // 1 = FS98, 2 = FS2000, 3 = FS2002
  std::string FsPath;
  std::string GaugesPath;
  std::string AircraftPath;
};

// Sets GaugesPath and AircraftPath from FsPath, with the folders' names as spelled on disk.
// A missing folder leaves the path ending in the backslash alone.
void DeriveSimFolders(Module1& settings);

}  // namespace qm

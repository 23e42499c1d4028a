#pragma once

#include <cstdint>
#include <string>

#include "catalogue/records.h"
#include "platform/user_folders.h"

// The simulators whose aircraft folders Quillmoor knows, and how each is recognised.
namespace qm {

// As the settings file's version line numbers them: FS98 to FS2002 keep 1 to 3, so an old
// settings file reads as it always did.
enum class Simulator : std::uint8_t {
  kNone = 0,
  kFs98 = 1,
  kFs2000 = 2,
  kFs2002 = 3,
  kFs2004 = 4,
  kFsx = 5,
  kFsxSteamEdition = 6,
  kPrepar3dV1 = 7,
  kPrepar3dV2 = 8,
  kPrepar3dV3 = 9,
  kPrepar3dV4 = 10,
  kPrepar3dV5 = 11,
};

// The simulator a settings file's version number names; a number no simulator has (0, or one
// written by hand) gives kNone, which reads the Aircraft folder as FS98 to FS2002 do.
Simulator SimulatorOfVersion(std::uint8_t version);

// "Microsoft Flight Simulator 2004", "Prepar3D v4", ...; empty text for kNone.
std::string SimulatorName(Simulator simulator);

// Whether its aircraft are in SimObjects (FSX on), not in Aircraft.
bool KeepsSimObjects(Simulator simulator);
// 1 to 5 for Prepar3D, else 0.
int Prepar3dVersion(Simulator simulator);
GaugeSearch GaugeSearchOf(Simulator simulator);

// The simulator whose executable `folder` holds, letter case aside: fs98.exe, fs2000.exe and
// fs2002.exe first (the newest of them where several are), then fs9.exe, fsx.exe (the Steam
// Edition where steam_api.dll is beside it) and Prepar3D.exe (its version from the
// executable's version resource, else from the one configuration folder of a version that is
// there, the newest where several are). kNone when it holds none of them.
Simulator SimulatorIn(const std::string& folder, const platform::UserFolders& userFolders);

// The major version an executable's version resource gives, or 0 when it has none.
int ExecutableMajorVersion(const std::string& bytes);

}  // namespace qm

/*
 * Recognises a flight simulator from the executables in its folder, and maps the Simulator enum to
 * settings-file numbers, display names and gauge search rules. KeepsSimObjects, Prepar3dVersion,
 * SimulatorName and the Prepar3D conversions rely on the enum's numeric order, with Prepar3D v1 to
 * v5 in consecutive values after the two FSX editions. Only SimulatorIn and its helpers touch the
 * disk.
 */
#include "catalogue/simulators.h"

#include <cstring>

#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "platform/text_file.h"

namespace qm {
namespace {

// A non-empty lookup result means a plain file of that name is in the folder. A folder of the same
// name does not count.
bool Holds(const std::string& folder, const char* file) {
  return !platform::Lookup(folder + "\\" + file, platform::LookupFilter::kPlainFiles).empty();
}

// Counts from kPrepar3dV1: version 4 gives 7 + 4 - 1 = 10, which is kPrepar3dV4. SimulatorIn only
// passes versions from 1 to 5.
Simulator Prepar3dOfVersion(int version) {
  return static_cast<Simulator>(static_cast<int>(Simulator::kPrepar3dV1) + version - 1);
}

// Which Prepar3D the configuration folders of its versions tell: the newest that is there.
int Prepar3dVersionOfConfigurationFolders(const platform::UserFolders& userFolders) {
  // Counting down lets the newest version win. Each version's folder is looked for under
  // programData, then appData, and an empty base is skipped so that no relative path is tried. The
  // result is 0 when no folder is found.
  for (int version = 5; version >= 1; --version) {
    const std::string name = version == 1 ? "Prepar3D" : "Prepar3D v" + std::to_string(version);
    for (const std::string& base : {userFolders.programData, userFolders.appData}) {
      if (base.empty()) continue;
      const std::string folder = base + "\\Lockheed Martin\\" + name;
      if (!platform::Lookup(folder, platform::LookupFilter::kFoldersToo).empty()) return version;
    }
  }
  return 0;
}

}  // namespace

// Values 0 to 11 map one-to-one onto the enum, with 0 as kNone. Values of 12 and above also give
// kNone.
Simulator SimulatorOfVersion(std::uint8_t version) {
  return version <= static_cast<std::uint8_t>(Simulator::kPrepar3dV5)
             ? static_cast<Simulator>(version)
             : Simulator::kNone;
}

std::string SimulatorName(Simulator simulator) {
  switch (simulator) {
    case Simulator::kNone:
      return "";
    case Simulator::kFs98:
      return "Microsoft Flight Simulator 98";
    case Simulator::kFs2000:
      return "Microsoft Flight Simulator 2000";
    case Simulator::kFs2002:
      return "Microsoft Flight Simulator 2002";
    case Simulator::kFs2004:
      return "Microsoft Flight Simulator 2004";
    case Simulator::kFsx:
      return "Microsoft Flight Simulator X";
    case Simulator::kFsxSteamEdition:
      return "Microsoft Flight Simulator X: Steam Edition";
    default:
      // The remaining enumerators are the Prepar3D ones: kPrepar3dV3 (9) gives 9 - 7 + 1 = 3, so
      // the name is "Prepar3D v3".
      return "Prepar3D v" + std::to_string(Prepar3dVersion(simulator));
  }
}

bool KeepsSimObjects(Simulator simulator) {
  // Depends on enum order: both FSX editions and every Prepar3D compare at or above kFsx.
  return simulator >= Simulator::kFsx;
}

int Prepar3dVersion(Simulator simulator) {
  return simulator >= Simulator::kPrepar3dV1
             ? static_cast<int>(simulator) - static_cast<int>(Simulator::kPrepar3dV1) + 1
             : 0;
}

GaugeSearch GaugeSearchOf(Simulator simulator) {
  // The two tests cannot overlap, because kFs2004 lies below kFsx. Every other value, kNone
  // included, falls through to .gau files only.
  if (simulator == Simulator::kFs2004) return GaugeSearch::kPanelFolderFirst;
  if (KeepsSimObjects(simulator)) return GaugeSearch::kPanelFolderFirstAndDlls;
  return GaugeSearch::kGauFiles;
}

Simulator SimulatorIn(const std::string& folder, const platform::UserFolders& userFolders) {
  Simulator found = Simulator::kNone;
  for (const auto& [exe, simulator] :
       {std::pair{"fs98.exe", Simulator::kFs98}, std::pair{"fs2000.exe", Simulator::kFs2000},
        std::pair{"fs2002.exe", Simulator::kFs2002}}) {
    // There is no early return, so a later match overwrites an earlier one. Where several of these
    // executables sit together, fs2002.exe wins.
    if (Holds(folder, exe)) found = simulator;
  }
  if (found != Simulator::kNone) return found;
  if (Holds(folder, "fs9.exe")) return Simulator::kFs2004;
  if (Holds(folder, "fsx.exe"))
    return Holds(folder, "steam_api.dll") ? Simulator::kFsxSteamEdition : Simulator::kFsx;
  const std::string prepar3d =
      platform::Lookup(folder + "\\Prepar3D.exe", platform::LookupFilter::kPlainFiles);
  if (prepar3d.empty()) return Simulator::kNone;
  int version = 0;
  try {
    // If the executable cannot be read, version stays 0 and the configuration folders below
    // decide.
    version = ExecutableMajorVersion(platform::ReadFileBytes(folder + "\\" + prepar3d));
  } catch (const platform::FsError&) {
    // Not readable: the configuration folders tell.
  }
  // A version outside 1 to 5 comes from a missing resource or an unknown release and is replaced.
  // When no configuration folder is found either, version 5 is assumed.
  if (version < 1 || version > 5) version = Prepar3dVersionOfConfigurationFolders(userFolders);
  return Prepar3dOfVersion(version == 0 ? 5 : version);
}

int ExecutableMajorVersion(const std::string& bytes) {
  // VS_FIXEDFILEINFO: its signature, the structure's version, then the file version's most
  // significant 32 bits, the major version in their high half (little-endian).
  static constexpr char kSignature[] = "\xBD\x04\xEF\xFE";
  // The whole file is searched for the first occurrence of the signature. If fewer than 12 bytes
  // remain from that point, no version can be read and the result is 0.
  const std::size_t at = bytes.find(std::string_view(kSignature, 4));
  if (at == std::string::npos || bytes.size() < at + 12) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  // Offsets 8 to 11 hold the file version's upper 32 bits, low byte first, so 10 and 11 form the
  // high half. For example, bytes 04 00 there give 4 | 0 << 8 = 4.
  return byte(10) | byte(11) << 8;
}

}  // namespace qm

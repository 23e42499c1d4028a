#pragma once

#include <cstdint>
#include <filesystem>

namespace qm::sample {

// The simulator whose hangar the sample has the shape of.
enum class SampleSimulator { kFs2002, kFs2004, kFsx, kPrepar3d };

struct SampleTreeOptions {
  int aircraft = 10;       // aircraft folders below Aircraft
  std::uint32_t seed = 1;  // the same seed and size give the same tree, byte for byte
  // Aircraft folders as AI-traffic packages ship them instead: one aircraft.cfg of 40 to 80
  // repaints with long descriptions and some 300 lines of other sections, a texture folder
  // of 8 files for each repaint, and a panel and a sound borrowed from another aircraft.
  bool aiTraffic = false;
  SampleSimulator simulator = SampleSimulator::kFs2002;
  // For FSX and Prepar3D: where the user's folders (AppData, ProgramData, Documents) are
  // written, which hold the simulator's own configuration; empty: "Users" in the simulator
  // folder.
  std::filesystem::path userFolders{};
  // Besides them, one of everything the hangar check finds (a gap in the numbers, a title two
  // variations share, missing folders, files, alias targets, fallbacks and gauges, unused
  // folders, aircraft folders with no variation, and, where links can be made, an aircraft.cfg
  // that cannot be read), each in an aircraft folder whose name begins with "Faulty".
  bool withFaults = false;
};

// Writes a simulator folder at `fsFolder` (host path): fs2002.exe, Gauges\*.gau and
// Aircraft\ with aircraft folders of one to four variations each. Variations share some
// items and not others; panels name shared and unshared gauges, some panels borrow another
// through alias=, and some aircraft lie one level deeper, in a vendor folder; a last aircraft,
// Borrower, aliases the first one's panel and sound and its repaint falls back to the first
// one's texture folder. With aiTraffic,
// every aircraft folder is an AI-traffic package, and one more aircraft lends them its panel
// and sound. Its folders are settled (SettleFolderTimes).
// A later simulator's sample has its executable and its places instead (fs9.exe and Aircraft;
// fsx.exe or Prepar3D.exe v4 with SimObjects\Airplanes and Rotorcraft), and its gauges in each
// form the simulator finds (.gau, .cab, .dll, folders of XML gauges, in the Gauges folder and
// in panel folders); FSX and Prepar3D have one more place of aircraft that their configuration
// names, with an aircraft folder of the same name as one of SimObjects\Airplanes, and Prepar3D
// an add-on package in the Documents folder.
void WriteSampleTree(const std::filesystem::path& fsFolder, const SampleTreeOptions& options);

// Gives `root` and every folder below it one modification time, an hour before the first call,
// as a hangar has that was not written a moment before: the load notes what such folders hold.
// Nothing on Windows, which keeps no stamps of folders.
void SettleFolderTimes(const std::filesystem::path& root);

}  // namespace qm::sample

#pragma once

#include <cstdint>
#include <filesystem>

namespace qm::sample {

struct SampleTreeOptions {
  int aircraft = 10;       // aircraft folders below Aircraft
  std::uint32_t seed = 1;  // the same seed and size give the same tree, byte for byte
  // Aircraft folders as AI-traffic packages ship them instead: one aircraft.cfg of 40 to 80
  // repaints with long descriptions and some 300 lines of other sections, a texture folder
  // of 8 files for each repaint, and a panel and a sound borrowed from another aircraft.
  bool aiTraffic = false;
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
void WriteSampleTree(const std::filesystem::path& fsFolder, const SampleTreeOptions& options);

// Gives `root` and every folder below it one modification time, an hour before the first call,
// as a hangar has that was not written a moment before: the load notes what such folders hold.
// Nothing on Windows, which keeps no stamps of folders.
void SettleFolderTimes(const std::filesystem::path& root);

}  // namespace qm::sample

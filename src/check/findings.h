#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the hangar check finds: each fault, hidden variation or wasted folder as one value, the
// same for every front end.
namespace qm {

enum class FindingKind {
  kNumberingGap,         // variations the simulator never reads: a gap or a repeat in the numbers
  kDuplicateTitle,       // titles two variations share
  kMissingFolder,        // an item folder a variation names is not there
  kMissingFile,          // a flight model or checklist file a variation names is not there
  kMissingAliasTarget,   // a panel.cfg or sound.cfg borrows from a folder that is not there
  kMissingFallback,      // a texture.cfg falls back to a folder that is not there
  kMissingGauge,         // a gauge a panel names is nowhere
  kUnusedFolder,         // an item folder nothing reaches
  kEmptyAircraftFolder,  // an aircraft folder with no aircraft.cfg, or no variation in it
  kNotChecked,           // what could not be read, and what depends on it
};

// The kind as the command line and the JSON name it ("numbering-gap").
inline std::string_view KindName(FindingKind kind) {
  switch (kind) {
    case FindingKind::kNumberingGap:
      return "numbering-gap";
    case FindingKind::kDuplicateTitle:
      return "duplicate-title";
    case FindingKind::kMissingFolder:
      return "missing-folder";
    case FindingKind::kMissingFile:
      return "missing-file";
    case FindingKind::kMissingAliasTarget:
      return "missing-alias-target";
    case FindingKind::kMissingFallback:
      return "missing-fallback";
    case FindingKind::kMissingGauge:
      return "missing-gauge";
    case FindingKind::kUnusedFolder:
      return "unused-folder";
    case FindingKind::kEmptyAircraftFolder:
      return "empty-aircraft-folder";
    case FindingKind::kNotChecked:
      break;
  }
  return "not-checked";
}

struct Finding {
  FindingKind kind = FindingKind::kNotChecked;
  std::string aircraftFolder;       // no trailing backslash
  std::vector<std::string> titles;  // the variations concerned, where there are any
  std::vector<std::string> paths;   // the files and folders concerned (missing ones as named)
  std::string why;                  // why it matters, in one plain sentence
  std::uint64_t bytes = 0;          // what removing it frees; 0 for what is missing
  bool fixable = false;             // a fix can be planned for it (renumbering, moving aside)

  bool operator==(const Finding&) const = default;
};

// Where the check looks: the folders that hold aircraft folders, and those where gauges are
// looked for after a panel's own folder.
struct CheckPlaces {
  std::vector<std::string> aircraftRoots;
  std::vector<std::string> gaugeFolders;
};

}  // namespace qm

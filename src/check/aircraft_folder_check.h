#pragma once

#include <string>
#include <utility>
#include <vector>

#include "catalogue/records.h"
#include "check/findings.h"

namespace qm {

struct AircraftFolderOnDisk;

// What one aircraft folder's aircraft.cfg says about it, read anew: every variation section
// counts, those the list does not show (a header behind blanks, no title) too.
struct AircraftFolderCheck {
  // Numbering gaps, missing item folders and files; "not checked" when aircraft.cfg could not
  // be read.
  std::vector<Finding> findings;
  bool configRead = false;
  bool hasVariations = false;
  // Item folders no variation section names, for the check to weigh against what other
  // aircraft reach.
  std::vector<std::string> unnamedItemFolders;
  // Variations the catalogue does not hold, and so neither what their sound.cfg and
  // texture.cfg reach: those behind a blank, and, when aircraft.cfg could not be read, one for
  // each sound and texture folder, any of which may be used.
  std::vector<AircraftEntry> uncatalogued;
  // Each panel folder a variation uses (lower-cased) and the variation's title.
  std::vector<std::pair<std::string, std::string>> panelUsers;
};

// Weighs what the variations of `folder`'s aircraft.cfg name against what the folder holds.
AircraftFolderCheck CheckAircraftFolder(const AircraftFolderOnDisk& folder);

}  // namespace qm

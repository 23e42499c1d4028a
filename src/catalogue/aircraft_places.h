#pragma once

#include <string>
#include <vector>

#include "catalogue/records.h"
#include "catalogue/simulators.h"
#include "platform/user_folders.h"

// Where a simulator finds its aircraft, as it finds them itself: the places the catalogue's load
// walks in turn.
namespace qm {

struct AircraftPlaces {
  std::vector<AircraftPlace> places;  // that are there, the main one first; each once
  // Configured places that are not there or could not be opened, and configuration files that
  // could not be read: "PATH: why".
  std::vector<std::string> notRead;
};

// FS98 to FS2004: the Aircraft folder. FSX and Prepar3D: SimObjects\Airplanes and
// SimObjects\Rotorcraft, then every further folder of aircraft its configuration names: FSX's
// fsx.cfg ([Main] SimObjectPaths.N=) in the user's application data; Prepar3D's simobjects.cfg
// ([Entry.N] Path=, Active=, Required=) in its program data and application data and, from v3
// on, the SimObjects components of its add-on packages (add-ons.cfg, the Documents add-ons
// folder). A relative place is relative to the simulator folder, a component's to its
// add-on.xml. A place inside another, or one of the SimObjects folders that hold no aircraft
// (Boats, GroundVehicles, ...), is not walked.
AircraftPlaces FindAircraftPlaces(Simulator simulator, const std::string& fsPath,
                                  const platform::UserFolders& userFolders);

}  // namespace qm

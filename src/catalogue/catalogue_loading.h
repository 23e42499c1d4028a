#pragma once

#include <string>

#include "catalogue/records.h"

namespace qm {

class WindowInterface;

// The main window's load: shows the progress window, empties the catalogue and the aircraft
// list, and fills them from two searches of `aircraftPath`, one for aircraft.cfg and one for
// panel.cfg, advancing the bar by one after each.
void LoadCatalogue(Catalogue& catalogue, const std::string& aircraftPath, WindowInterface& windows);

}  // namespace qm

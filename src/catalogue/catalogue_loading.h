#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "catalogue/records.h"

namespace qm {

class WindowInterface;

// The main window's load: shows the progress window, empties the catalogue and the aircraft
// list, and fills them from two searches of `aircraftPath`, one for aircraft.cfg and one for
// panel.cfg, advancing the bar by one after each. An empty `aircraftPath` (the simulator has
// no Aircraft folder) gives an empty list.
// Once `stop` is true (Esc in the progress window, Ctrl-C) the walk ends: the catalogue and the
// list are left empty, and false is given.
bool LoadCatalogue(Catalogue& catalogue, const std::string& aircraftPath, WindowInterface& windows,
                   const std::atomic<bool>* stop = nullptr);

// The same load over each of the simulator's places in turn, as one search: one status, one
// step of the bar, the aircraft in the order the places come. The catalogue keeps the places.
bool LoadCatalogue(Catalogue& catalogue, const std::vector<AircraftPlace>& places,
                   WindowInterface& windows, const std::atomic<bool>* stop = nullptr);

}  // namespace qm

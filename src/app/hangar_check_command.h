#pragma once

#include <cstdint>
#include <vector>

#include "app/settings.h"
#include "catalogue/records.h"
#include "check/findings.h"

namespace qm {

// The places the check looks in: the places of aircraft the load walked (the simulator's
// Aircraft folder, or its SimObjects folders and those its configuration adds), and its Gauges
// folder after each panel's own; none that the simulator folder lacks.
CheckPlaces CheckPlacesOf(const Settings& settings, const Catalogue& catalogue);

// What removing each variation of the catalogue would free (gauges aside), in catalogue order.
// Changes nothing.
std::vector<std::uint64_t> VariationSizesOf(const Settings& settings, const Catalogue& catalogue);

// Checks the hangar the catalogue was loaded from: what is broken, hidden or wasted, read from
// the catalogue and the disk. Changes nothing.
std::vector<Finding> CheckTheHangar(const Settings& settings, const Catalogue& catalogue);

}  // namespace qm

#pragma once

#include <string>
#include <vector>

#include "catalogue/records.h"
#include "check/findings.h"

namespace qm {

class FileActions;

// The gauges each panel names that are nowhere: in neither the panel's own folder nor a gauge
// folder as FILE.gau, FILE.cab, FILE.dll or a folder FILE, whichever the simulator looks for.
// A panel that borrows another through alias= shows that one's gauges, not its own. A gauge
// folder that cannot be read leaves the gauges not checked, and says so. Each finding's paths
// are the panel.cfg, then the gauge files it misses as the gauge folder would hold them; its
// titles are left to the caller. Reads only.
std::vector<Finding> FindMissingGauges(const Catalogue& catalogue,
                                       const std::vector<std::string>& gaugeFolders,
                                       FileActions& disk);

}  // namespace qm

#pragma once

#include <map>
#include <string>
#include <vector>

#include "catalogue/records.h"
#include "check/findings.h"

namespace qm {

class FileActions;

// The gauges each panel names that are nowhere: in neither the panel's own folder nor a gauge
// folder as FILE.gau, FILE.cab, FILE.dll or a folder FILE, whichever the simulator looks for.
// A panel that borrows another through alias= shows that one's gauges, not its own. A gauge
// folder that cannot be read leaves the gauges not checked, and says so. `panelUsers` gives the
// titles of the variations using each panel folder (lower-cased). Reads only.
std::vector<Finding> FindMissingGauges(
    const Catalogue& catalogue, const std::vector<std::string>& gaugeFolders,
    const std::map<std::string, std::vector<std::string>>& panelUsers, FileActions& disk);

}  // namespace qm

#pragma once

#include <string>
#include <vector>

#include "catalogue/records.h"

namespace qm {

class WindowInterface;

// After a removal or a restore: reads the aircraft folders it touched again, each with the
// folders below it, and puts what they hold now (their aircraft, panels, passed-over names,
// unread files and listed sound and texture folders) in place of what the catalogue held for them,
// where a whole load would put it. A folder gone leaves nothing; a folder back comes in at its
// place. The aircraft list changes in place, line for line. `folders` are spelled as the catalogue
// spells its folders, no trailing backslash. Window events run once per folder read, as in a load.
void RefreshFolders(Catalogue& catalogue, const std::vector<std::string>& folders,
                    WindowInterface& windows);

}  // namespace qm

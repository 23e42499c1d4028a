#pragma once

#include <ostream>

#include "app/settings.h"
#include "catalogue/records.h"

namespace qm::cli {

// The settings' folders and the whole catalogue as JSON, every text decoded from ANSI to
// UTF-8, indented by two spaces. Written entry by entry, so that no document of the whole
// catalogue is ever held.
void WriteCatalogueJson(std::ostream& out, const Settings& settings, const Catalogue& catalogue);

}  // namespace qm::cli

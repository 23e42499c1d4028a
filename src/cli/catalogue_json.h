#pragma once

#include <nlohmann/json.hpp>

#include "app/settings.h"
#include "catalogue/records.h"

namespace qm::cli {

// The settings' folders and the whole catalogue, every text decoded from ANSI to UTF-8.
nlohmann::ordered_json CatalogueJson(const Settings& settings, const Catalogue& catalogue);

}  // namespace qm::cli

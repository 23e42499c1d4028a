#pragma once

#include <nlohmann/json.hpp>

#include "app/module1.h"
#include "catalogue/records.h"

namespace qm::cli {

// The settings' folders and the whole catalogue, every text decoded from ANSI to UTF-8.
nlohmann::ordered_json CatalogueJson(const Module1& settings, const Catalogue& catalogue);

}  // namespace qm::cli

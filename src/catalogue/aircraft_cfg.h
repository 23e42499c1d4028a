#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/records.h"

namespace qm {

// The value of `key` in a section's text: the rest of the line after the first "key=",
// found anywhere in the text without regard to letter case; empty when the key is missing.
std::string GetCfgValue(std::string_view sectionText, std::string_view key);

// The nine keys of a variation's section into its entry, each as GetCfgValue finds it.
void ReadVariationKeys(std::string_view sectionText, AircraftEntry& entry);

// One entry for every variation the list holds (aircraft_cfg_sections.h), in file order.
// `text` is the configuration text (config_text.h).
std::vector<AircraftEntry> ParseAircraftCfg(std::string_view text, const std::string& folder);

}  // namespace qm

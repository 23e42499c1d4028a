#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/records.h"

namespace qm {

// The value of `key` in a section's text: the rest of the line after the first "key=",
// found anywhere in the text without regard to letter case; empty when the key is missing.
std::string GetCfgValue(std::string_view sectionText, std::string_view key);

// One entry for every section whose header contains "[fltsim" (any case), in file order.
// `text` is the configuration text (config_text.h); a byte order mark at its start is no
// part of its first line.
std::vector<AircraftEntry> ParseAircraftCfg(std::string_view text, const std::string& folder);

}  // namespace qm

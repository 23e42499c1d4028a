#pragma once

#include <optional>
#include <string>
#include <vector>

// The gauge files a panel's gauge list names, as a removal takes them.
namespace qm {

// The tokens of a gauge list (panel_cfg.h), each with its separator, up to the end marker.
std::vector<std::string> GaugeTokens(const std::string& gauges);

// The gauge file a token names: the token without its separator, and ".gau". It may lie in a
// sub-folder of the gauge folder ("LVLD\B767oh!"), but never outside it: nothing when the
// name holds ":" or "/", or a "\"-separated part that is empty or only dots and spaces.
std::optional<std::string> GaugeFileOf(const std::string& token);

}  // namespace qm

#pragma once

#include <string>
#include <string_view>

#include "catalogue/records.h"

namespace qm {

inline constexpr std::string_view kEndOfGaugeList = "-end of list-";

// The gauge tokens of a panel text, gauge00= to gauge100= in any letter case: ordered by
// gauge number, then by place in the text. A token is the value up to and including its
// separator, the first "!" after the "=" or else the first ",". An entry with neither is
// left out. Tokens are joined by CR LF and closed by CR LF "-end of list-"; a panel without
// gauges gives empty text.
std::string BuildGaugeList(std::string_view panelText);

// The entry of a panel.cfg's configuration text (config_text.h), read from `folder`; a byte
// order mark at its start is no part of its first line.
PanelEntry ParsePanelCfg(std::string_view configText, const std::string& folder);

}  // namespace qm

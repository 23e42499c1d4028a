#pragma once

#include <string_view>

namespace qm::platform {

// The order in which a folder lists its entries, as NTFS keeps them: by the names' upper-cased
// UTF-16 code units (so "Œ" comes after "É", as U+0152 comes after U+00C9, whatever their
// ANSI bytes); names that differ only in letter case by their own code units. The names are
// ANSI. Both back ends list in this order.
bool ListedBefore(std::string_view a, std::string_view b);

}  // namespace qm::platform

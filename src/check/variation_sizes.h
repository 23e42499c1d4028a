#pragma once

#include <cstdint>
#include <vector>

#include "catalogue/records.h"
#include "check/findings.h"

namespace qm {

class FileActions;

// What removing each variation of the catalogue would free, as a removal takes it: the item
// folders and files that no other variation section of its aircraft.cfg names (those the list
// does not show too) and no other aircraft reaches through an alias or a fallback; with the
// last variation of a folder, the whole folder. Gauges aside. One figure for each variation,
// in catalogue order; reads only.
std::vector<std::uint64_t> VariationSizes(const Catalogue& catalogue, const CheckPlaces& places,
                                          FileActions& disk);

}  // namespace qm

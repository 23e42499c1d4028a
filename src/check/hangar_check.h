#pragma once

#include <vector>

#include "catalogue/records.h"
#include "check/findings.h"

namespace qm {

class FileActions;

// The hangar check: one pass over the loaded catalogue and the disk that finds what is broken
// (missing folders, files, alias targets, fallbacks, gauges), hidden (variations the simulator
// never reads, titles two variations share) or wasted (folders nothing uses, aircraft folders
// with no variation). Nothing is called unused that a variation of any section, an alias or a
// fallback reaches, nor while something that might reach it could not be read: then it is "not
// checked", and the finding says why. Reads only. The findings come grouped by kind, in the
// order of FindingKind, and within a kind in the order the hangar was walked.
std::vector<Finding> CheckHangar(const Catalogue& catalogue, const CheckPlaces& places,
                                 FileActions& disk);

}  // namespace qm

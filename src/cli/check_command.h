#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "app/settings.h"
#include "catalogue/records.h"
#include "check/findings.h"

// quillmoor-cli check: what the hangar check finds, as text for a reader or as JSON for a
// program.
namespace qm::cli {

// What the check's exit status says when it found something (0 when it found nothing).
inline constexpr int kSomethingFound = 4;

// One finding a line, its fields separated by tabs: kind, aircraft folder, the titles
// concerned (quoted, or "-"), the paths concerned ("; " between them), the size it frees (or
// "-"), and why it matters.
void WriteFindingsText(std::ostream& out, const std::vector<Finding>& findings);

// The findings as one JSON document, "findings", every text decoded from ANSI to UTF-8.
void WriteFindingsJson(std::ostream& out, const std::vector<Finding>& findings);

// The aircraft list with sizes: each titled variation's line, a tab, and what removing it
// would free in bytes (`sizes`, in catalogue order).
void WriteSizedList(std::ostream& out, const Catalogue& catalogue,
                    const std::vector<std::uint64_t>& sizes);

// Loads the aircraft list of `settings`, checks the hangar and prints the findings; the exit
// status: 0 when nothing was found, kSomethingFound when something was.
int CheckHangarCommand(const Settings& settings, bool json, std::ostream& out);

}  // namespace qm::cli

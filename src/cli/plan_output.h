#pragma once

#include <ostream>
#include <vector>

#include "app/commands.h"

// The dry run of a removal: its plan, as text for a reader or as JSON for a program.
namespace qm::cli {

// Each removal of the run as it will be carried out, one after another: one line a file or
// folder that would go, with its size; one a thing that stays, with why; the gauges that go
// only with --gauges (`withGauges`) said as such; the total of each, and of the run.
void WritePlansText(std::ostream& out, const std::vector<RemovalPlan>& plans, bool withGauges);

// The run's plans as one JSON document, every text decoded from ANSI to UTF-8: "removals", one
// object each, and the run's totals.
void WritePlansJson(std::ostream& out, const std::vector<RemovalPlan>& plans, bool withGauges);

}  // namespace qm::cli

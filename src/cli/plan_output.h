#pragma once

#include <ostream>

#include "app/commands.h"

// The dry run of a removal: its plan, as text for a reader or as JSON for a program.
namespace qm::cli {

// One line a file or folder that would go, with its size; one a thing that stays, with why;
// the gauges that go only with --gauges (`withGauges`) said as such; and the total.
void WritePlanText(std::ostream& out, const RemovalPlan& plan, bool withGauges);

// The plan as one JSON document, every text decoded from ANSI to UTF-8.
void WritePlanJson(std::ostream& out, const RemovalPlan& plan, bool withGauges);

}  // namespace qm::cli

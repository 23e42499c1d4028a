#pragma once

#include <atomic>
#include <cstddef>
#include <optional>

#include "app/answers.h"
#include "app/settings.h"
#include "catalogue/records.h"
#include "removal/outcomes.h"
#include "removal/removal_plan.h"

// The program's commands on the aircraft, as the windows and the command line offer them.
// Each works through the window interface: its progress window and its messages; the front
// ends hand them what the user chose and answered.
namespace qm {

class WindowInterface;

// The load: fills the catalogue and the aircraft list from the simulator's Aircraft folder.
void LoadAircraftList(const Settings& settings, Catalogue& catalogue, WindowInterface& windows);

// The variation a line of the aircraft list shows: the list holds a line for each variation
// with a title, in catalogue order. Nothing for a line the list does not hold (-1: none).
std::optional<std::size_t> VariationOfListLine(const Catalogue& catalogue, int line);

// The last variation titled exactly `title`, or nothing.
std::optional<std::size_t> LastVariationTitled(const Catalogue& catalogue,
                                               const std::string& title);

struct RemovalOptions {
  Answer confirm = Answer::kAsk;  // "Confirm to delete the selected aircraft's files?"
  Answer gauges = Answer::kAsk;   // the gauge question, at its stage
  // The window's list shows the catalogue, so it is loaded again after a removal; the
  // command line shows nothing after it.
  bool reloadAfterwards = true;
  // Once this is true, the removal ends after the file under way (the terminal's Ctrl-C).
  const std::atomic<bool>* stopRequested = nullptr;
};

// The removal of `catalogue.aircraft[variation]` planned, changing nothing.
RemovalPlan PlanVariationRemoval(const Settings& settings, const Catalogue& catalogue,
                                 std::size_t variation);

// The remove button: after the user confirms, plans the removal of the variation and carries
// it out, with a backup copy of every file it deletes (Temp_Path in the current directory).
// Nothing happens without a variation.
RemovalOutcome RemoveVariation(const Settings& settings, Catalogue& catalogue,
                               std::optional<std::size_t> variation, WindowInterface& windows,
                               const RemovalOptions& options);

}  // namespace qm

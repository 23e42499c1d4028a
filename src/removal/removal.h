#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "removal/outcomes.h"
#include "removal/removal_plan.h"

namespace qm {

class FileActions;
class WindowInterface;

inline constexpr const char* kRemovalCancelledMessage = "The process was canceled by user.";
inline constexpr const char* kRemovalCompletedMessage = "Remove process completed.";

// Plans the removal of `catalogue.aircraft[variation]`, reading the disk and writing nothing:
// finds its panel, reads its aircraft.cfg, finds the section the list was loaded from and what
// every other section of the file, every other aircraft's alias or texture fallback and every
// other panel still uses, and lists each file and folder that goes (nested ones too) with its
// size.
RemovalPlan PlanRemoval(const Catalogue& catalogue, std::size_t variation,
                        const RemovalFolders& folders, FileActions& disk);

// Plans the removals of `variations`, in that order, as one run carries them out: each on the
// disk as the removals before it will leave it.
std::vector<RemovalPlan> PlanRemovals(const Catalogue& catalogue,
                                      const std::vector<std::size_t>& variations,
                                      const RemovalFolders& folders, FileActions& disk,
                                      ItemFolderListing listing = ItemFolderListing::kStampedAgain);

struct RemovalResult {
  RemovalOutcome outcome = RemovalOutcome::kStopped;
  bool listOutdated = false;  // the list no longer shows the disk: it is to be loaded again
  std::string message;        // how it ended, as the end's message box says it
  std::size_t filesMoved = 0;
  std::uint64_t bytesMoved = 0;
};

// Where a removal stands in a run of several: the number-th of `count`. A run shares one
// progress window, whose captions say "(2 of 5)"; its removals leave the window open and their
// messages to the one who runs them, who shows one message at the end.
struct RemovalRun {
  std::size_t number = 1;
  std::size_t count = 1;

  bool several() const { return count > 1; }
};

// Whether the panel's unshared gauges go too; asked at the gauge stage, and only when the
// plan asks about gauges.
using GaugeAnswer = std::function<bool()>;

// Carries out `plan` in seven stages shown in the progress window: makes the aircraft's backup
// folder, checks that aircraft.cfg is still as planned, takes the section out of it (or, for
// the last variation of the folder, the whole file into the backup folder), gets the gauge
// answer, moves the planned gauges and items into the backup folder, and, for the last
// variation, everything else in the folder too before the folder goes. Every file leaves the
// simulator's folders only into the backup folder. Until aircraft.cfg has changed a failure
// (or a refused plan) stops the removal with a message and nothing changed; after it, a failing
// step is skipped and the end says what was left behind. The backup folder's record says what
// went where, step by step, so that a restore can put it back. When `stopRequested` becomes
// true, the removal ends after the file under way, as if it had stopped there, and says what
// was done.
RemovalResult CarryOutRemoval(const RemovalPlan& plan, const GaugeAnswer& removeGauges,
                              WindowInterface& windows, FileActions& actions,
                              const std::atomic<bool>* stopRequested = nullptr,
                              RemovalRun run = {});

}  // namespace qm

#pragma once

#include <atomic>
#include <iosfwd>

#include "app/settings.h"
#include "catalogue/records.h"

// The program's commands on the aircraft, as the windows and the command line offer them.
// Each works through the window interface: its progress window, its questions and its
// messages; the front ends only show them.
namespace qm {

class WindowInterface;

// The load: fills the catalogue and the aircraft list from the simulator's Aircraft folder.
void LoadAircraftList(Settings& settings, Catalogue& catalogue, WindowInterface& windows);

enum class RemovalOutcome {
  kNothingSelected,  // no line of the aircraft list was selected: nothing happened
  kCancelled,        // the user did not confirm
  kStopped,          // refused or stopped before anything in the simulator's folders changed
  kCompleted,        // removed, every file into the backup folder
  kIncomplete,       // some of it is still in place (the message says what)
  kInterrupted,      // stopped when asked to (Ctrl-C), after the file under way
};

struct RemovalOptions {
  // A dry run prints each operation here instead of carrying it out.
  std::ostream* dryRunLog = nullptr;
  // The window's list shows the catalogue, so it is loaded again after a removal; the
  // command line shows nothing after it.
  bool reloadAfterwards = true;
  // Once this is true, the removal ends after the file under way (the terminal's Ctrl-C).
  const std::atomic<bool>* stopRequested = nullptr;
};

// The remove button: removes the variation of the selected line of the aircraft list, with a
// backup copy of every file it deletes (Temp_Path in the current directory).
RemovalOutcome RemoveSelectedVariation(const Settings& settings, Catalogue& catalogue,
                                       WindowInterface& windows, const RemovalOptions& options);

}  // namespace qm

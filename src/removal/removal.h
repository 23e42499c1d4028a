#pragma once

#include <atomic>
#include <string>

#include "catalogue/records.h"
#include "view/questions.h"

namespace qm {

class FileActions;
class WindowInterface;

inline constexpr const char* kRemovalCancelledMessage = "The process was canceled by user.";
inline constexpr const char* kRemovalCompletedMessage = "Remove process completed.";

// Where a removal works: the simulator's aircraft and gauge folders (as the settings hold
// them) and the backup folder, Temp_Path in the current directory.
struct RemovalFolders {
  std::string aircraftPath;
  std::string gaugesPath;
  std::string backupFolder;
};

enum class RemovalEnd {
  kNothingSelected,  // no line of the aircraft list was selected: nothing happened
  kCancelled,        // the user did not confirm
  kStopped,          // refused or stopped before anything in the simulator's folders changed
  kCompleted,        // everything the removal decided to take went into the backup folder
  kIncomplete,       // some of it is still in place (said in the message); the rest went
  kInterrupted,      // a stop was asked for (Ctrl-C): it ended after the step under way
};

enum class AfterRemoval {
  kReloadCatalogue,  // the window's list shows the catalogue: load both again
  kKeepCatalogue,    // nothing shows it any more (the command line)
};

// The remove button: after the user confirms, removes the variation whose title the selected
// line of the aircraft list holds (the last entry of that title), in seven stages shown in
// the progress window: finds its panel, makes its backup folder, reads its aircraft.cfg,
// finds what other variations of its folder share and takes its section out of aircraft.cfg
// (or, for the last variation of the folder, the whole file), offers to remove its panel's
// unshared gauges, moves its items into the backup folder, and, when it was the last
// variation of its folder, everything else in the folder too before the folder goes. Every
// file leaves the simulator's folders only into the backup folder. Until aircraft.cfg has
// changed a failure stops the removal with a message and nothing changed; after it, a failing
// step is skipped and the end says what was left behind. The catalogue is loaded again at
// the end when `after` asks for it. The backup folder's record says what went where, step by
// step, so that a restore can put it back. When `stopRequested` becomes true, the removal
// ends after the file under way, as if it had stopped there, and says what was done.
RemovalEnd RemoveSelectedAircraft(Catalogue& catalogue, const RemovalFolders& folders,
                                  AfterRemoval after, WindowInterface& windows,
                                  FileActions& actions,
                                  const std::atomic<bool>* stopRequested = nullptr);

}  // namespace qm

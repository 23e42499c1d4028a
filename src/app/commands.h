#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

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

// The load: fills the catalogue and the aircraft list from the simulator's Aircraft folder
// (none without one).
// Once `stop` is true it ends with both empty, and gives false.
bool LoadAircraftList(const Settings& settings, Catalogue& catalogue, WindowInterface& windows,
                      const std::atomic<bool>* stop = nullptr);

// The aircraft list's one line after a load that was stopped.
inline constexpr const char* kLoadStoppedLine =
    "(The list was not loaded: the load was stopped. F5 loads it again.)";

// After a removal or a restore: the aircraft folders it touched are read again, and the
// catalogue and the list change in place. A folder outside the places the load walked, or a
// catalogue with no aircraft (never loaded, or its load stopped), takes a whole load.
void ReloadAircraftFolders(const Settings& settings, Catalogue& catalogue,
                           const std::vector<std::string>& folders, WindowInterface& windows);

// What a load passed over (names the system cannot hold), for a message; empty text for none.
std::string PassedOverText(const UnnamableEntries& passed);
// The files a load found but could not read, for a message; empty text for none.
std::string UnreadableFilesText(const std::vector<std::string>& files);
// The places of aircraft the simulator's configuration names that the load could not read
// (Catalogue::placesNotRead), for a message; empty text for none.
std::string PlacesNotReadText(const std::vector<std::string>& places);

// The variations the lines of the aircraft list show, in list order: the list holds a line
// for each variation with a title, in catalogue order. A line it does not hold gives none.
std::vector<std::size_t> VariationsOfListLines(const Catalogue& catalogue,
                                               const std::vector<int>& lines);

struct RemovalOptions {
  Answer confirm = Answer::kAsk;  // "Confirm to delete the selected aircraft's files?"
  Answer gauges = Answer::kAsk;   // the gauge question, at its stage
  // What gave an answer beforehand, said with the question it answers (the command line's
  // flags); a question given no such text is passed over in silence.
  std::string confirmGivenBy;  // said with the warning about a backup folder held in memory
  std::string gaugesGivenBy;
  // The window's list shows the catalogue, so the aircraft folders a removal touched are read
  // again after it; the command line shows nothing after it.
  bool reloadAfterwards = true;
  // Once this is true, the removal ends after the file under way (the terminal's Ctrl-C).
  const std::atomic<bool>* stopRequested = nullptr;
};

// The removals of `variations` planned as one run carries them out, changing nothing.
std::vector<RemovalPlan> PlanVariationRemovals(
    const Settings& settings, const Catalogue& catalogue,
    const std::vector<std::size_t>& variations,
    ItemFolderListing listing = ItemFolderListing::kStampedAgain);

// The question that confirms the removal of these variations: the designed one for one; for
// several, their count, their titles, and what their `plans` take in all (files and size, the
// gauges apart, and how many cannot be removed).
std::string RemovalQuestion(const Catalogue& catalogue, const std::vector<std::size_t>& variations,
                            const std::vector<RemovalPlan>& plans);

// The remove button: after the user confirms, each variation is planned and carried out in
// turn, with a backup folder of its own holding a copy of every file it deletes (Temp_Path in
// the current directory). Several share one gauge answer, one progress window and one message
// at the end; a removal that does not complete, or a stop asked for, ends the run after it.
// Nothing happens without a variation, nor while another Quillmoor changes the backup folder
// (the message says so; the outcome is kStopped). The outcome is the last removal's, but a run
// that removed some and then stopped before changing anything more is incomplete, not stopped.
RemovalOutcome RemoveVariations(const Settings& settings, Catalogue& catalogue,
                                const std::vector<std::size_t>& variations,
                                WindowInterface& windows, const RemovalOptions& options);

}  // namespace qm

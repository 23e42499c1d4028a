#include "app/commands.h"

#include <algorithm>

#include "app/backup_folder_lock.h"
#include "app/plan_summary.h"
#include "app/run_progress.h"
#include "catalogue/aircraft_places.h"
#include "catalogue/catalogue_loading.h"
#include "catalogue/folder_refresh.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "platform/safe_writes.h"
#include "platform/user_folders.h"
#include "removal/disk_actions.h"
#include "removal/removal.h"
#include "view/questions.h"
#include "view/window_interface.h"

namespace qm {
namespace {

constexpr std::size_t kTitlesShown = 10;

bool OnVolatileFileSystem(const std::string& folder) {
  try {
    return platform::IsOnVolatileFileSystem(folder);
  } catch (const platform::FsError&) {
    return false;  // no drive: the removal says so when it makes the folder
  }
}

std::string VolatileBackupQuestion(const std::string& backupFolder) {
  return "The backup folder \"" + backupFolder +
         "\" lies on a file system held in memory: a restart of the computer loses it, and with "
         "it every file the removal takes. Start Quillmoor in a folder on a disk to keep the "
         "copies. Remove all the same?";
}

RemovalFolders FoldersOf(const Settings& settings, const Catalogue& catalogue) {
  RemovalFolders folders{settings.aircraftPath, settings.gaugesPath, settings.backupFolder};
  for (const AircraftPlace& place : catalogue.places) {
    if (!place.label.empty()) folders.morePlaces.push_back(place);
  }
  folders.gaugeSearch = GaugeSearchOf(SimulatorOfVersion(settings.fsVersion));
  return folders;
}

// The titles of `variations` at `places`, a few of them and how many more.
std::string TitlesAt(const Catalogue& catalogue, const std::vector<std::size_t>& variations,
                     const std::vector<std::size_t>& places) {
  std::string text;
  for (std::size_t i = 0; i < places.size() && i < kTitlesShown; ++i)
    text += "\n" + catalogue.aircraft[variations[places[i]]].title;
  if (places.size() > kTitlesShown)
    text += "\n... and " + std::to_string(places.size() - kTitlesShown) + " more";
  return text;
}

// The one message at the end of a run: how many went, what ended the run and why, what did
// not get its turn, and how much went into the backup folder. A long run's lists are cut short,
// and its count is said again at the end, where a terminal leaves it in view.
std::string RunMessage(const Catalogue& catalogue, const std::vector<std::size_t>& variations,
                       const std::vector<RemovalResult>& results) {
  std::vector<std::size_t> removed;
  std::vector<std::size_t> notReached;
  PlannedAmount went;
  std::string why;
  for (std::size_t i = 0; i < variations.size(); ++i) {
    if (i >= results.size()) {
      notReached.push_back(i);
      continue;
    }
    went += {results[i].filesMoved, results[i].bytesMoved};
    if (results[i].outcome == RemovalOutcome::kCompleted) {
      removed.push_back(i);
    } else {
      why += "\n\n\"" + catalogue.aircraft[variations[i]].title + "\": " + results[i].message;
    }
  }
  const std::string count = std::to_string(removed.size()) + " of " +
                            std::to_string(variations.size()) + " aircraft removed";
  const std::string wentText = AmountText(went) + ", went into the backup folder.";
  if (removed.size() == variations.size())
    return std::string(kRemovalCompletedMessage) + " " + count + ".\n\n" + wentText;
  std::string message = count + "." + why;
  if (!removed.empty()) {
    message += "\n\nRemoved, each into a backup folder of its own:" +
               TitlesAt(catalogue, variations, removed);
  }
  if (!notReached.empty())
    message +=
        "\n\nThe run ended there; not removed:" + TitlesAt(catalogue, variations, notReached);
  return message + "\n\n" + count + "; " + wentText;
}

// The last removal's outcome; but when it stopped before it changed anything while removals
// before it did change the simulator's folders, the run as a whole is incomplete.
RemovalOutcome RunOutcome(const std::vector<RemovalResult>& results) {
  const RemovalOutcome last = results.back().outcome;
  const bool earlierWent = std::any_of(
      results.begin(), results.end() - 1,
      [](const RemovalResult& result) { return result.outcome == RemovalOutcome::kCompleted; });
  return last == RemovalOutcome::kStopped && earlierWent ? RemovalOutcome::kIncomplete : last;
}

// `folder` as a load of `root` spells it (the root as given, the rest as on disk), when it lies
// below `root` by components that climb nowhere; empty text otherwise. A record names the
// folder as it was spelled once, and a restore may read it from a record changed since.
std::string AsTheWalkSpellsIt(const std::string& folder, const std::string& root) {
  if (root.empty() || folder.size() <= root.size() + 1 || !folder.starts_with(root) ||
      folder[root.size()] != '\\')
    return "";
  const std::string rest = folder.substr(root.size() + 1);
  for (std::size_t start = 0;;) {
    const std::size_t end = rest.find_first_of("\\/", start);
    const std::string part = rest.substr(start, end == std::string::npos ? end : end - start);
    if (part.empty() || part == "." || part == ".." || part.find(':') != std::string::npos)
      return "";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const std::optional<std::string> folderOnDisk = platform::SpelledOnDisk(folder);
  const std::optional<std::string> rootOnDisk = platform::SpelledOnDisk(root);
  if (!folderOnDisk || !rootOnDisk || folderOnDisk->size() != rootOnDisk->size() + 1 + rest.size())
    return folder;  // gone: the catalogue spells it as the removal did
  return root + folderOnDisk->substr(rootOnDisk->size());
}

}  // namespace

std::vector<std::size_t> VariationsOfListLines(const Catalogue& catalogue,
                                               const std::vector<int>& lines) {
  std::vector<std::size_t> listed;  // the variation of each line
  for (std::size_t i = 0; i < catalogue.aircraft.size(); ++i) {
    if (!catalogue.aircraft[i].title.empty()) listed.push_back(i);
  }
  std::vector<std::size_t> variations;
  for (const int line : lines) {
    if (line >= 0 && static_cast<std::size_t>(line) < listed.size())
      variations.push_back(listed[static_cast<std::size_t>(line)]);
  }
  return variations;
}

std::string PassedOverText(const UnnamableEntries& passed) {
  if (passed.count() == 0) return "";
  return "Passed over " + std::to_string(passed.count()) +
         (passed.count() == 1 ? " entry" : " entries") + ": " + platform::WhyANameIsPassedOver() +
         "; the first is in \"" + passed.firstFolder() + "\".";
}

std::string UnreadableFilesText(const std::vector<std::string>& files) {
  if (files.empty()) return "";
  // A folder is said as "PATH\\: why".
  const auto folders = static_cast<std::size_t>(std::count_if(
      files.begin(), files.end(),
      [](const std::string& file) { return file.find("\\: ") != std::string::npos; }));
  const std::size_t configurationFiles = files.size() - folders;
  std::string counted;
  if (configurationFiles > 0) {
    counted = std::to_string(configurationFiles) +
              (configurationFiles == 1 ? " configuration file" : " configuration files");
  }
  if (folders > 0) {
    counted += (counted.empty() ? "" : " and ") + std::to_string(folders) +
               (folders == 1 ? " folder" : " folders");
  }
  std::string text = counted +
                     " could not be read, so what they hold is not in the list (and no gauge of "
                     "a panel is removed while a panel.cfg" +
                     (folders > 0 ? " or a folder" : "") + " is unread):";
  for (std::size_t i = 0; i < files.size() && i < kTitlesShown; ++i) text += "\n" + files[i];
  if (files.size() > kTitlesShown)
    text += "\n... and " + std::to_string(files.size() - kTitlesShown) + " more";
  return text;
}

std::string PlacesNotReadText(const std::vector<std::string>& places) {
  if (places.empty()) return "";
  std::string text =
      "The simulator's configuration names places of aircraft that could not be read, so what "
      "they hold is not in the list:";
  for (std::size_t i = 0; i < places.size() && i < kTitlesShown; ++i) text += "\n" + places[i];
  if (places.size() > kTitlesShown)
    text += "\n... and " + std::to_string(places.size() - kTitlesShown) + " more";
  return text;
}

bool LoadAircraftList(const Settings& settings, Catalogue& catalogue, WindowInterface& windows,
                      const std::atomic<bool>* stop) {
  // Without an Aircraft folder DeriveSimFolders leaves the simulator folder itself, with a
  // backslash: the list is empty then, as the start says, not every aircraft.cfg below it.
  const Simulator simulator = SimulatorOfVersion(settings.fsVersion);
  if (!KeepsSimObjects(simulator)) {
    const bool noAircraftFolder = settings.aircraftPath.ends_with('\\');
    return LoadCatalogue(catalogue, noAircraftFolder ? "" : settings.aircraftPath, windows, stop);
  }
  // The places are found again at each load: the simulator's configuration may have changed.
  AircraftPlaces found =
      FindAircraftPlaces(simulator, settings.fsPath, platform::CurrentUserFolders());
  const bool loaded = LoadCatalogue(catalogue, found.places, windows, stop);
  if (loaded) catalogue.placesNotRead = std::move(found.notRead);
  return loaded;
}

void ReloadAircraftFolders(const Settings& settings, Catalogue& catalogue,
                           const std::vector<std::string>& folders, WindowInterface& windows) {
  std::vector<std::string> spelled;  // as the load spells them
  for (const std::string& folder : folders) {
    std::string walked;
    for (const AircraftPlace& place : catalogue.places) {
      walked = AsTheWalkSpellsIt(folder, place.folder);
      if (!walked.empty()) break;
    }
    if (walked.empty()) break;
    spelled.push_back(std::move(walked));
  }
  if (catalogue.aircraft.empty() || folders.empty() || spelled.size() < folders.size()) {
    LoadAircraftList(settings, catalogue, windows);
    return;
  }
  RefreshFolders(catalogue, spelled, windows);
}

std::vector<RemovalPlan> PlanVariationRemovals(const Settings& settings, const Catalogue& catalogue,
                                               const std::vector<std::size_t>& variations,
                                               ItemFolderListing listing) {
  DiskActions disk;
  return PlanRemovals(catalogue, variations, FoldersOf(settings, catalogue), disk, listing);
}

std::string RemovalQuestion(const Catalogue& catalogue, const std::vector<std::size_t>& variations,
                            const std::vector<RemovalPlan>& plans) {
  if (variations.size() == 1) return kConfirmRemovalQuestion;
  std::string question =
      "Confirm to delete the files of these " + std::to_string(variations.size()) + " aircraft?\n";
  for (std::size_t i = 0; i < variations.size() && i < kTitlesShown; ++i)
    question += "\n" + catalogue.aircraft[variations[i]].title;
  if (variations.size() > kTitlesShown)
    question += "\n... and " + std::to_string(variations.size() - kTitlesShown) + " more";
  const PlannedAmount gauges = GaugeAmountGoing(plans);
  const auto refused = static_cast<std::size_t>(std::count_if(
      plans.begin(), plans.end(), [](const RemovalPlan& plan) { return plan.refused(); }));
  question += "\n\nIn all " + AmountText(AmountGoing(plans)) + ", go into the backup folder.";
  if (gauges.files > 0)
    question +=
        "\nWith their panels' gauges, if those are to go too: " + AmountText(gauges) + " more.";
  if (refused > 0)
    question += "\n" + std::to_string(refused) +
                " of them cannot be removed as the disk is now: the run ends at the first of them.";
  return question;
}

RemovalOutcome RemoveVariations(const Settings& settings, Catalogue& catalogue,
                                const std::vector<std::size_t>& variations,
                                WindowInterface& windows, const RemovalOptions& options) {
  if (variations.empty()) return RemovalOutcome::kNothingSelected;
  DiskActions disk;
  std::unique_ptr<platform::FileLock> backupFolderLock;
  std::vector<RemovalPlan> plans;
  // Planned as one: each removal as those before it leave the disk. Each is carried out only
  // once those before it completed, so the disk is as its plan says (which it checks). The
  // backup folder is the run's from its plan on, so that its backup folders stay free.
  const auto lockAndPlan = [&] {
    backupFolderLock = LockBackupFolder(settings.backupFolder, windows, "Nothing was removed.");
    if (backupFolderLock)
      plans = PlanRemovals(catalogue, variations, FoldersOf(settings, catalogue), disk);
    return backupFolderLock != nullptr;
  };
  // Several are asked about with what they take in all: planned before the question, once (a
  // large hangar takes a while to weigh), and carried out as asked about.
  const bool asksWithAmount = variations.size() > 1 && options.confirm == Answer::kAsk;
  if (asksWithAmount && !lockAndPlan()) return RemovalOutcome::kStopped;
  if (!Agrees(options.confirm, RemovalQuestion(catalogue, variations, plans), windows) ||
      (OnVolatileFileSystem(settings.backupFolder) &&
       !Agrees(options.confirm, VolatileBackupQuestion(settings.backupFolder), windows,
               options.confirmGivenBy))) {
    windows.ShowMessage(kRemovalCancelledMessage, MessageStyle::kOkInformation);
    return RemovalOutcome::kCancelled;
  }
  if (!asksWithAmount && !lockAndPlan()) return RemovalOutcome::kStopped;
  RunProgress run(windows, variations.size(), AmountGoing(plans).files);
  WindowInterface& progress = variations.size() > 1 ? run : windows;
  std::optional<bool> gaugesGo;  // one answer for all
  const GaugeAnswer removeGauges = [&] {
    if (!gaugesGo) {
      gaugesGo = Agrees(options.gauges, kGaugeQuestion, windows, options.gaugesGivenBy);
      if (*gaugesGo) run.AddFiles(GaugeAmountGoing(plans).files);
    }
    return *gaugesGo;
  };
  std::vector<RemovalResult> results;
  for (std::size_t i = 0; i < plans.size(); ++i) {
    run.BeginRemoval(i + 1);
    results.push_back(CarryOutRemoval(plans[i], removeGauges, progress, disk, options.stopRequested,
                                      {i + 1, variations.size()}));
    run.EndRemoval(results.back().filesMoved, results.back().bytesMoved);
    if (results.back().outcome != RemovalOutcome::kCompleted) break;
  }
  if (variations.size() > 1) {
    windows.CloseProgress();
    windows.ShowMessage(RunMessage(catalogue, variations, results),
                        results.back().outcome == RemovalOutcome::kCompleted
                            ? MessageStyle::kOkInformation
                            : MessageStyle::kOkExclamation);
  }
  const bool listOutdated = std::any_of(results.begin(), results.end(),
                                        [](const RemovalResult& r) { return r.listOutdated; });
  if (options.reloadAfterwards && listOutdated) {
    // Each removal changes its own aircraft folder only (gauges are in no list).
    std::vector<std::string> touched;
    for (std::size_t i = 0; i < results.size(); ++i)
      touched.push_back(catalogue.aircraft[variations[i]].folder);
    ReloadAircraftFolders(settings, catalogue, touched, windows);
  }
  return RunOutcome(results);
}

}  // namespace qm

#include "check/hangar_check.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "check/aircraft_folder_check.h"
#include "check/folder_size.h"
#include "check/gauge_check.h"
#include "check/hangar_folders.h"
#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "removal/file_actions.h"
#include "removal/reached_folders.h"

namespace qm {
namespace {

using platform::AnsiLower;
using Reference = ReachedFolders::Reference;

// What other aircraft reach is read from the disk as it is now, not as the load listed it: a
// folder is never called unused on the strength of a listing another program changed since.
constexpr ItemFolderListing kListing = ItemFolderListing::kStampedAgain;

std::string ParentOf(const std::string& path) {
  return path.substr(0, path.rfind('\\'));
}

// "PATH: why" or "PATH\: why" as its path and its reason.
std::pair<std::string, std::string> PathAndWhy(const std::string& line) {
  const std::size_t colon = line.find(": ");
  std::string path = line.substr(0, colon);
  if (path.ends_with('\\')) path.pop_back();
  return {path, colon == std::string::npos ? "" : line.substr(colon + 2)};
}

class HangarCheck {
 public:
  HangarCheck(const Catalogue& catalogue, const CheckPlaces& places, FileActions& disk)
      : catalogue_(catalogue), places_(places), disk_(disk) {}

  // The aircraft folders are walked and their aircraft.cfg files read on a thread of their
  // own, while this one reads what other aircraft reach and looks for the panels' gauges: the
  // two halves take about as long.
  std::vector<Finding> Run() {
    HangarWalk walk(places_.aircraftRoots);
    HangarFolders hangar;
    std::vector<AircraftFolderCheck> checked;
    std::exception_ptr walkFailed;
    std::thread walker([&] {
      try {
        hangar = walk.Walk();
        checked.reserve(hangar.aircraft.size());
        for (const AircraftFolderOnDisk& folder : hangar.aircraft)
          checked.push_back(CheckAircraftFolder(folder));
      } catch (...) {
        walkFailed = std::current_exception();
      }
    });
    std::vector<Finding> gauges;
    try {
      for (const std::string& root : places_.aircraftRoots)
        reached_.push_back({root, ReachedFolders(catalogue_, {root}, disk_, kListing)});
      gauges = FindMissingGauges(catalogue_, places_.gaugeFolders, disk_);
      FindDuplicateTitles();
    } catch (...) {
      walker.join();
      throw;
    }
    walker.join();
    if (walkFailed) std::rethrow_exception(walkFailed);

    const std::size_t walked = hangar.aircraft.size();
    AddCatalogueFoldersOutsideTheRoots(hangar);
    for (std::size_t i = walked; i < hangar.aircraft.size(); ++i)
      checked.push_back(CheckAircraftFolder(hangar.aircraft[i]));
    for (const AircraftFolderOnDisk& folder : hangar.aircraft)
      aircraftFolders_.insert(AnsiLower(folder.path));
    Catalogue uncatalogued;
    for (std::size_t i = 0; i < checked.size(); ++i) {
      AircraftFolderCheck& folder = checked[i];
      Take(folder.findings);
      for (std::string& candidate : folder.unnamedItemFolders)
        unusedCandidates_.push_back({std::move(candidate), false, false});
      if (folder.configRead && !folder.hasVariations)
        unusedCandidates_.push_back({hangar.aircraft[i].path, true, true});
      for (AircraftEntry& entry : folder.uncatalogued)
        uncatalogued.aircraft.push_back(std::move(entry));
      for (auto& [panelFolder, title] : folder.panelUsers)
        panelUsers_[panelFolder].push_back(std::move(title));
    }
    for (const std::string& folder : hangar.withoutAircraft)
      unusedCandidates_.push_back({folder, true, false});
    if (!uncatalogued.aircraft.empty()) {
      for (const std::string& root : places_.aircraftRoots)
        reached_.push_back({root, ReachedFolders(uncatalogued, {root}, disk_, kListing)});
    }
    for (Finding& finding : gauges) finding.titles = PanelUsersOf(ParentOf(finding.paths.front()));
    Take(gauges);
    FindMissingReferenceTargets();
    GatherUnread(hangar);
    WeighUnusedCandidates();
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.kind < b.kind; });
    return std::move(findings_);
  }

 private:
  struct Candidate {
    std::string folder;
    bool wholeAircraftFolder;  // an aircraft folder; else an item folder in one
    bool noVariation;          // an aircraft folder whose aircraft.cfg holds no variation
  };

  void Take(std::vector<Finding>& more) {
    for (Finding& finding : more) findings_.push_back(std::move(finding));
  }
  void Take(std::vector<Finding>&& more) { Take(more); }

  // Aircraft the catalogue holds in a folder the roots do not lead to are checked all the same.
  void AddCatalogueFoldersOutsideTheRoots(HangarFolders& hangar) {
    std::unordered_set<std::string> walked;
    for (const AircraftFolderOnDisk& folder : hangar.aircraft)
      walked.insert(AnsiLower(folder.path));
    for (const AircraftEntry& entry : catalogue_.aircraft) {
      if (!walked.insert(AnsiLower(entry.folder)).second) continue;
      try {
        std::optional<AircraftFolderOnDisk> folder = ListAircraftFolder(entry.folder);
        if (folder) hangar.aircraft.push_back(*std::move(folder));
      } catch (const platform::FsError& error) {
        hangar.unlisted.push_back(entry.folder + "\\: " + error.reason());
      }
    }
  }

  // The titles of the variations that use the panel folder.
  std::vector<std::string> PanelUsersOf(const std::string& panelFolder) const {
    const auto users = panelUsers_.find(AnsiLower(panelFolder));
    return users == panelUsers_.end() ? std::vector<std::string>() : users->second;
  }

  bool Reached(const std::string& folder) const {
    return std::any_of(reached_.begin(), reached_.end(),
                       [&](const auto& root) { return root.second.ReachesWithin(folder); });
  }

  // A panel.cfg or sound.cfg alias, or a texture.cfg fallback, to a folder inside the roots
  // that is not there. One that leaves them (the simulator's own Texture folder) is not looked
  // for.
  void FindMissingReferenceTargets() {
    std::set<std::pair<std::string, std::string>> said;  // lower-cased file and value
    for (const auto& [root, reached] : reached_) {
      for (const Reference& reference : reached.references()) {
        if (reference.folder.empty() ||
            !said.emplace(AnsiLower(reference.file), AnsiLower(reference.value)).second)
          continue;
        if (disk_.Exists(reference.folder)) continue;
        const std::string holder = ParentOf(reference.file);  // the panel, sound or texture folder
        Finding& finding = findings_.emplace_back();
        finding.aircraftFolder = ParentOf(holder);
        if (reference.kind == Reference::Kind::kPanelAlias) {
          finding.titles = PanelUsersOf(holder);
        } else {
          finding.titles = reached.TitlesOf(reference);
        }
        if (reference.kind == Reference::Kind::kTextureFallback) {
          finding.kind = FindingKind::kMissingFallback;
          finding.paths = {holder + "\\" + reference.value};
          finding.why = "The texture.cfg \"" + reference.file +
                        "\" falls back to a folder that is not there, so textures looked for "
                        "there are missing.";
        } else {
          const bool panel = reference.kind == Reference::Kind::kPanelAlias;
          finding.kind = FindingKind::kMissingAliasTarget;
          finding.paths = {root + "\\" + reference.value};
          finding.why = "The " + std::string(panel ? "panel.cfg" : "sound.cfg") + " \"" +
                        reference.file +
                        "\" borrows through alias= a folder that is not there, "
                        "so the aircraft using it have no " +
                        (panel ? "panel." : "sound.");
        }
      }
    }
  }

  // What could not be read: each said once as not checked. What might reach any folder (a
  // panel.cfg, sound.cfg or texture.cfg, a folder that could not be listed) keeps every folder
  // from being called unused.
  void GatherUnread(const HangarFolders& hangar) {
    std::vector<std::string> lines = catalogue_.unreadable;
    lines.insert(lines.end(), hangar.unlisted.begin(), hangar.unlisted.end());
    for (const auto& [root, reached] : reached_)
      lines.insert(lines.end(), reached.unread().begin(), reached.unread().end());
    std::unordered_set<std::string> said;
    for (const std::string& line : lines) {
      const auto [path, why] = PathAndWhy(line);
      const std::string lowered = AnsiLower(path);
      if (!said.insert(lowered).second) continue;
      // aircraft.cfg that could not be read is said with its folder's findings.
      if (lowered.ends_with("\\aircraft.cfg")) continue;
      const bool isFolder = line.find("\\: ") != std::string::npos;
      const bool isPanel = lowered.ends_with("\\panel.cfg");
      std::string whatDepends = isFolder ? "what it holds was not checked"
                                : isPanel
                                    ? "its gauges and the folder it may borrow were not checked"
                                    : "the folder it may borrow or fall back to was not checked";
      findings_.push_back({FindingKind::kNotChecked,
                           AircraftFolderOf(path),
                           {},
                           {path},
                           std::string(isFolder ? "The folder" : "The file") +
                               " could not be read (" + why + "), so " + whatDepends +
                               ", and no folder is called unused while it might use it."});
      if (unreadForUnused_.empty()) unreadForUnused_ = path + " (" + why + ")";
    }
  }

  // The aircraft folder a path lies in, or else the first level below a root.
  std::string AircraftFolderOf(const std::string& path) const {
    const std::string lowered = AnsiLower(path);
    for (std::size_t end = lowered.rfind('\\'); end != std::string::npos && end > 0;
         end = lowered.rfind('\\', end - 1)) {
      if (aircraftFolders_.contains(lowered.substr(0, end))) return path.substr(0, end);
    }
    for (const std::string& root : places_.aircraftRoots) {
      const std::string inside = AnsiLower(root) + "\\";
      if (!lowered.starts_with(inside)) continue;
      const std::size_t end = path.find('\\', inside.size());
      return path.substr(0, end);
    }
    return ParentOf(path);
  }

  void WeighUnusedCandidates() {
    for (const Candidate& candidate : unusedCandidates_) {
      if (Reached(candidate.folder)) continue;
      Finding finding;
      finding.aircraftFolder =
          candidate.wholeAircraftFolder ? candidate.folder : ParentOf(candidate.folder);
      finding.paths = {candidate.folder};
      if (!unreadForUnused_.empty()) {
        finding.kind = FindingKind::kNotChecked;
        finding.why = "This folder looks unused, but it is not known to be while " +
                      unreadForUnused_ + " could not be read.";
        findings_.push_back(std::move(finding));
        continue;
      }
      finding.kind = candidate.wholeAircraftFolder ? FindingKind::kEmptyAircraftFolder
                                                   : FindingKind::kUnusedFolder;
      finding.why = !candidate.wholeAircraftFolder
                        ? "No variation, alias or texture fallback uses this folder, so the "
                          "simulator never reads it."
                    : candidate.noVariation
                        ? "Its aircraft.cfg holds no variation, so the simulator shows nothing "
                          "of this folder."
                        : "It holds no aircraft.cfg, so the simulator shows nothing of it.";
      finding.bytes = FolderSize(candidate.folder, disk_);
      finding.fixable = true;
      findings_.push_back(std::move(finding));
    }
  }

  // Titles compared without regard to letter case, as a removal by title matches them.
  void FindDuplicateTitles() {
    std::unordered_map<std::string, std::vector<std::size_t>> byTitle;
    std::vector<std::string> order;
    for (std::size_t i = 0; i < catalogue_.aircraft.size(); ++i) {
      const std::string& title = catalogue_.aircraft[i].title;
      if (title.empty()) continue;
      auto [it, first] = byTitle.try_emplace(AnsiLower(title));
      if (first) order.push_back(it->first);
      it->second.push_back(i);
    }
    for (const std::string& lowered : order) {
      const std::vector<std::size_t>& sharing = byTitle.at(lowered);
      if (sharing.size() < 2) continue;
      Finding& finding = findings_.emplace_back();
      finding.kind = FindingKind::kDuplicateTitle;
      finding.aircraftFolder = catalogue_.aircraft[sharing.front()].folder;
      std::set<std::string> saidTitles;
      std::set<std::string> saidFolders;
      for (const std::size_t i : sharing) {
        const AircraftEntry& entry = catalogue_.aircraft[i];
        if (saidTitles.insert(entry.title).second) finding.titles.push_back(entry.title);
        if (saidFolders.insert(AnsiLower(entry.folder)).second)
          finding.paths.push_back(entry.folder + "\\aircraft.cfg");
      }
      finding.why = std::to_string(sharing.size()) +
                    " variations share this title: the simulator shows only one of them, and a "
                    "removal by title may take another.";
    }
  }

  const Catalogue& catalogue_;
  const CheckPlaces& places_;
  FileActions& disk_;
  std::vector<Finding> findings_;
  std::vector<Candidate> unusedCandidates_;
  std::unordered_set<std::string> aircraftFolders_;              // lower-cased
  std::map<std::string, std::vector<std::string>> panelUsers_;   // lower-cased panel folder
  std::vector<std::pair<std::string, ReachedFolders>> reached_;  // by root
  std::string unreadForUnused_;  // the first thing that could not be read, and why
};

}  // namespace

std::vector<Finding> CheckHangar(const Catalogue& catalogue, const CheckPlaces& places,
                                 FileActions& disk) {
  return HangarCheck(catalogue, places, disk).Run();
}

}  // namespace qm

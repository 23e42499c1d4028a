#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <unordered_set>

#include "catalogue/aircraft_cfg.h"
#include "catalogue/aircraft_cfg_sections.h"
#include "catalogue/config_text.h"
#include "catalogue/panel_cfg.h"
#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "platform/windows_path.h"
#include "removal/backups.h"
#include "removal/failure_advice.h"
#include "removal/file_actions.h"
#include "removal/gauge_removal.h"
#include "removal/path_levels.h"
#include "removal/reached_folders.h"
#include "removal/removal.h"
#include "removal/unfinished_files.h"

namespace qm {
namespace {

using platform::AnsiLower;
using platform::FsError;
using platform::ListedEntry;
using platform::ListFilter;
using platform::LookupFilter;
using Kind = PlannedStep::Kind;

constexpr const char* kConfigFileName = "aircraft.cfg";

// A key value names a file or folder of the aircraft folder itself, never one elsewhere.
bool NamesAnEntryOfTheFolder(const std::string& value) {
  return value.find_first_of("\\/:") == std::string::npos;
}

// What Explorer writes into the folders it shows: thumbnails and a folder's settings.
bool IsExplorersFile(const std::string& name) {
  const std::string lowered = AnsiLower(name);
  return lowered == "thumbs.db" || lowered == "desktop.ini";
}

// A file a killed Quillmoor was writing is never recorded or backed up (restore would wait for
// it for ever): the removal deletes it before its folder goes.
bool IsOursUnfinished(const ListedEntry& entry) {
  return !entry.isFolder && !entry.isLink && IsUnfinishedFile(entry.name);
}

std::string ItemFolderName(const std::string& base, const std::string& value) {
  return value.empty() ? base : base + "." + value;
}

// One item of a variation: the key's field, what it names, and who keeps it.
struct Item {
  std::string AircraftEntry::*field;
  const char* name;  // a folder's base name ("model"), or a file's extension (".air")
  bool isFolder;
  std::vector<std::string> keptBy{};
  std::vector<std::string> users{};  // how the reason names each of them
};

// Whether two "PATH: why" lines name one path (a folder's with a backslash, "PATH\\: why", or
// without); no Windows path holds ": ".
bool SameUnreadPath(const std::string& a, const std::string& b) {
  const auto pathOf = [](const std::string& line) {
    std::string_view path = std::string_view(line).substr(0, line.find(": "));
    if (path.ends_with('\\')) path.remove_suffix(1);
    return path;
  };
  return platform::EqualsIgnoringCase(pathOf(a), AnsiLower(std::string(pathOf(b))));
}

std::string JoinedUsers(const std::vector<std::string>& users) {
  std::string text;
  for (std::size_t i = 0; i < users.size(); ++i)
    text += (i == 0 ? "" : i + 1 == users.size() ? " and " : ", ") + users[i];
  return text;
}

// What the removals planned before this one in a run will have done by the time it runs: each
// removal is planned on the disk as they leave it, so that the run's plans are what the run
// does. They share one reading of what other aircraft reach.
struct RunSoFar {
  ItemFolderListing listing = ItemFolderListing::kStampedAgain;
  std::vector<std::size_t> variations;  // the run's, in the order they go
  std::size_t current = 0;              // the one being planned, among them
  // Lower-cased aircraft folder -> the places among them of its variations.
  std::map<std::string, std::vector<std::size_t>> byFolder;
  // What the run takes, and so keeps nothing they reach: its variations, and the panel folders
  // that only they use (lower-cased).
  std::set<std::size_t> goneVariations;
  std::set<std::string> gonePanelFolders;
  // The panels taken by the removals before this one (lower-cased folders): a gauge that only
  // they and this one name goes with this one, the last of them.
  std::set<std::string> panelsTaken;
  // Lower-cased paths that go; a folder that goes with a backslash after it.
  std::set<std::string> gone;
  std::map<std::string, std::string> configBytes;  // lower-cased aircraft.cfg -> its bytes then
  // Lower-cased aircraft.cfg -> the places, among the sections the load read, of those taken.
  std::map<std::string, std::vector<std::size_t>> sectionsTaken;
  std::set<std::string> backupFolders;  // lower-cased
  std::uint64_t bytesCopied = 0;        // into the backup folder
  // What the disk said once in the run of the folders its plans share: the volume and room of
  // each, and whether the backup folder lies within each (as spelled).
  std::map<std::string, std::optional<platform::VolumeRoom>> rooms;
  std::map<std::string, bool> backupFolderWithin;
  std::optional<ReachedFolders> reached;
  // What the load and the reading of what others reach could not read, each path once; made
  // the first time a plan asks.
  std::optional<std::vector<std::string>> unread;
};

// The panel folders that go with `variations`: those no other variation of their aircraft
// folder names.
std::set<std::string> PanelFoldersOnlyTheyUse(const Catalogue& catalogue,
                                              const std::set<std::size_t>& variations) {
  std::unordered_set<std::string> theirFolders;  // as the catalogue spells them
  for (const std::size_t variation : variations)
    theirFolders.insert(catalogue.aircraft[variation].folder);
  std::map<std::string, bool> onlyTheirs;  // lower-cased panel folder -> no one else uses it
  for (std::size_t i = 0; i < catalogue.aircraft.size(); ++i) {
    const AircraftEntry& entry = catalogue.aircraft[i];
    if (!theirFolders.contains(entry.folder)) continue;
    const std::string folder =
        AnsiLower(entry.folder + "\\" + ItemFolderName("panel", entry.panel));
    const bool theirs = variations.contains(i);
    const auto [it, first] = onlyTheirs.emplace(folder, theirs);
    if (!first) it->second = it->second && theirs;
  }
  std::set<std::string> folders;
  for (const auto& [folder, theirs] : onlyTheirs) {
    if (theirs) folders.insert(folder);
  }
  return folders;
}

class Planner {
 public:
  Planner(const Catalogue& catalogue, std::size_t variation, const RemovalFolders& folders,
          FileActions& disk, RunSoFar& run)
      : catalogue_(catalogue), variationIndex_(variation), disk_(disk), run_(run) {
    plan_.folders = folders;
    plan_.variation = catalogue.aircraft.at(variation);
  }

  RemovalPlan Plan() {
    if (FindFolderAndPanel() && CheckBackupFolder() && ReadConfigurationFile() &&
        FindTheSection()) {
      FindWhatOtherSectionsUse();
      KeepWhatOtherAircraftReach();
      PlanGauges();
      PlanItems();
      if (plan_.lastVariation) PlanAircraftFolder();
      CheckRoom();
      if (!plan_.refused()) LeaveForTheNext();
    }
    return std::move(plan_);
  }

 private:
  enum ItemIndex {
    kSim,
    kModel,
    kPanel,
    kSound,
    kTexture,
    kChecklist,
    kKbChecklists,
    kKbReference
  };

  bool Refuse(RemovalStage stage, const std::string& why, bool listOutdated = false) {
    plan_.refusal = why;
    plan_.refusedAt = stage;
    plan_.listOutdated = listOutdated;
    return false;
  }

  const std::string& Folder() const { return plan_.variation.folder; }
  const std::string& ValueOf(const Item& item) const { return plan_.variation.*item.field; }
  bool Goes(const Item& item) const { return item.keptBy.empty(); }

  // The variation's panel is the last one in its own panel folder, so neither another
  // aircraft's panel nor the panel of a variation that stays is taken. The backup folder is
  // named after the aircraft folder relative to the Aircraft folder, spelled as on disk.
  bool FindFolderAndPanel() {
    const RemovalFolders& folders = plan_.folders;
    // The place it is in names its backup folder too, so that aircraft folders of one name in
    // two places never share one.
    plan_.aircraftPlace = folders.aircraftPath;
    std::string placeLabel;
    for (const AircraftPlace& place : folders.morePlaces) {
      if (Folder().starts_with(place.folder + "\\")) {
        plan_.aircraftPlace = place.folder;
        placeLabel = " (" + place.label + ")";
      }
    }
    const std::string withSeparator = plan_.aircraftPlace + "\\";
    if (Folder().size() <= withSeparator.size() || !Folder().starts_with(withSeparator)) {
      return Refuse(RemovalStage::kGathering,
                    "The aircraft.cfg of the selected aircraft lies in \"" + Folder() +
                        "\", which is not a folder of its own inside \"" + folders.aircraftPath +
                        "\". Removing it would empty more than the aircraft's folder, so nothing "
                        "was removed.");
    }
    const std::string inPlace = Folder().substr(withSeparator.size());
    plan_.backupName = inPlace + placeLabel;
    plan_.backupFolder = folders.backupFolder + "\\" + plan_.backupName;
    const std::string linked =
        LinkOnTheWay(plan_.aircraftPlace, inPlace + "\\" + kConfigFileName, disk_);
    if (!linked.empty()) {
      return Refuse(RemovalStage::kGathering,
                    "The folder \"" + linked +
                        "\" is a link to a folder elsewhere; the removal does not work through "
                        "links, so nothing was removed.");
    }
    const std::string panelFolder =
        AnsiLower(Folder() + "\\" + ItemFolderName("panel", plan_.variation.panel));
    for (const PanelEntry& panel : catalogue_.panels) {
      if (AnsiLower(panel.folder) == panelFolder) plan_.panel = panel;
    }
    return true;
  }

  // The backup folder must lie outside what the removal deletes. Each removal has a backup
  // folder of its own, never an earlier one's nor inside one: the first from an aircraft
  // folder is named after it, a later one, while earlier backups are there, "name (2)",
  // "name (3)", ...
  bool CheckBackupFolder() {
    const RemovalFolders& folders = plan_.folders;
    for (const std::string& tree :
         {folders.aircraftPath, plan_.aircraftPlace, folders.gaugesPath, Folder()}) {
      const auto [within, first] = run_.backupFolderWithin.emplace(tree, false);
      if (first)
        within->second = platform::IsWithinFolder(folders.backupFolder, tree) ||
                         disk_.LiesWithin(folders.backupFolder, tree);
      if (within->second) {
        return Refuse(RemovalStage::kMakingFolders,
                      "The backup folder \"" + folders.backupFolder + "\" lies inside \"" + tree +
                          "\", where the removal deletes. Start Quillmoor in a folder outside "
                          "the simulator's Aircraft and Gauges folders. Nothing was removed.");
      }
    }
    plan_.backupName =
        FreeBackupName(folders.backupFolder, plan_.backupName, disk_, run_.backupFolders);
    plan_.backupFolder = folders.backupFolder + "\\" + plan_.backupName;
    plan_.backupLevels = FolderLevels(folders.backupFolder, plan_.backupName);
    return true;
  }

  bool ReadConfigurationFile() {
    std::string name = disk_.Lookup(Folder() + "\\" + kConfigFileName, LookupFilter::kPlainFiles);
    if (name.empty()) name = kConfigFileName;
    plan_.configPath = Folder() + "\\" + name;
    plan_.configBackupCopy = plan_.backupFolder + "\\" + name;
    // As a removal before it in the run leaves it.
    if (const auto left = run_.configBytes.find(AnsiLower(plan_.configPath));
        left != run_.configBytes.end()) {
      plan_.configBytes = left->second;
      return true;
    }
    try {
      plan_.configBytes = disk_.ReadFileBytes(plan_.configPath);
      return true;
    } catch (const FsError& error) {
      return Refuse(RemovalStage::kReading, CouldNotMessage(error));
    }
  }

  // The section the list was loaded from, at its place among the file's sections, or else
  // wherever it stands now (an earlier removal of the same run took a section before it).
  bool FindTheSection() {
    sections_ = SectionsOf(plan_.configBytes);
    const auto isTheSection = [&](std::size_t i) {
      return i < sections_.size() && sections_[i].IsListed() &&
             SameSection(sections_[i].TextIn(plan_.configBytes), plan_.variation.sectionText);
    };
    // Sections that removals before it in the run take move it up.
    std::size_t index = plan_.variation.section;
    for (const std::size_t taken : run_.sectionsTaken[AnsiLower(plan_.configPath)])
      index -= taken < plan_.variation.section;
    for (std::size_t i = 0; !isTheSection(index) && i < sections_.size(); ++i) {
      if (isTheSection(i)) index = i;
    }
    if (!isTheSection(index)) {
      return Refuse(RemovalStage::kSearching,
                    "The section of the selected aircraft was not found in \"" + plan_.configPath +
                        "\" as it was when the list was loaded: the file has changed since. "
                        "Nothing was removed; the list is loaded again.",
                    true);
    }
    const CfgSection& section = sections_[index];
    plan_.sectionFrom = section.from;
    plan_.sectionTo = section.to;
    section_ = index;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
      if (i != index && sections_[i].IsVariation()) plan_.lastVariation = false;
    }
    if (!plan_.lastVariation)
      plan_.configAfter = RenumberVariationHeaders(WithoutSection(plan_.configBytes, section));
    return true;
  }

  // Every other variation section of the file keeps what it names, whether the list shows it
  // or not (no title, a header behind blanks), and whatever its title: one with the same
  // title is another variation too.
  void FindWhatOtherSectionsUse() {
    for (std::size_t i = 0; i < sections_.size(); ++i) {
      const CfgSection& section = sections_[i];
      if (i == section_ || !section.IsVariation()) continue;
      AircraftEntry other;
      ReadVariationKeys(ConfigTextOf(section.TextIn(plan_.configBytes)), other);
      const std::string header(section.header);
      const std::string user =
          !other.title.empty()
              ? "the variation \"" + other.title + "\"" +
                    (GoesLaterInTheRun(other.title) ? " (removed later in this run)" : "")
          : section.indented ? "the section " + header + " (its header line starts with a blank)"
                             : "the section " + header + " (it has no title)";
      for (Item& item : items_) {
        if (AnsiLower(other.*item.field) != AnsiLower(ValueOf(item))) continue;
        item.keptBy.push_back(other.title.empty() ? header : other.title);
        item.users.push_back(user);
      }
    }
    for (Item& item : items_) {
      if (Goes(item) || !NamesSomething(item)) continue;
      plan_.kept.push_back({ItemPath(item), "used by " + JoinedUsers(item.users), item.keptBy});
    }
  }

  // Whether a variation of this folder titled `title` is removed later in the run.
  bool GoesLaterInTheRun(const std::string& title) const {
    const auto inFolder = run_.byFolder.find(AnsiLower(Folder()));
    if (inFolder == run_.byFolder.end()) return false;
    return std::any_of(inFolder->second.begin(), inFolder->second.end(), [&](std::size_t at) {
      return at > run_.current && catalogue_.aircraft[run_.variations[at]].title == title;
    });
  }

  // What this plan takes is gone for the run's later removals, and aircraft.cfg is as it
  // leaves it.
  void LeaveForTheNext() {
    const auto noteGone = [&](const std::vector<PlannedStep>& steps) {
      for (const PlannedStep& step : steps) {
        if (step.kind == Kind::kMove) run_.gone.insert(AnsiLower(step.path));
        if (step.kind == Kind::kRemoveFolder) run_.gone.insert(AnsiLower(step.path) + "\\");
      }
    };
    noteGone(plan_.gaugeSteps);
    noteGone(plan_.itemSteps);
    noteGone(plan_.folderSteps);
    const std::string config = AnsiLower(plan_.configPath);
    if (plan_.lastVariation) {
      run_.gone.insert(config);
      run_.configBytes.erase(config);
    } else {
      run_.configBytes[config] = plan_.configAfter;
    }
    run_.sectionsTaken[config].push_back(plan_.variation.section);
    if (Goes(items_[kPanel]) && NamesSomething(items_[kPanel]))
      run_.panelsTaken.insert(AnsiLower(ItemPath(items_[kPanel])));
    run_.backupFolders.insert(AnsiLower(plan_.backupFolder));
  }

  // Whether a removal before this one in the run takes `path`, or a folder it lies in.
  bool GoneBefore(const std::string& path) const {
    if (run_.gone.empty()) return false;
    const std::string lowered = AnsiLower(path);
    if (run_.gone.contains(lowered)) return true;
    for (std::size_t at = lowered.find('\\'); at != std::string::npos;
         at = lowered.find('\\', at + 1)) {
      if (run_.gone.contains(lowered.substr(0, at + 1))) return true;
    }
    return run_.gone.contains(lowered + "\\");
  }

  bool NamesSomething(const Item& item) const {
    return (item.isFolder || !ValueOf(item).empty()) && NamesAnEntryOfTheFolder(ValueOf(item));
  }

  std::vector<std::string> PlacesOfAircraft() const {
    std::vector<std::string> places{plan_.folders.aircraftPath};
    for (const AircraftPlace& place : plan_.folders.morePlaces) places.push_back(place.folder);
    return places;
  }

  std::string ItemPath(const Item& item) const {
    return Folder() + "\\" +
           (item.isFolder ? ItemFolderName(item.name, ValueOf(item)) : ValueOf(item) + item.name);
  }

  // A panel, sound or texture folder that another aircraft reaches through an alias or a
  // texture fallback stays, as a shared item does, and the end says who uses it. A panel that
  // goes with the run reaches nothing, so what only it reaches goes too; one that stays for
  // another aircraft still reaches what it aliases.
  void KeepWhatOtherAircraftReach() {
    for (const ItemIndex index : {kPanel, kSound, kTexture}) {
      Item& item = items_[index];
      if (!Goes(item)) continue;
      const std::string user = KeptForOthers(ItemPath(item));
      if (user.empty()) continue;
      item.keptBy.push_back(user);
      if (index == kPanel) run_.gonePanelFolders.erase(AnsiLower(ItemPath(item)));
    }
  }

  // Who reaches `folder` from elsewhere (kept then, and noted once: the aircraft folder's
  // last variation asks again of its item folders), or empty text. While something could not
  // be read, no folder is known to be reached by none.
  std::string KeptForOthers(const std::string& folder) {
    if (!run_.reached) run_.reached.emplace(catalogue_, PlacesOfAircraft(), disk_, run_.listing);
    const std::string user =
        run_.reached->UserOf(folder, {run_.goneVariations, run_.gonePanelFolders});
    if (user.empty()) return KeptForWhatWasNotRead(folder);
    const std::string lowered = AnsiLower(folder);
    const bool noted = std::any_of(plan_.kept.begin(), plan_.kept.end(), [&](const KeptItem& kept) {
      return kept.saidAtTheEnd && platform::EqualsIgnoringCase(kept.path, lowered);
    });
    if (!noted) plan_.kept.push_back({folder, user + " uses it", {user}, true});
    return user;
  }

  // What could not be read (here or by the load) may reach `folder`: it stays, and the end
  // says what could not be read. Empty text when all was read, or the folder is not there.
  std::string KeptForWhatWasNotRead(const std::string& folder) {
    const std::vector<std::string>& unread = Unread();
    if (unread.empty() || !disk_.Exists(folder)) return "";
    if (!keptUnread_.insert(AnsiLower(folder)).second) return "what could not be read";
    std::string line = "\"" + folder + "\": it is not known to be unused while " + unread.front();
    if (unread.size() > 1)
      line += " (and " + std::to_string(unread.size() - 1) + " more could not be read)";
    plan_.leftInPlace.push_back(std::move(line));
    return "what could not be read";
  }

  const std::vector<std::string>& Unread() {
    if (run_.unread) return *run_.unread;
    std::vector<std::string>& unread = run_.unread.emplace(catalogue_.unreadable);
    for (const std::string& more : run_.reached->unread()) {
      if (std::none_of(unread.begin(), unread.end(),
                       [&](const std::string& said) { return SameUnreadPath(said, more); }))
        unread.push_back(more);
    }
    return unread;
  }

  // A token counts as shared when another panel's whole list holds it anywhere, without
  // regard to letter case: the separator is part of it, and a longer token holding it counts.
  void PlanGauges() {
    plan_.asksAboutGauges = Goes(items_[kPanel]) && !plan_.panel.uses_alias;
    if (!plan_.asksAboutGauges) return;
    // A panel that could not be read, or a folder that may hold one, may name any gauge: none
    // is known to be unshared.
    for (const std::string& unread : catalogue_.unreadable) {
      if (AnsiLower(unread).find("panel.cfg:") == std::string::npos &&
          unread.find("\\: ") == std::string::npos)
        continue;
      plan_.gaugesLeftInPlace.push_back("the gauges of \"" + plan_.panel.folder +
                                        "\": no gauge is known to be unshared while " + unread);
      return;
    }
    std::vector<std::pair<std::string, const PanelEntry*>> otherLists;
    for (const PanelEntry& other : catalogue_.panels) {
      if (other.folder != plan_.panel.folder && !other.uses_alias &&
          !run_.panelsTaken.contains(AnsiLower(other.folder)))
        otherLists.emplace_back(AnsiLower(other.gauges), &other);
    }
    const std::string& gaugesPath = plan_.folders.gaugesPath;
    const std::string gaugeBackup = plan_.backupFolder + "\\Gauges";
    std::set<std::string> planned;  // lower-cased gauge files: one named twice goes once
    for (const std::string& token : GaugeTokens(plan_.panel.gauges)) {
      auto file = GaugeFileOf(token);
      if (!file) continue;
      bool isFolder = false;
      if (plan_.folders.gaugeSearch != GaugeSearch::kGauFiles) {
        const auto found = GaugeTheSimulatorFinds(*file);
        if (!found) continue;
        file = found->first;
        isFolder = found->second;
      }
      const std::string gauge = gaugesPath + "\\" + *file;
      const std::string lowered = AnsiLower(token);
      const auto sharer = std::find_if(otherLists.begin(), otherLists.end(), [&](const auto& list) {
        return list.first.find(lowered) != std::string::npos;
      });
      if (sharer != otherLists.end()) {
        const std::string& panel = sharer->second->folder;
        plan_.keptGauges.push_back({gauge, "the panel \"" + panel + "\" names it", {panel}});
        continue;
      }
      if (!planned.insert(AnsiLower(*file)).second || GoneBefore(gauge)) continue;
      // The file as spelled on disk, not as the panel names it: moves take exact names.
      const std::string onDisk =
          disk_.Lookup(gauge, isFolder ? LookupFilter::kFoldersToo : LookupFilter::kPlainFiles);
      if (onDisk.empty()) continue;
      const std::string spelled = file->substr(0, file->rfind('\\') + 1) + onDisk;
      // A gauge in a sub-folder of the gauge folder keeps that sub-folder in the backup; a
      // sub-folder that is a link leads out of the gauge folder, and is not followed.
      const std::string linked = LinkOnTheWay(gaugesPath, spelled, disk_);
      if (!linked.empty()) {
        plan_.gaugesLeftInPlace.push_back("\"" + gauge + "\": the folder \"" + linked +
                                          "\" is a link; it is not followed");
        continue;
      }
      for (const std::string& level : FolderLevels(gaugeBackup, spelled))
        plan_.gaugeSteps.push_back({Kind::kMakeBackupFolder, "", level});
      const std::string path = gaugesPath + "\\" + spelled;
      if (isFolder) {
        PlanGaugeFolder(path, gaugeBackup + "\\" + spelled);
      } else {
        plan_.gaugeSteps.push_back({Kind::kMove, path, gaugeBackup + "\\" + spelled, SizeOf(path)});
      }
    }
  }

  // Where the simulator finds the gauge `gauFile` names ("LVLD\B767oh.gau"): FILE.gau,
  // FILE.cab, a folder FILE of XML gauges (and from FSX on FILE.dll), first in the panel
  // folder, then in the Gauges folder. The one in the Gauges folder, relative to it, and
  // whether it is a folder; nothing when the panel folder has it (it goes with the panel
  // folder) or no place has it.
  std::optional<std::pair<std::string, bool>> GaugeTheSimulatorFinds(const std::string& gauFile) {
    const std::string name = gauFile.substr(0, gauFile.size() - std::string_view(".gau").size());
    const auto formIn = [&](const std::string& folder,
                            bool dlls) -> std::optional<std::pair<std::string, bool>> {
      // As spelled on disk: what stays is said by the name it has.
      const std::string above = name.substr(0, name.rfind('\\') + 1);
      for (const char* extension : {".gau", ".cab", ".dll"}) {
        if (!dlls && std::string_view(extension) == ".dll") continue;
        const std::string found =
            disk_.Lookup(folder + "\\" + name + extension, LookupFilter::kPlainFiles);
        if (!found.empty()) return std::pair{above + found, false};
      }
      const std::string found = disk_.Lookup(folder + "\\" + name, LookupFilter::kFoldersToo);
      if (!found.empty() && (AttributesOf(folder + "\\" + above + found) & platform::kDirectory))
        return std::pair{above + found, true};
      return std::nullopt;
    };
    if (formIn(plan_.panel.folder, false)) return std::nullopt;
    return formIn(plan_.folders.gaugesPath,
                  plan_.folders.gaugeSearch == GaugeSearch::kPanelFolderFirstAndDlls);
  }

  // A folder of XML gauges goes whole: its files, then the folder. One that holds folders of
  // its own is not a gauge the panel names alone, and stays.
  void PlanGaugeFolder(const std::string& folder, const std::string& backupFolder) {
    if (AttributesOf(folder) & platform::kReparsePoint) {
      plan_.gaugesLeftInPlace.push_back("\"" + folder + "\": it is a link; it is not followed");
      return;
    }
    const std::vector<ListedEntry> entries = List(folder, ListFilter::kEverything);
    for (const ListedEntry& entry : entries) {
      if (entry.isFolder && !entry.isLink) {
        plan_.gaugesLeftInPlace.push_back("\"" + folder + "\": it holds the folder " + entry.name);
        return;
      }
    }
    plan_.gaugeSteps.push_back({Kind::kMakeBackupFolder, "", backupFolder});
    for (const ListedEntry& entry : entries) {
      if (IsOursUnfinished(entry)) continue;
      const std::string path = folder + "\\" + entry.name;
      plan_.gaugeSteps.push_back(
          {Kind::kMove, path, backupFolder + "\\" + entry.name, entry.isLink ? 0 : SizeOf(path)});
    }
    plan_.gaugeSteps.push_back({Kind::kRemoveFolder, folder});
  }

  // The variation's items go into the backup folder. The configuration file is never an item,
  // and a file two keys name goes once.
  void PlanItems() {
    movedBefore_.insert(AnsiLower(plan_.configPath));
    for (const ItemIndex index :
         {kSim, kModel, kPanel, kSound, kTexture, kChecklist, kKbChecklists, kKbReference}) {
      const Item& item = items_[index];
      if (!Goes(item) || !NamesSomething(item)) continue;
      if (item.isFolder) {
        PlanItemFolder(item);
      } else {
        PlanItemFile(item);
      }
    }
  }

  void PlanItemFile(const Item& item) {
    const std::string found = disk_.Lookup(ItemPath(item), LookupFilter::kPlainFiles);
    const std::string path = Folder() + "\\" + found;
    if (found.empty() || GoneBefore(path) || !movedBefore_.insert(AnsiLower(path)).second) return;
    plan_.itemSteps.push_back({Kind::kMove, path, plan_.backupFolder + "\\" + found, SizeOf(path)});
  }

  void PlanItemFolder(const Item& item) {
    const std::string name = ItemFolderName(item.name, ValueOf(item));
    const std::string found = disk_.Lookup(Folder() + "\\" + name, LookupFilter::kFoldersToo);
    if (found.empty()) {
      plan_.itemSteps.push_back({Kind::kMakeBackupFolder, "", plan_.backupFolder + "\\" + name});
      return;
    }
    const std::string itemFolder = Folder() + "\\" + found;
    if (GoneBefore(itemFolder)) return;
    const std::string backupFolder = plan_.backupFolder + "\\" + found;
    const unsigned attributes = AttributesOf(itemFolder);
    if (!(attributes & platform::kDirectory)) return;
    movedBefore_.insert(AnsiLower(itemFolder));
    // A linked item folder goes as a link: what it points to belongs to someone else.
    if (attributes & platform::kReparsePoint) {
      plan_.itemSteps.push_back({Kind::kMove, itemFolder, backupFolder});
      return;
    }
    plan_.itemSteps.push_back({Kind::kMakeBackupFolder, "", backupFolder});
    std::vector<ListedEntry> files = List(itemFolder, ListFilter::kNormal);
    std::erase_if(files, IsOursUnfinished);
    // Explorer's own files (hidden and system on Windows) go with their folder, so that it can.
    for (const ListedEntry& entry : List(itemFolder, ListFilter::kEverything)) {
      if (!entry.isFolder && !entry.isLink && IsExplorersFile(entry.name) &&
          std::none_of(files.begin(), files.end(),
                       [&](const ListedEntry& file) { return file.name == entry.name; }))
        files.push_back(entry);
    }
    for (const ListedEntry& file : files) {
      const std::string path = itemFolder + "\\" + file.name;
      movedBefore_.insert(AnsiLower(path));
      plan_.itemSteps.push_back({Kind::kMove, path, backupFolder + "\\" + file.name, SizeOf(path)});
    }
    // What else it holds (sub-folders, hidden or system files) is not an item file: with the
    // last variation it goes with the aircraft folder, else it stays, and the folder with it.
    std::string others;
    for (const ListedEntry& entry : List(itemFolder, ListFilter::kEverything)) {
      if (!movedBefore_.contains(AnsiLower(itemFolder + "\\" + entry.name)) &&
          !IsOursUnfinished(entry))
        others += (others.empty() ? "" : ", ") + entry.name;
    }
    if (others.empty()) {
      plan_.itemSteps.push_back({Kind::kRemoveFolder, itemFolder});
      movedBefore_.insert(AnsiLower(itemFolder) + "\\");  // gone whole
    } else if (!plan_.lastVariation) {
      plan_.leftInPlace.push_back("\"" + itemFolder + "\": it still holds " + others +
                                  ", which the variation does not name");
    }
  }

  // Everything else in the folder goes into the backup folder too, in the same layout, before
  // the folder goes. A folder holding an aircraft.cfg of its own is another aircraft: it stays,
  // and so do the folders above it.
  void PlanAircraftFolder() {
    if (!PlanContents(Folder(), plan_.backupFolder))
      plan_.folderSteps.push_back({Kind::kRemoveFolder, Folder()});
  }

  // True when something stays in `folder`.
  bool PlanContents(const std::string& folder, const std::string& backupFolder) {
    bool kept = false;
    for (const ListedEntry& entry : List(folder, ListFilter::kEverything)) {
      const std::string path = folder + "\\" + entry.name;
      const std::string copy = backupFolder + "\\" + entry.name;
      const std::string lowered = AnsiLower(path);
      if (movedBefore_.contains(lowered + "\\")) continue;  // an item folder that went whole
      if (GoneBefore(path)) continue;                       // taken by a removal before it
      if (IsOursUnfinished(entry)) continue;
      if (!entry.isFolder || entry.isLink) {
        if (!movedBefore_.contains(lowered))
          plan_.folderSteps.push_back({Kind::kMove, path, copy, SizeOf(path)});
      } else if (!KeptForOthers(path).empty()) {
        kept = true;
      } else if (!disk_.Lookup(path + "\\" + kConfigFileName, LookupFilter::kPlainFiles).empty()) {
        plan_.kept.push_back({path, "it holds another aircraft", {}, true});
        kept = true;
      } else {
        plan_.folderSteps.push_back({Kind::kMakeBackupFolder, "", copy});
        if (PlanContents(path, copy)) {
          kept = true;
        } else {
          plan_.folderSteps.push_back({Kind::kRemoveFolder, path});
        }
      }
    }
    return kept;
  }

  // What goes into the backup folder must fit there: a file on the same volume is renamed and
  // takes no room, one on another volume is copied. aircraft.cfg is copied in any case.
  void CheckRoom() {
    const auto backup = RoomOf(plan_.folders.backupFolder);
    const auto aircraft = RoomOf(Folder());
    const auto gauges = RoomOf(plan_.folders.gaugesPath);
    if (!backup || !aircraft) return;  // it cannot be told: the copies say it when they fail
    std::uint64_t needed = plan_.configBytes.size();
    const std::uint64_t before = run_.bytesCopied;  // by the run's removals before it
    const auto copied = [&](const std::vector<PlannedStep>& steps) {
      for (const PlannedStep& step : steps) needed += step.bytes;
    };
    if (aircraft->volume != backup->volume) {
      copied(plan_.itemSteps);
      copied(plan_.folderSteps);
    }
    if (!gauges || gauges->volume != backup->volume) copied(plan_.gaugeSteps);
    run_.bytesCopied += needed;
    if (before + needed <= backup->free) return;
    Refuse(RemovalStage::kMakingFolders,
           "The backup folder \"" + plan_.folders.backupFolder + "\" lies on a disk with " +
               std::to_string(backup->free) + " bytes free, and this removal copies " +
               std::to_string(needed) +
               (before > 0 ? " bytes there after the " + std::to_string(before) +
                                 " that the removals before it in this run copy"
                           : std::string(" bytes there")) +
               ". Free some space there, or start Quillmoor in a folder on a disk "
               "with room. Nothing was removed.");
  }

  std::optional<platform::VolumeRoom> RoomOf(const std::string& folder) {
    const auto [room, first] = run_.rooms.emplace(folder, std::nullopt);
    if (first) room->second = disk_.RoomOf(folder);
    return room->second;
  }

  unsigned AttributesOf(const std::string& path) {
    try {
      return disk_.Attributes(path);
    } catch (const FsError&) {
      return 0;  // gone since it was looked up: nothing to remove
    }
  }

  std::uint64_t SizeOf(const std::string& file) { return disk_.FileSize(file); }

  std::vector<ListedEntry> List(const std::string& folder, ListFilter filter) {
    try {
      return disk_.ListFolder(folder, filter);
    } catch (const FsError& error) {
      plan_.leftInPlace.push_back("\"" + folder + "\": " + error.reason());
      return {};
    }
  }

  const Catalogue& catalogue_;
  std::size_t variationIndex_;
  FileActions& disk_;
  RunSoFar& run_;
  RemovalPlan plan_;
  std::vector<CfgSection> sections_;  // of plan_.configBytes
  std::size_t section_ = 0;           // the variation's, among them
  std::set<std::string> keptUnread_;  // lower-cased folders kept for what could not be read
  // Lower-cased paths that steps before the last stage take; an item folder that goes whole
  // with a backslash after it.
  std::set<std::string> movedBefore_;
  std::array<Item, 8> items_{{{&AircraftEntry::sim, ".air", false},
                              {&AircraftEntry::model, "model", true},
                              {&AircraftEntry::panel, "panel", true},
                              {&AircraftEntry::sound, "sound", true},
                              {&AircraftEntry::texture, "texture", true},
                              {&AircraftEntry::checklist, ".cfg", false},
                              {&AircraftEntry::kb_checklists, ".txt", false},
                              {&AircraftEntry::kb_reference, ".txt", false}}};
};

}  // namespace

RemovalPlan PlanRemoval(const Catalogue& catalogue, std::size_t variation,
                        const RemovalFolders& folders, FileActions& disk) {
  return PlanRemovals(catalogue, {variation}, folders, disk).front();
}

std::vector<RemovalPlan> PlanRemovals(const Catalogue& catalogue,
                                      const std::vector<std::size_t>& variations,
                                      const RemovalFolders& folders, FileActions& disk,
                                      ItemFolderListing listing) {
  RunSoFar run;
  run.listing = listing;
  run.variations = variations;
  for (std::size_t i = 0; i < variations.size(); ++i)
    run.byFolder[AnsiLower(catalogue.aircraft[variations[i]].folder)].push_back(i);
  run.goneVariations.insert(variations.begin(), variations.end());
  run.gonePanelFolders = PanelFoldersOnlyTheyUse(catalogue, run.goneVariations);
  std::vector<RemovalPlan> plans;
  for (; run.current < variations.size(); ++run.current)
    plans.push_back(Planner(catalogue, variations[run.current], folders, disk, run).Plan());
  return plans;
}

}  // namespace qm

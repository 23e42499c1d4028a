#include "removal/removal.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <set>
#include <vector>

#include "catalogue/catalogue_loading.h"
#include "fsops/aircraft_cfg_writer.h"
#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "removal/backups.h"
#include "removal/failure_tolerant_steps.h"
#include "removal/file_actions.h"
#include "removal/gauge_removal.h"
#include "removal/path_levels.h"
#include "removal/reached_folders.h"
#include "removal/removal_record.h"
#include "view/window_interface.h"

namespace qm {
namespace {

using platform::AnsiLower;
using platform::FsError;
using platform::LookupFilter;

constexpr std::size_t kLeftBehindShown = 10;
constexpr const char* kConfigFileName = "aircraft.cfg";

// A key value names a file or folder of the aircraft folder itself, never one elsewhere.
bool NamesAnEntryOfTheFolder(const std::string& value) {
  return value.find_first_of("\\/:") == std::string::npos;
}

// Whether `inner` is `outer` or lies inside it, letter case aside.
bool IsWithin(const std::string& inner, const std::string& outer) {
  const std::string in = AnsiLower(inner);
  const std::string out = AnsiLower(outer);
  return in == out || in.starts_with(out + "\\");
}

bool SaysAnyOf(const std::string& reason, std::initializer_list<const char*> phrases) {
  return std::any_of(phrases.begin(), phrases.end(),
                     [&](const char* phrase) { return reason.find(phrase) != std::string::npos; });
}

// What to do about a failure, by what the host said of it (Linux's words, and Windows' in
// Wine's and Windows' own spelling).
std::string AdviceFor(const FsError& error) {
  const std::string& reason = error.reason();
  if (SaysAnyOf(reason, {"No such file", "not found", "cannot find"}))
    return "check that it is there and load the list again";
  if (SaysAnyOf(reason, {"No space", "quota", "isk full", "not enough space"}))
    return "free some space on the disk and try again";
  if (reason.find("read-only") != std::string::npos ||
      reason.find("Read-only") != std::string::npos)
    return "make it writable and try again";
  if (SaysAnyOf(reason, {"ermission", "not permitted", "ccess denied", "ccess is denied"}))
    return "check that it may be read and its folder written, and try again";
  return "check it and try again";
}

// One item of a variation: the key's field, and whether the item goes with the variation.
struct Item {
  std::string AircraftEntry::*field;
  bool remove = true;
};

class Removal {
 public:
  Removal(Catalogue& catalogue, const RemovalFolders& folders, AfterRemoval after,
          WindowInterface& windows, FileActions& actions, const std::atomic<bool>* stopRequested)
      : catalogue_(catalogue),
        folders_(folders),
        after_(after),
        windows_(windows),
        actions_(actions),
        record_(actions),
        steps_(actions, record_, stopRequested) {}

  RemovalEnd Run() {
    if (windows_.SelectedAircraftIndex() < 0) return RemovalEnd::kNothingSelected;
    if (windows_.ShowMessage(kConfirmRemovalQuestion, MessageStyle::kYesNo) !=
        MessageAnswer::kYes) {
      windows_.ShowMessage(kRemovalCancelledMessage, MessageStyle::kOkInformation);
      return RemovalEnd::kCancelled;
    }
    windows_.ShowProgress();
    windows_.SetProgressMin(0);
    windows_.SetProgressMax(7);
    windows_.SetProgressValue(0);
    windows_.RefreshProgressBar();
    AnnounceStatus(windows_, "Gathering Information");
    if (!FindVariationAndPanel()) return RemovalEnd::kStopped;
    if (steps_.stopped()) return StopAsAsked();

    NextStage("Creating Temp Folders");
    if (!CreateBackupFolders()) return RemovalEnd::kStopped;
    if (steps_.stopped()) return StopAsAsked();

    NextStage("Getting Aircraft's Data");
    if (!ReadConfigurationFile()) return RemovalEnd::kStopped;

    NextStage("Searching Shared Files");
    FindSharedItems();
    if (steps_.stopped()) return StopAsAsked();
    if (!TakeVariationOutOfConfigurationFile()) return RemovalEnd::kStopped;

    NextStage("Deleting Gauges Files");
    if (!steps_.stopped()) {
      RemoveUnsharedGauges(selectedPanel_, catalogue_.panels, !items_[kPanel].remove,
                           folders_.gaugesPath, backup_, windows_, actions_, steps_);
    }

    NextStage("Deleting Aircraft's Files");
    RemoveItems();

    AdvanceProgress(windows_);
    if (lastVariation_) {
      AnnounceStatus(windows_, "Deleting Aircraft's Folder");
      RemoveAircraftFolder();
      AdvanceProgress(windows_);
    }
    windows_.CloseProgress();
    if (steps_.stopped()) {
      record_.Ended(RemovalRecordEnd::kStopped, 0);
      windows_.ShowMessage(StoppedMessage(), MessageStyle::kOkInformation);
      if (after_ == AfterRemoval::kReloadCatalogue) Reload();
      return RemovalEnd::kInterrupted;
    }
    const std::vector<std::string> leftBehind = steps_.LeftBehind();
    const bool complete = leftBehind.empty() && !folderKept_;
    record_.Ended(complete ? RemovalRecordEnd::kCompleted : RemovalRecordEnd::kIncomplete,
                  leftBehind.size());
    windows_.ShowMessage(EndMessage(leftBehind, complete), MessageStyle::kOkInformation);
    if (after_ == AfterRemoval::kReloadCatalogue) Reload();
    return complete ? RemovalEnd::kCompleted : RemovalEnd::kIncomplete;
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

  void NextStage(const char* status) {
    AdvanceProgress(windows_);
    AnnounceStatus(windows_, status);
  }

  // Before anything in the simulator's folders changed: what this removal made in the backup
  // folder goes again (so a retry is not blocked), the progress window closes, the message
  // says why, and the program goes on.
  bool Stop(const std::string& message, bool reload = false) {
    DiscardBackup();
    windows_.CloseProgress();
    windows_.ShowMessage(message, MessageStyle::kOkInformation);
    if (reload) Reload();
    return false;
  }

  // A stop asked for before anything changed.
  RemovalEnd StopAsAsked() {
    Stop("The removal was stopped before it changed anything. Nothing was removed.");
    return RemovalEnd::kInterrupted;
  }

  bool StopAt(const FsError& error, const std::string& what = "") {
    return Stop("Could not " + error.operation() + " \"" + error.path() + "\": " + error.reason() +
                ". " + what + "Nothing was removed; " + AdviceFor(error) + ".");
  }

  void DiscardBackup() {
    record_.Discard();
    try {
      if (!cfgBackup_.empty()) actions_.DiscardBackupCopy(cfgBackup_);
      for (auto folder = madeFolders_.rbegin(); folder != madeFolders_.rend(); ++folder)
        actions_.RemoveFolder(*folder);
    } catch (const FsError&) {
      // What stays is empty folders or a copy: nothing of the simulator's.
    }
  }

  void Reload() {
    std::string aircraftPath = folders_.aircraftPath;
    LoadCatalogue(catalogue_, aircraftPath, windows_);
  }

  // Stage 1. The variation is the last entry of the selected title; its panel is the last one
  // in the variation's own panel folder, so neither another aircraft's panel nor the panel of
  // a variation that stays is taken. The backup folder is named after the aircraft folder
  // relative to the Aircraft folder, spelled as on disk: folders whose names differ only in
  // letter case are different folders on a host that tells them apart.
  bool FindVariationAndPanel() {
    const std::string line = windows_.SelectedAircraftLine();
    for (std::size_t i = 0; i < catalogue_.aircraft.size(); ++i) {
      if (catalogue_.aircraft[i].title == line) selectedIndex_ = i;
    }
    if (selectedIndex_ < catalogue_.aircraft.size())
      selected_ = catalogue_.aircraft[selectedIndex_];
    folder_ = selected_.folder;

    const std::string withSeparator = folders_.aircraftPath + "\\";
    if (folder_.size() <= withSeparator.size() || !folder_.starts_with(withSeparator)) {
      return Stop("The aircraft.cfg of the selected aircraft lies in \"" + folder_ +
                  "\", which is not a folder of its own inside \"" + folders_.aircraftPath +
                  "\". Removing it would empty more than the aircraft's folder, so nothing "
                  "was removed.");
    }
    backupName_ = folder_.substr(withSeparator.size());
    backup_ = folders_.backupFolder + "\\" + backupName_;
    const std::string linked =
        LinkOnTheWay(folders_.aircraftPath, backupName_ + "\\" + kConfigFileName, actions_);
    if (!linked.empty()) {
      return Stop("The folder \"" + linked +
                  "\" is a link to a folder elsewhere; the removal does not work through links, "
                  "so nothing was removed.");
    }

    const std::string panelFolder =
        AnsiLower(folder_ + "\\" + ItemFolderName("panel", selected_.panel));
    for (const PanelEntry& panel : catalogue_.panels) {
      if (AnsiLower(panel.folder) == panelFolder) selectedPanel_ = panel;
    }
    return true;
  }

  // Stage 2, under the strict regime: a failure stops the removal.
  bool CreateBackupFolders() {
    for (const std::string& tree : {folders_.aircraftPath, folders_.gaugesPath, folder_}) {
      if (IsWithin(folders_.backupFolder, tree)) {
        return Stop("The backup folder \"" + folders_.backupFolder + "\" lies inside \"" + tree +
                    "\", where the removal deletes. Start Quillmoor in a folder outside the "
                    "simulator's Aircraft and Gauges folders. Nothing was removed.");
      }
    }
    // The levels above the aircraft's own backup folder (vendor\c172) are made as needed;
    // the aircraft's own must be new, so that an earlier backup is never mixed or replaced.
    for (const std::string& parent : FolderLevels(folders_.backupFolder, backupName_)) {
      if (actions_.Exists(parent)) continue;
      if (!MakeFolderStrictly(parent)) return false;
    }
    if (actions_.Exists(backup_))
      return Stop(
          ExistingBackupMessage(DescribeBackup(folders_.backupFolder, backupName_, actions_)));
    if (!MakeFolderStrictly(backup_) || !MakeFolderStrictly(backup_ + "\\Gauges")) return false;
    try {
      record_.Start({selected_.title, selected_.sectionText, folder_, folders_.aircraftPath,
                     folders_.gaugesPath, backup_, RecordTimeNow()});
      return true;
    } catch (const FsError& error) {
      return StopAt(error);
    }
  }

  bool MakeFolderStrictly(const std::string& folder) {
    try {
      actions_.MakeFolder(folder);
      madeFolders_.push_back(folder);
      return true;
    } catch (const FsError& error) {
      return StopAt(error);
    }
  }

  // Stage 3, under the strict regime: the file's own bytes, to be changed only where the
  // variation's section stands.
  bool ReadConfigurationFile() {
    cfgName_ = actions_.Lookup(folder_ + "\\" + kConfigFileName, LookupFilter::kPlainFiles);
    if (cfgName_.empty()) cfgName_ = kConfigFileName;
    cfgPath_ = folder_ + "\\" + cfgName_;
    try {
      cfgBytes_ = actions_.ReadFileBytes(cfgPath_);
      return true;
    } catch (const FsError& error) {
      return StopAt(error);
    }
  }

  // Stage 4. Every other titled section of the folder is another variation, also one whose
  // title differs only in letter case or not at all: it keeps the aircraft.cfg, the folder
  // and each item it names the same way. The catalogue spells folders as the disk does, so
  // the same folder has the same spelling. A section the list does not show (its header
  // behind blanks, after a byte order mark, repeated, ...) is a variation too: the file and
  // the folder stay for it.
  void FindSharedItems() {
    for (std::size_t i = 0; i < catalogue_.aircraft.size(); ++i) {
      const AircraftEntry& other = catalogue_.aircraft[i];
      if (i == selectedIndex_ || other.folder != folder_) continue;
      if (i < selectedIndex_ && other.sectionText == selected_.sectionText) ++occurrence_;
      if (other.title.empty()) continue;
      lastVariation_ = false;
      for (Item& item : items_) {
        if (AnsiLower(other.*item.field) == AnsiLower(selected_.*item.field)) item.remove = false;
      }
    }
    if (HoldsOtherVariationHeaders(cfgBytes_, 1)) lastVariation_ = false;
    KeepWhatOtherAircraftReach();
  }

  // A panel, sound or texture folder that another aircraft reaches through an alias or a
  // texture fallback stays, as a shared item does, and the end says who uses it.
  void KeepWhatOtherAircraftReach() {
    const std::pair<ItemIndex, const char*> reachable[] = {
        {kPanel, "panel"}, {kSound, "sound"}, {kTexture, "texture"}};
    for (const auto& [index, base] : reachable) {
      Item& item = items_[index];
      if (item.remove &&
          KeptForOthers(folder_ + "\\" + ItemFolderName(base, selected_.*item.field)))
        item.remove = false;
    }
  }

  bool KeptForOthers(const std::string& folder) {
    if (!reached_) reached_.emplace(catalogue_, selectedIndex_, folders_.aircraftPath, actions_);
    const std::string user = reached_->UserOf(folder);
    if (user.empty()) return false;
    if (keptForOthers_.insert(AnsiLower(folder)).second) {
      notes_.push_back("The folder \"" + folder + "\" was kept: " + user + " uses it.");
      actions_.Explain("keep \"" + folder + "\": " + user + " uses it");
    }
    return true;
  }

  // The end of stage 4 and the first change in the simulator's folders, still under the
  // strict regime: the section goes out of aircraft.cfg (or, for the last variation, the
  // whole file into the backup folder). It happens only once the file's copy is complete,
  // and only when the file is still as stage 3 read it; when it cannot happen, nothing of
  // the variation is removed.
  bool TakeVariationOutOfConfigurationFile() {
    const auto section = FindSection(cfgBytes_, selected_.sectionText, occurrence_);
    if (!section) return StopAsChanged();
    const RecordedSection recorded{section->from, section->to};
    const std::string backupCopy = backup_ + "\\" + cfgName_;
    try {
      if (lastVariation_) {
        if (!StillAsRead()) return StopAsChanged();
        record_.ConfigurationFileGoes(cfgPath_, backupCopy, recorded);
        actions_.MoveToBackup(cfgPath_, backupCopy);
        return true;
      }
      record_.SectionGoes(cfgPath_, backupCopy, recorded);
      actions_.CopyToBackup(cfgPath_, backupCopy);
      cfgBackup_ = backupCopy;
      if (!StillAsRead()) return StopAsChanged();
      record_.Replacing(cfgPath_);
      actions_.ReplaceFile(cfgPath_, RenumberVariationHeaders(cfgBytes_.substr(0, section->from) +
                                                              cfgBytes_.substr(section->to)));
      return true;
    } catch (const FsError& error) {
      return StopAt(error, "The file \"" + cfgPath_ + "\" is as it was. ");
    }
  }

  bool StillAsRead() { return actions_.ReadFileBytes(cfgPath_) == cfgBytes_; }

  bool StopAsChanged() {
    return Stop("The section of the selected aircraft was not found in \"" + cfgPath_ +
                    "\" as it was when the list was loaded: the file has changed since. Nothing "
                    "was removed; the list is loaded again.",
                true);
  }

  static std::string ItemFolderName(const std::string& base, const std::string& value) {
    return value.empty() ? base : base + "." + value;
  }

  // Stage 6: the variation's items go into the backup folder. The configuration file is
  // never an item, and a file two keys name goes once.
  static constexpr std::pair<ItemIndex, const char*> kItemFolders[] = {
      {kModel, "model"}, {kPanel, "panel"}, {kSound, "sound"}, {kTexture, "texture"}};
  static constexpr std::pair<ItemIndex, const char*> kItemFiles[] = {
      {kSim, ".air"}, {kChecklist, ".cfg"}, {kKbChecklists, ".txt"}, {kKbReference, ".txt"}};

  void RemoveItems() {
    handledFiles_.insert(AnsiLower(kConfigFileName));
    CountFilesFromHere(CountItemFiles());
    RemoveFile(kSim, ".air");
    RemoveItemFolder(kModel, "model");
    RemoveItemFolder(kPanel, "panel");
    RemoveItemFolder(kSound, "sound");
    RemoveItemFolder(kTexture, "texture");
    RemoveFile(kChecklist, ".cfg");
    RemoveFile(kKbChecklists, ".txt");
    RemoveFile(kKbReference, ".txt");
  }

  // The files stage 6 will move: those of the item folders and the item files, as far as a
  // look at the disk tells now.
  std::size_t CountItemFiles() {
    std::size_t files = 0;
    for (const auto& [index, base] : kItemFolders) {
      const std::string& value = selected_.*items_[index].field;
      if (!items_[index].remove || !NamesAnEntryOfTheFolder(value)) continue;
      const std::string found =
          actions_.Lookup(folder_ + "\\" + ItemFolderName(base, value), LookupFilter::kFoldersToo);
      const std::string itemFolder = folder_ + "\\" + found;
      if (found.empty() || (AttributesOf(itemFolder) & platform::kReparsePoint)) continue;
      files += actions_.ListFolder(itemFolder, platform::ListFilter::kNormal).size();
    }
    for (const auto& [index, extension] : kItemFiles) {
      const std::string& value = selected_.*items_[index].field;
      files += items_[index].remove && !value.empty() ? 1 : 0;
    }
    return files;
  }

  // From here on each file moved is shown as done of `total` (0: not known beforehand).
  void CountFilesFromHere(std::size_t total) {
    const std::size_t movedBefore = steps_.moved();
    const std::uint64_t bytesBefore = steps_.bytesMoved();
    steps_.OnEachMove([this, total, movedBefore, bytesBefore] {
      windows_.ShowFileProgress(steps_.moved() - movedBefore, total,
                                steps_.bytesMoved() - bytesBefore);
    });
  }

  void RemoveFile(ItemIndex index, const char* extension) {
    const std::string& value = selected_.*items_[index].field;
    if (value.empty() || !items_[index].remove || !NamesAnEntryOfTheFolder(value)) return;
    if (!handledFiles_.insert(AnsiLower(value + extension)).second) return;
    const std::string found =
        actions_.Lookup(folder_ + "\\" + value + extension, LookupFilter::kPlainFiles);
    if (!found.empty()) steps_.MoveToBackup(folder_ + "\\" + found, backup_ + "\\" + found);
  }

  void RemoveItemFolder(ItemIndex index, const char* base) {
    const std::string& value = selected_.*items_[index].field;
    if (!items_[index].remove || !NamesAnEntryOfTheFolder(value)) return;
    const std::string name = ItemFolderName(base, value);
    const std::string found = actions_.Lookup(folder_ + "\\" + name, LookupFilter::kFoldersToo);
    if (found.empty()) {
      steps_.MakeFolderOnce(backup_ + "\\" + name);
      return;
    }
    const std::string itemFolder = folder_ + "\\" + found;
    const std::string backupFolder = backup_ + "\\" + found;
    const unsigned attributes = AttributesOf(itemFolder);
    if (!(attributes & platform::kDirectory)) return;
    // A linked item folder goes as a link: what it points to belongs to someone else.
    if (attributes & platform::kReparsePoint) {
      steps_.MoveToBackup(itemFolder, backupFolder);
      return;
    }
    steps_.MakeFolderOnce(backupFolder);
    std::vector<std::string> names;
    for (const platform::ListedEntry& file : List(itemFolder, platform::ListFilter::kNormal))
      names.push_back(file.name);
    steps_.MoveAllToBackup(itemFolder, backupFolder, names);
    steps_.RemoveFolder(itemFolder);
  }

  unsigned AttributesOf(const std::string& path) {
    try {
      return actions_.Attributes(path);
    } catch (const FsError&) {
      return 0;  // gone since it was looked up: nothing to remove
    }
  }

  std::vector<platform::ListedEntry> List(const std::string& folder, platform::ListFilter filter) {
    try {
      return actions_.ListFolder(folder, filter);
    } catch (const FsError& error) {
      steps_.LeaveBehind(folder, error.reason());
      return {};
    }
  }

  // Stage 7: everything stage 6 left in the folder goes into the backup folder too, in the
  // same layout, before the folder goes; not when a file that was there could not be backed
  // up (the folder would hold the only copy). A folder holding an aircraft.cfg of its own is
  // another aircraft: it stays, and so do the folders above it.
  void RemoveAircraftFolder() {
    if (steps_.backupIncomplete()) {
      folderKept_ = true;
      return;
    }
    CountFilesFromHere(0);
    if (!MoveFolderContents(folder_, backup_)) steps_.RemoveFolder(folder_);
  }

  // True when something stays in `folder`.
  bool MoveFolderContents(const std::string& folder, const std::string& backupFolder) {
    bool kept = false;
    for (const platform::ListedEntry& entry : List(folder, platform::ListFilter::kEverything)) {
      const std::string path = folder + "\\" + entry.name;
      const std::string copy = backupFolder + "\\" + entry.name;
      if (!entry.isFolder || entry.isLink) {
        kept |= !steps_.MoveToBackup(path, copy) && actions_.Exists(path);
      } else if (KeptForOthers(path)) {
        kept = true;
      } else if (!actions_.Lookup(path + "\\" + kConfigFileName, LookupFilter::kPlainFiles)
                      .empty()) {
        notes_.push_back("The folder \"" + path + "\" was kept: it holds another aircraft.");
        actions_.Explain("keep \"" + path + "\": it holds another aircraft");
        kept = true;
      } else {
        steps_.MakeFolderOnce(copy);
        if (MoveFolderContents(path, copy)) {
          kept = true;
        } else {
          steps_.RemoveFolder(path);
          kept |= actions_.Exists(path);
        }
      }
    }
    return kept;
  }

  std::string StoppedMessage() const {
    const std::string files = std::to_string(steps_.moved()) + " files";
    const std::string done = lastVariation_
                                 ? "\"" + cfgPath_ + "\" and " + files
                                 : "the section of \"" + selected_.title + "\" went out of \"" +
                                       cfgPath_ + "\", and " + files;
    return "The removal was stopped before its end. Done before the stop: " + done +
           " went into the backup folder \"" + backup_ +
           "\". Restore puts them back (menu Temporaly_Folder, Restore...; or quillmoor-cli "
           "restore \"" +
           selected_.title + "\").";
  }

  std::string EndMessage(const std::vector<std::string>& leftBehind, bool complete) const {
    std::string message = complete ? kRemovalCompletedMessage
                                   : "The removal was incomplete: not everything could be "
                                     "removed. Still in place:";
    for (std::size_t i = 0; i < leftBehind.size() && i < kLeftBehindShown; ++i)
      message += "\n" + leftBehind[i];
    if (leftBehind.size() > kLeftBehindShown)
      message += "\n... and " + std::to_string(leftBehind.size() - kLeftBehindShown) + " more.";
    if (folderKept_) {
      message += "\nThe aircraft folder \"" + folder_ +
                 "\" was kept, because some of its files could not be put into the backup "
                 "folder.";
    }
    for (const std::string& note : notes_) message += "\n\n" + note;
    if (!complete)
      message += "\n\nEvery file that was removed is in the backup folder \"" + backup_ + "\".";
    return message;
  }

  Catalogue& catalogue_;
  const RemovalFolders& folders_;
  AfterRemoval after_;
  WindowInterface& windows_;
  FileActions& actions_;
  RemovalRecord record_;
  FailureTolerantSteps steps_;

  std::size_t selectedIndex_ = static_cast<std::size_t>(-1);
  AircraftEntry selected_;
  PanelEntry selectedPanel_;
  std::string folder_;  // the variation's folder
  std::string backupName_;
  std::string backup_;                    // the aircraft's backup folder
  std::vector<std::string> madeFolders_;  // by stage 2, in the order made
  std::string cfgName_;                   // aircraft.cfg as spelled on disk
  std::string cfgPath_;
  std::string cfgBytes_;        // as stage 3 read it
  std::string cfgBackup_;       // the copy made of it, while the removal may still stop
  std::size_t occurrence_ = 0;  // of the section's text among equal ones of the file
  bool lastVariation_ = true;
  bool folderKept_ = false;
  std::set<std::string> handledFiles_;  // lower-cased names of the files stage 6 took
  std::vector<std::string> notes_;      // what stayed on purpose, and why
  std::optional<ReachedFolders> reached_;
  std::set<std::string> keptForOthers_;  // lower-cased folders other aircraft reach
  std::array<Item, 8> items_{{{&AircraftEntry::sim},
                              {&AircraftEntry::model},
                              {&AircraftEntry::panel},
                              {&AircraftEntry::sound},
                              {&AircraftEntry::texture},
                              {&AircraftEntry::checklist},
                              {&AircraftEntry::kb_checklists},
                              {&AircraftEntry::kb_reference}}};
};

}  // namespace

RemovalEnd RemoveSelectedAircraft(Catalogue& catalogue, const RemovalFolders& folders,
                                  AfterRemoval after, WindowInterface& windows,
                                  FileActions& actions, const std::atomic<bool>* stopRequested) {
  return Removal(catalogue, folders, after, windows, actions, stopRequested).Run();
}

}  // namespace qm

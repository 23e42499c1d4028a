#include "removal/removal.h"

#include <array>

#include "catalogue/aircraft_cfg.h"
#include "catalogue/catalogue_loading.h"
#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "removal/failure_tolerant_steps.h"
#include "removal/file_actions.h"
#include "removal/gauge_removal.h"
#include "view/window_interface.h"

namespace qm {
namespace {

using platform::AnsiLower;

constexpr std::size_t kLeftBehindShown = 10;

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
  if (what.empty()) return text;
  std::string result;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(what, from)) != std::string::npos; from = at + what.size())
    result.append(text, from, at - from).append(with);
  return result.append(text, from);
}

// A key value names a file or folder of the aircraft folder itself, never one elsewhere.
bool NamesAnEntryOfTheFolder(const std::string& value) {
  return value.find_first_of("\\/:") == std::string::npos;
}

// One item of a variation: the key's field, and whether the item goes with the variation.
struct Item {
  std::string AircraftEntry::*field;
  bool remove = true;
};

class Removal {
 public:
  Removal(Catalogue& catalogue, const RemovalFolders& folders, AfterRemoval after,
          WindowInterface& windows, FileActions& actions)
      : catalogue_(catalogue),
        folders_(folders),
        after_(after),
        windows_(windows),
        actions_(actions),
        steps_(actions) {}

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
    if (!FindVariationAndPanel()) return outcome_;

    NextStage("Creating Temp Folders");
    if (!CreateBackupFolders()) return outcome_;

    NextStage("Getting Aircraft's Data");
    if (!ReadConfigurationText()) return outcome_;

    NextStage("Searching Shared Files");
    FindSharedItems();
    if (!FileAsLoaded()) return outcome_;

    NextStage("Deleting Gauges Files");
    RemoveUnsharedGauges(selectedPanel_, catalogue_.panels, !items_[kPanel].remove,
                         folders_.gaugesPath, backup_, windows_, steps_);

    NextStage("Deleting Aircraft's Files");
    RemoveItems();

    AdvanceProgress(windows_);
    if (lastVariation_) {
      AnnounceStatus(windows_, "Deleting Aircraft's Folder");
      RemoveAircraftFolder();
      AdvanceProgress(windows_);
    }
    windows_.CloseProgress();
    windows_.ShowMessage(CompletionMessage(), MessageStyle::kOkInformation);
    if (after_ == AfterRemoval::kReloadCatalogue) Reload();
    return RemovalEnd::kCompleted;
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

  // Before anything is copied or deleted: the progress window closes, the message says why,
  // and the program goes on.
  bool Stop(const std::string& message, bool reload = false) {
    windows_.CloseProgress();
    windows_.ShowMessage(message, MessageStyle::kOkInformation);
    if (reload) Reload();
    outcome_ = RemovalEnd::kStopped;
    return false;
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

    const std::string panelFolder =
        AnsiLower(folder_ + "\\" + ItemFolderName("panel", selected_.panel));
    for (const PanelEntry& panel : catalogue_.panels) {
      if (AnsiLower(panel.folder) == panelFolder) selectedPanel_ = panel;
    }
    return true;
  }

  // Stage 2, under the strict regime: a failure stops the removal.
  bool CreateBackupFolders() {
    // The levels above the aircraft's own backup folder (vendor\c172) are made as needed;
    // the aircraft's own must be new, so that an earlier backup is never mixed or replaced.
    for (std::size_t level = backupName_.find('\\'); level != std::string::npos;
         level = backupName_.find('\\', level + 1)) {
      const std::string parent = folders_.backupFolder + "\\" + backupName_.substr(0, level);
      if (actions_.Exists(parent)) continue;
      if (!MakeFolderStrictly(parent)) return false;
    }
    if (actions_.Exists(backup_)) {
      return Stop("Could not make the backup folder \"" + backup_ +
                  "\": it exists already and holds the copies of an earlier removal from the "
                  "same aircraft folder. Empty the Temporaly Folder first (menu Temporaly_Folder, "
                  "Empty Folder; or quillmoor-cli empty-backup), then remove the aircraft "
                  "again. Nothing was removed.");
    }
    return MakeFolderStrictly(backup_) && MakeFolderStrictly(backup_ + "\\Gauges");
  }

  bool MakeFolderStrictly(const std::string& folder) {
    try {
      actions_.MakeFolder(folder);
      return true;
    } catch (const platform::FsError& error) {
      return Stop(StrictFailure(error));
    }
  }

  static std::string StrictFailure(const platform::FsError& error) {
    return "Could not " + error.operation() + " \"" + error.path() + "\": " + error.reason() +
           ". Nothing was removed; check that the folder can be written and try again.";
  }

  // Stage 3, under the strict regime.
  bool ReadConfigurationText() {
    try {
      cfgText_ = actions_.ReadConfigText(folder_ + "\\aircraft.cfg");
      return true;
    } catch (const platform::FsError& error) {
      return Stop(StrictFailure(error));
    }
  }

  // Stage 4. Every other titled section of the folder is another variation, also one whose
  // title differs only in letter case or not at all: it keeps the aircraft.cfg, the folder
  // and each item it names the same way. The catalogue spells folders as the disk does, so
  // the same folder has the same spelling.
  void FindSharedItems() {
    for (std::size_t i = 0; i < catalogue_.aircraft.size(); ++i) {
      const AircraftEntry& other = catalogue_.aircraft[i];
      if (i == selectedIndex_ || other.title.empty() || other.folder != folder_) continue;
      lastVariation_ = false;
      for (Item& item : items_) {
        if (AnsiLower(other.*item.field) == AnsiLower(selected_.*item.field)) item.remove = false;
      }
    }
  }

  // Still before anything is copied, the text read now must agree with the list. When other
  // variations stay, the section is cut from it: if it is not there (the file changed since the
  // list was loaded, or the section came out empty), its items would go while its section
  // stays. When the variation is the last one, the whole file and folder go: if the file has
  // gained another titled variation since, that one would go too.
  bool FileAsLoaded() {
    const bool asLoaded = lastVariation_
                              ? !HoldsAnotherTitledVariation()
                              : !selected_.sectionText.empty() &&
                                    cfgText_.find(selected_.sectionText) != std::string::npos;
    if (asLoaded) return true;
    return Stop("The section of the selected aircraft was not found in \"" + folder_ +
                    "\\aircraft.cfg\" as it was when the list was loaded: the file has changed "
                    "since. Nothing was removed; the list is loaded again.",
                true);
  }

  bool HoldsAnotherTitledVariation() const {
    for (const AircraftEntry& entry : ParseAircraftCfg(cfgText_, folder_)) {
      if (!entry.title.empty() && entry.sectionText != selected_.sectionText) return true;
    }
    return false;
  }

  static std::string ItemFolderName(const std::string& base, const std::string& value) {
    return value.empty() ? base : base + "." + value;
  }

  // Stage 6.
  void RemoveItems() {
    const std::string cfg = folder_ + "\\aircraft.cfg";
    if (steps_.BackUpAndDelete(cfg, backup_ + "\\aircraft.cfg") && !lastVariation_)
      steps_.WriteAircraftCfg(cfg, ReplaceAll(cfgText_, selected_.sectionText, ""));

    RemoveFile(kSim, ".air");
    RemoveItemFolder(kModel, "model");
    RemoveItemFolder(kPanel, "panel");
    RemoveItemFolder(kSound, "sound");
    RemoveItemFolder(kTexture, "texture");
    RemoveFile(kChecklist, ".cfg");
    RemoveFile(kKbChecklists, ".txt");
    RemoveFile(kKbReference, ".txt");
  }

  void RemoveFile(ItemIndex index, const char* extension) {
    const std::string& value = selected_.*items_[index].field;
    if (value.empty() || !items_[index].remove || !NamesAnEntryOfTheFolder(value)) return;
    const std::string name = value + extension;
    steps_.BackUpAndDelete(folder_ + "\\" + name, backup_ + "\\" + name);
  }

  void RemoveItemFolder(ItemIndex index, const char* base) {
    const std::string& value = selected_.*items_[index].field;
    if (!items_[index].remove || !NamesAnEntryOfTheFolder(value)) return;
    const std::string name = ItemFolderName(base, value);
    const std::string backupFolder = backup_ + "\\" + name;
    steps_.MakeFolderOnce(backupFolder);

    const std::string found =
        actions_.Lookup(folder_ + "\\" + name, platform::LookupFilter::kFoldersToo);
    if (found.empty()) return;
    const std::string itemFolder = folder_ + "\\" + found;
    const unsigned attributes = AttributesOf(itemFolder);
    if (!(attributes & platform::kDirectory)) return;
    // A linked item folder goes as a link: what it points to belongs to someone else.
    if (!(attributes & platform::kReparsePoint)) {
      for (const std::string& file : ListNormalFiles(itemFolder))
        steps_.BackUpAndDelete(itemFolder + "\\" + file, backupFolder + "\\" + file);
    }
    steps_.RemoveFolder(itemFolder);
  }

  unsigned AttributesOf(const std::string& path) {
    try {
      return actions_.Attributes(path);
    } catch (const platform::FsError&) {
      return 0;  // gone since it was looked up: nothing to remove
    }
  }

  std::vector<std::string> ListNormalFiles(const std::string& folder) {
    try {
      return actions_.ListFiles(folder);
    } catch (const platform::FsError&) {
      return {};  // the folder then cannot be removed either, and says so
    }
  }

  // Stage 7: what stage 6 left in the folder goes without a copy, but not when a file that
  // was there could not be backed up: it would be lost.
  void RemoveAircraftFolder() {
    if (steps_.backupIncomplete()) {
      folderKept_ = true;
      return;
    }
    steps_.DeleteFolderTree(folder_);
    steps_.RemoveFolder(folder_);
  }

  std::string CompletionMessage() const {
    std::string message = kRemovalCompletedMessage;
    const std::vector<std::string> leftBehind = steps_.LeftBehind();
    if (leftBehind.empty() && !folderKept_) return message;
    message += "\n\nNot everything could be removed:";
    for (std::size_t i = 0; i < leftBehind.size() && i < kLeftBehindShown; ++i)
      message += "\n" + leftBehind[i];
    if (leftBehind.size() > kLeftBehindShown)
      message += "\n... and " + std::to_string(leftBehind.size() - kLeftBehindShown) + " more.";
    if (folderKept_) {
      message += "\nThe aircraft folder \"" + folder_ +
                 "\" was kept, because some of its files could not be copied into the backup "
                 "folder.";
    }
    return message;
  }

  Catalogue& catalogue_;
  const RemovalFolders& folders_;
  AfterRemoval after_;
  WindowInterface& windows_;
  FileActions& actions_;
  FailureTolerantSteps steps_;
  RemovalEnd outcome_ = RemovalEnd::kStopped;

  std::size_t selectedIndex_ = static_cast<std::size_t>(-1);
  AircraftEntry selected_;
  PanelEntry selectedPanel_;
  std::string folder_;  // the variation's folder
  std::string backupName_;
  std::string backup_;  // the aircraft's backup folder
  std::string cfgText_;
  bool lastVariation_ = true;
  bool folderKept_ = false;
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
                                  FileActions& actions) {
  return Removal(catalogue, folders, after, windows, actions).Run();
}

}  // namespace qm

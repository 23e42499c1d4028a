#include "catalogue/folder_search.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "catalogue/folder_readers.h"
#include "platform/ansi.h"
#include "platform/folder_walk.h"
#include "view/window_interface.h"

namespace qm {
namespace {

// The real folders a walk has entered: an open-addressing table, since a node per folder
// would cost an allocation and a cache miss for every folder of the tree.
class VisitedFolders {
 public:
  // False when the folder was entered before.
  bool Insert(const platform::FolderId& id) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    std::size_t slot = SlotOf(id, slots_.size());
    for (; slots_[slot]; slot = (slot + 1) & (slots_.size() - 1)) {
      if (*slots_[slot] == id) return false;
    }
    slots_[slot] = id;
    ++count_;
    return true;
  }

 private:
  static std::size_t SlotOf(const platform::FolderId& id, std::size_t size) {
    const std::uint64_t mixed =
        (id.first * 0x9E3779B97F4A7C15ull ^ id.second) * 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(mixed >> 17) & (size - 1);
  }

  void Grow() {
    std::vector<std::optional<platform::FolderId>> old(
        std::max<std::size_t>(64, 2 * slots_.size()));
    old.swap(slots_);
    for (const auto& id : old) {
      if (!id) continue;
      std::size_t slot = SlotOf(*id, slots_.size());
      while (slots_[slot]) slot = (slot + 1) & (slots_.size() - 1);
      slots_[slot] = id;
    }
  }

  std::vector<std::optional<platform::FolderId>> slots_;  // a power of two in size
  std::size_t count_ = 0;
};

class Walk {
 public:
  Walk(const std::string& fileName, SearchMode mode, Catalogue& catalogue, WindowInterface& windows,
       PanelsOnTheWalk* panels, const std::atomic<bool>* stop, ReadAhead readAhead)
      : stop_(stop),
        readAhead_(readAhead),
        loweredFileName_(platform::AnsiLower(fileName)),
        mode_(mode),
        catalogue_(catalogue),
        windows_(windows),
        panels_(panels),
        firstAircraft_(catalogue.aircraft.size()) {}

  // False when a stop cut the walk short.
  bool Search(std::string folder) {
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    const bool noteItemFolders =
        mode_ == SearchMode::kReadAircraftCfg && catalogue_.keepsItemFolders;
    FolderReaders readers(folder, loweredFileName_, mode_, panels_ != nullptr, noteItemFolders,
                          stop_, readAhead_);
    Enter(readers, readers.First());
    Finish();
    return !Stopped();
  }

 private:
  bool Stopped() const { return stop_ && stop_->load(); }

  void Enter(FolderReaders& readers, const FolderReaders::FolderRef& folder) {
    FolderContents contents = readers.Take(folder);
    // Links may lead to a folder again, even to one above: each real folder is entered once.
    if (contents.id && !visited_.Insert(*contents.id)) {
      readers.PassOver(folder);
      return;
    }
    windows_.ProcessEvents();
    windows_.ShowSearchProgress(++visits_, found_);
    if (panels_) ++panels_->visitsAfterLast;
    RecordUnnamable(contents.path, contents.unnamable);
    if (!contents.unlisted.empty()) catalogue_.unreadable.push_back(std::move(contents.unlisted));
    if (contents.stamp)
      catalogue_.itemFolders.push_back(
          {contents.path, *contents.stamp, std::move(contents.configFile)});
    for (FolderContents::File& file : contents.files) Take(file);
    for (std::size_t i = 0; i < readers.SubfolderCount(folder) && !Stopped(); ++i)
      Enter(readers, readers.Subfolder(folder, i));
    readers.Left(folder);
  }

  // What a file found holds goes to the catalogue, or for a panel.cfg the walk passes to the
  // record; a file that could not be opened or read, the catalogue says so.
  void Take(FolderContents::File& file) {
    std::optional<std::size_t> panelFolder;
    if (file.wanted) {
      ++found_;
    } else {
      panelFolder = PanelFolderIndex();
    }
    if (!file.unopened.empty()) {
      unopened_.push_back(std::move(file.unopened));
    } else if (!file.unreadable.empty()) {
      catalogue_.unreadable.push_back(std::move(file.unreadable));
    }
    for (AircraftEntry& entry : file.aircraft) catalogue_.aircraft.push_back(std::move(entry));
    if (!file.panel) return;
    if (panelFolder) {
      panels_->folders[*panelFolder].panels.push_back(std::move(*file.panel));
    } else {
      catalogue_.panels.push_back(std::move(*file.panel));
    }
  }

  // Where the panels of the folder being visited go in the record.
  std::size_t PanelFolderIndex() {
    if (panels_->visitsAfterLast > 0 || panels_->folders.empty()) {
      panels_->folders.push_back({panels_->visitsAfterLast, {}});
      panels_->visitsAfterLast = 0;
    }
    return panels_->folders.size() - 1;
  }

  // Once the walk is done: the files it could not open go to the catalogue after those it
  // could not read, and the titles of the aircraft it added to the list.
  void Finish() {
    for (std::string& file : unopened_) catalogue_.unreadable.push_back(std::move(file));
    for (std::size_t i = firstAircraft_; i < catalogue_.aircraft.size(); ++i) {
      const std::string& title = catalogue_.aircraft[i].title;
      if (!title.empty()) windows_.AddAircraftLine(title);
    }
  }

  void RecordUnnamable(std::string_view folder, const std::vector<std::string>& names) {
    if (names.empty()) return;
    catalogue_.unnamable.folders.push_back({std::string(folder), names.front(), names.size()});
  }

  const std::atomic<bool>* stop_;
  ReadAhead readAhead_;
  std::string loweredFileName_;
  SearchMode mode_;
  Catalogue& catalogue_;
  WindowInterface& windows_;
  PanelsOnTheWalk* panels_;
  VisitedFolders visited_;
  std::size_t firstAircraft_;          // the catalogue's first aircraft this walk adds
  std::vector<std::string> unopened_;  // files the walk could not open, "PATH: why"
  std::size_t visits_ = 0;             // folders visited
  std::size_t found_ = 0;              // files of the wanted name found
};

}  // namespace

bool SearchFolder(const std::string& folder, const std::string& fileName, SearchMode mode,
                  Catalogue& catalogue, WindowInterface& windows, PanelsOnTheWalk* panels,
                  const std::atomic<bool>* stop, ReadAhead readAhead) {
  return Walk(fileName, mode, catalogue, windows, panels, stop, readAhead).Search(folder);
}

void ReplayPanelSearch(PanelsOnTheWalk& panels, Catalogue& catalogue, WindowInterface& windows) {
  for (PanelsOnTheWalk::Folder& folder : panels.folders) {
    for (std::size_t visit = 0; visit < folder.visitsUpToIt; ++visit) windows.ProcessEvents();
    for (PanelEntry& panel : folder.panels) catalogue.panels.push_back(std::move(panel));
  }
  for (std::size_t visit = 0; visit < panels.visitsAfterLast; ++visit) windows.ProcessEvents();
}

}  // namespace qm

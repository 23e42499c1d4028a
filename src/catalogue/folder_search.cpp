#include "catalogue/folder_search.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "catalogue/aircraft_cfg.h"
#include "catalogue/config_text.h"
#include "catalogue/panel_cfg.h"
#include "catalogue/reading_thread.h"
#include "platform/ansi.h"
#include "platform/folder_walk.h"
#include "platform/fs_error.h"
#include "platform/text_file.h"
#include "view/window_interface.h"

namespace qm {
namespace {

// Past this depth a walk lets go of its folders' handles, so that a deep tree never holds
// more of them open than this.
constexpr int kDeepestHeldOpen = 128;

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

constexpr std::string_view kPanelFileName = "panel.cfg";

class Walk {
 public:
  Walk(const std::string& fileName, SearchMode mode, Catalogue& catalogue, WindowInterface& windows,
       PanelsOnTheWalk* panels, const std::atomic<bool>* stop)
      : stop_(stop),
        loweredFileName_(platform::AnsiLower(fileName)),
        wantedFiles_{loweredFileName_},
        mode_(mode),
        catalogue_(catalogue),
        windows_(windows),
        panels_(panels),
        firstAircraft_(catalogue.aircraft.size()),
        reader_(catalogue) {
    if (panels_) wantedFiles_.emplace_back(kPanelFileName);
  }

  // False when a stop cut the walk short.
  bool Search(std::string folder) {
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    std::optional<platform::OpenFolder> opened;
    try {
      opened = platform::OpenFolder::Open(folder);
    } catch (const platform::FsError&) {
      // A folder that cannot be opened is visited as an empty one; the walk goes on.
    }
    path_ = folder;
    Enter(opened ? &*opened : nullptr, 0);
    Finish();
    return !Stopped();
  }

 private:
  bool Stopped() const { return stop_ && stop_->load(); }

  // Opens a file or folder; where the process has no handle left, the files waiting for the
  // reading thread are read first, which lets their handles go, and the opening is tried
  // once more. A low limit on open files must not make the walk pass over what it finds.
  template <typename Open>
  auto WithHandleToSpare(Open open) {
    try {
      return open();
    } catch (const platform::OutOfHandles&) {
      reader_.ReadAllAdded();
      return open();
    }
  }

  // Visits the folder path_ names (with a backslash at its end, as it is again on return);
  // `opened` is nothing when it cannot be listed.
  void Enter(platform::OpenFolder* opened, int depth) {
    platform::FolderListing listing;
    if (opened) {
      // Links may lead to a folder again, even to one above: each real folder is entered once.
      if (!visited_.Insert(opened->id())) return;
      try {
        listing = opened->ListForWalk(wantedFiles_);
      } catch (const platform::FsError&) {
        // Passed over as an empty folder.
      }
    }
    windows_.ProcessEvents();
    windows_.ShowSearchProgress(++visits_, found_);
    if (panels_) ++panels_->visitsAfterLast;
    const std::string_view folder(path_.data(), path_.size() - 1);  // valid until path_ grows
    RecordUnnamable(folder, listing.unnamable);
    bool hasSubfolders = false;
    for (const platform::ListedEntry& entry : listing.entries) {
      if (entry.isFolder) {
        hasSubfolders = true;
      } else if (platform::EqualsIgnoringCase(entry.name, loweredFileName_)) {
        ++found_;
        Read(mode_, *opened, entry.name, folder, ReadingThread::kToTheCatalogue);
      } else if (panels_) {  // the listing holds no other files
        Read(SearchMode::kReadPanelCfg, *opened, entry.name, folder, PanelFolderIndex());
      }
    }
    reader_.FolderVisited();
    if (!hasSubfolders) return;
    if (depth >= kDeepestHeldOpen) opened->ReleaseHandle();
    const std::size_t length = path_.size();
    for (const platform::ListedEntry& entry : listing.entries) {
      if (!entry.isFolder || Stopped()) continue;
      std::optional<platform::OpenFolder> subfolder;
      try {
        subfolder = WithHandleToSpare([&] { return opened->OpenSubfolder(entry); });
      } catch (const platform::FsError&) {
      }
      path_.append(entry.name);
      path_ += '\\';
      Enter(subfolder ? &*subfolder : nullptr, depth + 1);
      path_.resize(length);
    }
  }

  // Hands a found file to the reading thread; a file that cannot be opened is passed over,
  // and the catalogue says so.
  void Read(SearchMode reading, const platform::OpenFolder& opened, const std::string& name,
            std::string_view folder, std::size_t tag) {
    try {
      reader_.Add({reading, WithHandleToSpare([&] { return platform::FileToRead(opened, name); }),
                   std::string(folder), tag});
    } catch (const platform::FsError& error) {
      unopened_.push_back(std::string(folder) + "\\" + name + ": " + error.reason());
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

  // Once the reading thread has read every file: the panels it read go to their folders in
  // the record, and the titles of the aircraft it added to the list.
  void Finish() {
    for (auto& [folder, panel] : reader_.Finish())
      panels_->folders[folder].panels.push_back(std::move(panel));
    for (std::string& file : unopened_) catalogue_.unreadable.push_back(std::move(file));
    for (std::size_t i = firstAircraft_; i < catalogue_.aircraft.size(); ++i) {
      const std::string& title = catalogue_.aircraft[i].title;
      if (!title.empty()) windows_.AddAircraftLine(title);
    }
  }

  void RecordUnnamable(std::string_view folder, const std::vector<std::string>& names) {
    UnnamableEntries& unnamable = catalogue_.unnamable;
    if (names.empty()) return;
    if (unnamable.count == 0) {
      unnamable.firstFolder = folder;
      unnamable.firstName = names.front();
    }
    unnamable.count += names.size();
    unnamable.folders.push_back({std::string(folder), names.front(), names.size()});
  }

  const std::atomic<bool>* stop_;
  std::string loweredFileName_;
  std::vector<std::string> wantedFiles_;  // the file names the listings keep
  SearchMode mode_;
  Catalogue& catalogue_;
  WindowInterface& windows_;
  PanelsOnTheWalk* panels_;
  VisitedFolders visited_;
  std::string path_;  // the folder being visited, its path built up and cut back as the walk goes
  std::size_t firstAircraft_;          // the catalogue's first aircraft this walk adds
  std::vector<std::string> unopened_;  // files the walk could not open, "PATH: why"
  std::size_t visits_ = 0;             // folders visited
  std::size_t found_ = 0;              // files of the wanted name handed to the reading thread
  ReadingThread reader_;
};

}  // namespace

bool SearchFolder(const std::string& folder, const std::string& fileName, SearchMode mode,
                  Catalogue& catalogue, WindowInterface& windows, PanelsOnTheWalk* panels,
                  const std::atomic<bool>* stop) {
  return Walk(fileName, mode, catalogue, windows, panels, stop).Search(folder);
}

void ReplayPanelSearch(PanelsOnTheWalk& panels, Catalogue& catalogue, WindowInterface& windows) {
  for (PanelsOnTheWalk::Folder& folder : panels.folders) {
    for (std::size_t visit = 0; visit < folder.visitsUpToIt; ++visit) windows.ProcessEvents();
    for (PanelEntry& panel : folder.panels) catalogue.panels.push_back(std::move(panel));
  }
  for (std::size_t visit = 0; visit < panels.visitsAfterLast; ++visit) windows.ProcessEvents();
}

}  // namespace qm

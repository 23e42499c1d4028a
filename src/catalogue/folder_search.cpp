#include "catalogue/folder_search.h"

#include <set>
#include <vector>

#include "catalogue/aircraft_cfg.h"
#include "catalogue/panel_cfg.h"
#include "platform/ansi.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "view/window_interface.h"

namespace qm {
namespace {

class Walk {
 public:
  Walk(const std::string& fileName, int mode, Catalogue& catalogue, WindowInterface& windows)
      : loweredFileName_(platform::AnsiLower(fileName)),
        mode_(mode),
        catalogue_(catalogue),
        windows_(windows) {}

  void Search(std::string& folder) {
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    platform::FolderListing listing;
    try {
      listing = platform::ListFolderEntries(folder, platform::ListFilter::kNormalOrDirectory);
    } catch (const platform::FsError&) {
      // A folder that cannot be listed is passed over; the walk goes on.
    }
    // Links may lead to a folder again, even to one above: each real folder is entered once.
    if (!listing.folderId || visited_.insert(*listing.folderId).second) Visit(folder, listing);
    folder.pop_back();
  }

 private:
  void Visit(const std::string& folder, const platform::FolderListing& listing) {
    windows_.DoEvents();
    RecordUnnamable(folder, listing.unnamable);
    std::vector<std::string> subfolders;
    std::vector<std::string> matches;
    for (const platform::ListedEntry& entry : listing.entries) {
      if (entry.isFolder) {
        subfolders.push_back(folder + entry.name + "\\");
      } else if (platform::AnsiLower(entry.name) == loweredFileName_) {
        matches.push_back(entry.name);
      }
    }
    const std::string folderWithoutSeparator = folder.substr(0, folder.size() - 1);
    for (const std::string& match : matches) Read(folderWithoutSeparator, match);
    for (std::string& subfolder : subfolders) Search(subfolder);
  }

  void RecordUnnamable(const std::string& folder, const std::vector<std::string>& names) {
    UnnamableEntries& unnamable = catalogue_.unnamable;
    if (names.empty()) return;
    if (unnamable.count == 0) {
      unnamable.firstFolder = folder.substr(0, folder.size() - 1);
      unnamable.firstName = names.front();
    }
    unnamable.count += names.size();
  }

  void Read(const std::string& folder, const std::string& fileName) {
    try {
      if (mode_ == kReadAircraftCfg) ReadAircraftCfg(folder, fileName, catalogue_, windows_);
      if (mode_ == kReadPanelCfg) ReadPanelCfg(folder, fileName, catalogue_);
    } catch (const platform::FsError&) {
      // A file that cannot be read adds nothing; the load goes on.
    }
  }

  std::string loweredFileName_;
  int mode_;
  Catalogue& catalogue_;
  WindowInterface& windows_;
  std::set<platform::FolderId> visited_;
};

}  // namespace

void SearchFolder(std::string& folder, const std::string& fileName, int mode, Catalogue& catalogue,
                  WindowInterface& windows) {
  Walk(fileName, mode, catalogue, windows).Search(folder);
}

}  // namespace qm

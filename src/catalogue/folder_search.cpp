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

// Hands a found file to the reader `mode` names; a file that cannot be read adds nothing.
void Read(int mode, const std::string& folder, const std::string& fileName, Catalogue& catalogue,
          WindowInterface& windows) {
  try {
    if (mode == kReadAircraftCfg) ReadAircraftCfg(folder, fileName, catalogue, windows);
    if (mode == kReadPanelCfg) ReadPanelCfg(folder, fileName, catalogue);
  } catch (const platform::FsError&) {
    // The load goes on.
  }
}

class Walk {
 public:
  Walk(const std::string& fileName, int mode, Catalogue& catalogue, WindowInterface& windows,
       RecordedWalk* record)
      : loweredFileName_(platform::AnsiLower(fileName)),
        mode_(mode),
        catalogue_(catalogue),
        windows_(windows),
        record_(record) {}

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
    const std::string folderWithoutSeparator = folder.substr(0, folder.size() - 1);
    std::vector<std::string> subfolders;
    std::vector<std::string> matches;
    std::vector<std::string> otherMatches;
    for (const platform::ListedEntry& entry : listing.entries) {
      if (entry.isFolder) {
        subfolders.push_back(folder + entry.name + "\\");
        continue;
      }
      const std::string lowered = platform::AnsiLower(entry.name);
      if (lowered == loweredFileName_) matches.push_back(entry.name);
      if (record_ && lowered == record_->loweredFileName) otherMatches.push_back(entry.name);
    }
    if (record_) Record(folderWithoutSeparator, std::move(otherMatches));
    for (const std::string& match : matches)
      Read(mode_, folderWithoutSeparator, match, catalogue_, windows_);
    for (std::string& subfolder : subfolders) Search(subfolder);
  }

  void Record(const std::string& folder, std::vector<std::string> matches) {
    ++record_->visitsAfterLast;
    if (matches.empty()) return;
    record_->folders.push_back({record_->visitsAfterLast, folder, std::move(matches)});
    record_->visitsAfterLast = 0;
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

  std::string loweredFileName_;
  int mode_;
  Catalogue& catalogue_;
  WindowInterface& windows_;
  RecordedWalk* record_;
  std::set<platform::FolderId> visited_;
};

}  // namespace

RecordedWalk::RecordedWalk(const std::string& otherFileName)
    : loweredFileName(platform::AnsiLower(otherFileName)) {}

void SearchFolder(std::string& folder, const std::string& fileName, int mode, Catalogue& catalogue,
                  WindowInterface& windows, RecordedWalk* record) {
  Walk(fileName, mode, catalogue, windows, record).Search(folder);
}

void ReplaySearch(const RecordedWalk& record, int mode, Catalogue& catalogue,
                  WindowInterface& windows) {
  for (const RecordedWalk::Folder& folder : record.folders) {
    for (std::size_t visit = 0; visit < folder.visitsUpToIt; ++visit) windows.DoEvents();
    for (const std::string& match : folder.matches)
      Read(mode, folder.path, match, catalogue, windows);
  }
  for (std::size_t visit = 0; visit < record.visitsAfterLast; ++visit) windows.DoEvents();
}

}  // namespace qm

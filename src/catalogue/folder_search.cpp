#include "catalogue/folder_search.h"

#include <set>
#include <vector>

#include "app/window_interface.h"
#include "catalogue/aircraft_cfg.h"
#include "catalogue/panel_cfg.h"
#include "platform/ansi.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"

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
    if (const auto id = platform::GetFolderId(folder)) visited_.insert(*id);
    windows_.DoEvents();

    std::vector<std::string> subfolders;
    std::vector<std::string> matches;
    try {
      for (const std::string& name :
           platform::ListFolder(folder, platform::ListFilter::kNormalOrDirectory)) {
        if (IsFolder(folder + name)) {
          subfolders.push_back(folder + name + "\\");
        } else if (platform::AnsiLower(name) == loweredFileName_) {
          matches.push_back(name);
        }
      }
    } catch (const platform::FsError&) {
      // A folder that cannot be listed is passed over; the walk goes on.
    }

    const std::string folderWithoutSeparator = folder.substr(0, folder.size() - 1);
    for (const std::string& match : matches) Read(folderWithoutSeparator, match);
    for (std::string& subfolder : subfolders) {
      const auto id = platform::GetFolderId(subfolder);
      if (id && visited_.contains(*id)) continue;
      Search(subfolder);
    }
    folder.pop_back();
  }

 private:
  static bool IsFolder(const std::string& path) {
    try {
      return (platform::GetAttributes(path) & platform::kDirectory) != 0;
    } catch (const platform::FsError&) {
      return false;  // gone since the listing: nothing to enter
    }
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

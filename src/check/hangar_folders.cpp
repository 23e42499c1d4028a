#include "check/hangar_folders.h"

#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "removal/file_actions.h"

namespace qm {
namespace {

using platform::AnsiLower;

// Deeper than any hangar is laid out; a link that leads back up ends there.
constexpr int kDeepest = 16;

class Walk {
 public:
  Walk(FileActions& disk, HangarFolders& found) : disk_(disk), found_(found) {}

  // Whether an aircraft.cfg lies in `folder` or below it; true also when that cannot be told.
  bool HoldsAircraft(const std::string& folder, int depth) {
    std::vector<platform::ListedEntry> entries;
    try {
      entries = disk_.ListFolder(folder, platform::ListFilter::kEverything);
    } catch (const platform::FsError& error) {
      found_.unlisted.push_back(folder + "\\: " + error.reason());
      return true;
    }
    std::string configName;
    for (const platform::ListedEntry& entry : entries) {
      if (!entry.isFolder && AnsiLower(entry.name) == "aircraft.cfg") configName = entry.name;
    }
    const bool isAircraft = !configName.empty();
    bool holds = isAircraft;
    std::vector<std::string> subfolders;
    for (const platform::ListedEntry& entry : entries) {
      if (!entry.isFolder || depth >= kDeepest) continue;
      if (isAircraft && (entry.isLink || IsItemFolderName(entry.name))) continue;
      subfolders.push_back(entry.name);
    }
    if (isAircraft) found_.aircraft.push_back({folder, configName, std::move(entries)});
    for (const std::string& name : subfolders)
      holds = HoldsAircraft(folder + "\\" + name, depth + 1) || holds;
    return holds;
  }

 private:
  FileActions& disk_;
  HangarFolders& found_;
};

}  // namespace

bool IsItemFolderName(const std::string& name) {
  const std::string lowered = AnsiLower(name);
  for (const std::string_view base : {"texture", "model", "panel", "sound"}) {
    if (lowered.starts_with(base) && (lowered.size() == base.size() || lowered[base.size()] == '.'))
      return true;
  }
  return false;
}

HangarFolders ListHangarFolders(const std::vector<std::string>& roots, FileActions& disk) {
  HangarFolders found;
  Walk walk(disk, found);
  for (const std::string& root : roots) {
    std::vector<platform::ListedEntry> entries;
    try {
      entries = disk.ListFolder(root, platform::ListFilter::kEverything);
    } catch (const platform::FsError& error) {
      found.unlisted.push_back(root + "\\: " + error.reason());
      continue;
    }
    for (const platform::ListedEntry& entry : entries) {
      if (!entry.isFolder) continue;
      const std::string folder = root + "\\" + entry.name;
      if (!walk.HoldsAircraft(folder, 1)) found.withoutAircraft.push_back(folder);
    }
  }
  return found;
}

}  // namespace qm

/*
 * Walks the aircraft roots through opened folder handles and gathers every folder holding an
 * aircraft.cfg (with its listing and its aircraft.cfg bytes), the folders right inside a root with
 * no aircraft.cfg anywhere below, and the folders that could not be listed, as "PATH\: why".
 * HangarWalk opens the roots when it is built and keeps the failures; Walk starts from those
 * failures and hands each subfolder of each root to one Walker. The Walker keeps the ids of the
 * folders it has entered, so each folder is entered only once. It answers "holds aircraft" with
 * true whenever it cannot tell, so a failure never gets a folder listed as having no aircraft.
 */
#include "check/hangar_folders.h"

#include <set>

#include "platform/ansi.h"
#include "platform/folder_walk.h"
#include "platform/fs_error.h"
#include "platform/text_file.h"

namespace qm {
namespace {

using platform::AnsiLower;
using platform::OpenFolder;

// Deeper than any hangar is laid out.
constexpr int kDeepest = 16;

// The folder's aircraft.cfg read, when it holds one.
std::optional<AircraftFolderOnDisk> AircraftFolderIn(const OpenFolder& folder,
                                                     std::vector<platform::ListedEntry> entries) {
  // If two entries spell aircraft.cfg in different letter cases, the last one listed is used.
  std::string configName;
  for (const platform::ListedEntry& entry : entries) {
    if (!entry.isFolder && AnsiLower(entry.name) == "aircraft.cfg") configName = entry.name;
  }
  if (configName.empty()) return std::nullopt;
  // A read failure is kept in configUnread and not thrown, so the folder still counts as an
  // aircraft folder.
  AircraftFolderOnDisk found{folder.windowsPath(), configName, std::move(entries)};
  try {
    std::string buffer;
    found.configBytes = std::string(platform::FileToRead(folder, configName).ReadInto(buffer));
  } catch (const platform::FsError& error) {
    found.configUnread = error.reason();
  }
  return found;
}

class Walker {
 public:
  explicit Walker(HangarFolders& found) : found_(found) {}

  // Whether an aircraft.cfg lies in `folder` or below it; true also when that cannot be told.
  bool HoldsAircraft(const OpenFolder& folder, int depth) {
    // A folder reached again through a link was looked at already: it is not called empty.
    if (!entered_.insert(folder.id()).second) return true;
    std::vector<platform::ListedEntry> entries;
    try {
      entries = folder.List(platform::ListFilter::kNormalOrDirectory).entries;
    } catch (const platform::FsError& error) {
      found_.unlisted.push_back(folder.windowsPath() + "\\: " + error.reason());
      return true;
    }
    std::vector<platform::ListedEntry> subfolders;
    for (const platform::ListedEntry& entry : entries) {
      // Subfolders are picked out before the entries are moved away. At depth kDeepest no
      // subfolder is entered, so nothing below it is found.
      if (entry.isFolder && depth < kDeepest) subfolders.push_back(entry);
    }
    std::optional<AircraftFolderOnDisk> aircraft = AircraftFolderIn(folder, std::move(entries));
    const bool isAircraft = aircraft.has_value();
    if (aircraft) found_.aircraft.push_back(*std::move(aircraft));
    bool holds = isAircraft;
    for (const platform::ListedEntry& entry : subfolders) {
      // Inside an aircraft folder only links and item folders are skipped; other subfolders are
      // still entered, so nested aircraft folders are found, after the outer one.
      if (isAircraft && (entry.isLink || IsItemFolderName(entry.name))) continue;
      // Enter comes before || so every subfolder is walked even once holds is true.
      holds = Enter(folder, entry, depth + 1) || holds;
    }
    return holds;
  }

  bool Enter(const OpenFolder& parent, const platform::ListedEntry& entry, int depth) {
    try {
      const std::optional<OpenFolder> folder = parent.OpenSubfolder(entry);
      return folder && HoldsAircraft(*folder, depth);
    } catch (const platform::FsError& error) {
      // The folder could not be opened, so its path is built from the parent and the entry's name.
      found_.unlisted.push_back(parent.windowsPath() + "\\" + entry.name + "\\: " + error.reason());
      return true;
    }
  }

 private:
  HangarFolders& found_;
  std::set<platform::FolderId> entered_;
};

}  // namespace

bool IsItemFolderName(const std::string& name) {
  const std::string lowered = AnsiLower(name);
  for (const std::string_view base : {"texture", "model", "panel", "sound"}) {
    // For example "Texture.Blue" and "panel" match, but "textures" and "model_x" do not.
    if (lowered.starts_with(base) && (lowered.size() == base.size() || lowered[base.size()] == '.'))
      return true;
  }
  return false;
}

struct HangarWalk::Roots {
  std::vector<OpenFolder> opened;
  std::vector<std::string> unopened;  // "PATH\: why"
};

// A root that Open gives nothing for lands in neither list, so it is passed over without a word.
HangarWalk::HangarWalk(const std::vector<std::string>& roots) : roots_(std::make_unique<Roots>()) {
  for (const std::string& root : roots) {
    try {
      std::optional<OpenFolder> opened = OpenFolder::Open(root);
      if (opened) roots_->opened.push_back(*std::move(opened));
    } catch (const platform::FsError& error) {
      roots_->unopened.push_back(root + "\\: " + error.reason());
    }
  }
}

HangarWalk::~HangarWalk() = default;

HangarFolders HangarWalk::Walk() {
  HangarFolders found;
  // Roots that could not be opened are reported first, ahead of anything the walk adds.
  found.unlisted = roots_->unopened;
  Walker walk(found);
  for (const OpenFolder& root : roots_->opened) {
    try {
      for (const platform::ListedEntry& entry :
           root.List(platform::ListFilter::kNormalOrDirectory).entries) {
        // Only depth-1 folders can land in withoutAircraft; a subfolder that fails to open makes
        // Enter return true and keeps it out.
        if (entry.isFolder && !walk.Enter(root, entry, 1))
          found.withoutAircraft.push_back(root.windowsPath() + "\\" + entry.name);
      }
    } catch (const platform::FsError& error) {
      found.unlisted.push_back(root.windowsPath() + "\\: " + error.reason());
    }
  }
  return found;
}

std::optional<AircraftFolderOnDisk> ListAircraftFolder(const std::string& folder) {
  const std::optional<OpenFolder> opened = OpenFolder::Open(folder);
  if (!opened) return std::nullopt;
  // An FsError from List is not caught here; it goes to the caller.
  return AircraftFolderIn(*opened, opened->List(platform::ListFilter::kNormalOrDirectory).entries);
}

}  // namespace qm

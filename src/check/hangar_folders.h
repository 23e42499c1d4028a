#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/filesystem.h"

namespace qm {

// An aircraft folder as found on disk: a folder holding an aircraft.cfg.
struct AircraftFolderOnDisk {
  std::string path;        // no trailing backslash
  std::string configName;  // its aircraft.cfg, as spelled on disk
  // What it holds as the load sees it: its files and folders, hidden ones left out.
  std::vector<platform::ListedEntry> entries;
  std::string configBytes;   // what its aircraft.cfg holds
  std::string configUnread;  // why it could not be read; empty when it was
};

// What the folders that hold aircraft hold, as far as the check needs it.
struct HangarFolders {
  std::vector<AircraftFolderOnDisk> aircraft;  // in the order of the walk, outer ones first
  // The folders right inside a root with no aircraft.cfg anywhere in them.
  std::vector<std::string> withoutAircraft;
  // Folders that are there but could not be listed: "PATH\: why".
  std::vector<std::string> unlisted;
};

// Looks through `roots` (the Aircraft folder, and whatever else holds aircraft folders) for
// every folder holding an aircraft.cfg, at any depth, as the load finds them, and reads each
// aircraft.cfg; hidden folders and files are passed over, as the load passes over them.
// Inside an aircraft folder, item folders (texture.*, model.*, panel.*, sound.*)
// are not looked into, nor links: what lies there is the aircraft's own. Reads only.
class HangarWalk {
 public:
  // Opens the roots by their paths, on the calling thread.
  explicit HangarWalk(const std::vector<std::string>& roots);
  ~HangarWalk();
  HangarWalk(const HangarWalk&) = delete;
  HangarWalk& operator=(const HangarWalk&) = delete;

  // Each folder is opened from its parent and entered once, however many links lead to it; no
  // path is looked up by its name, so the walk may run on a thread of its own beside work that
  // does. Once.
  HangarFolders Walk();

 private:
  struct Roots;
  std::unique_ptr<Roots> roots_;
};

// One aircraft folder named by its path, as ListHangarFolders gives it: nothing when it holds
// no aircraft.cfg (or is gone); throws platform::FsError when it cannot be listed.
std::optional<AircraftFolderOnDisk> ListAircraftFolder(const std::string& folder);

// Whether a folder's name is that of an item folder: "texture", "model", "panel", "sound",
// alone or followed by "." and a suffix, in any letter case.
bool IsItemFolderName(const std::string& name);

}  // namespace qm

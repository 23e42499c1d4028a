#pragma once

#include <string>
#include <vector>

#include "platform/filesystem.h"

namespace qm {

class FileActions;

// An aircraft folder as found on disk: a folder holding an aircraft.cfg.
struct AircraftFolderOnDisk {
  std::string path;                            // no trailing backslash
  std::string configName;                      // its aircraft.cfg, as spelled on disk
  std::vector<platform::ListedEntry> entries;  // everything it holds, hidden entries too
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
// every folder holding an aircraft.cfg, at any depth, as the load finds them. Inside an
// aircraft folder, item folders (texture.*, model.*, panel.*, sound.*) are not looked into, nor
// links: what lies there is the aircraft's own. Reads only.
HangarFolders ListHangarFolders(const std::vector<std::string>& roots, FileActions& disk);

// Whether a folder's name is that of an item folder: "texture", "model", "panel", "sound",
// alone or followed by "." and a suffix, in any letter case.
bool IsItemFolderName(const std::string& name);

}  // namespace qm

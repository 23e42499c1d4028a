#include "removal/reached_folders.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "catalogue/aircraft_cfg.h"
#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "removal/file_actions.h"

namespace qm {
namespace {

using platform::AnsiLower;

constexpr int kMostFallbacks = 16;

// A value as the simulator reads it: up to a comment, without the blanks around it.
std::string CleanValue(std::string value) {
  const std::size_t comment = std::min(value.find(';'), value.find("//"));
  if (comment != std::string::npos) value.erase(comment);
  const std::size_t first = value.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return value.substr(first, value.find_last_not_of(" \t") - first + 1);
}

// base\relative with "." and ".." applied, lower-cased; empty when it leaves `root`.
std::string ResolvedInside(const std::string& base, const std::string& relative,
                           const std::string& root) {
  std::vector<std::string> parts;
  const auto split = [&parts](const std::string& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
      std::size_t end = path.find_first_of("\\/", start);
      if (end == std::string::npos) end = path.size();
      const std::string part = path.substr(start, end - start);
      if (part == "..") {
        if (parts.empty()) return false;
        parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.push_back(AnsiLower(part));
      }
      start = end + 1;
    }
    return true;
  };
  if (relative.find(':') != std::string::npos || !split(base) || !split(relative)) return "";
  std::string resolved;
  for (const std::string& part : parts) resolved += (resolved.empty() ? "" : "\\") + part;
  const std::string inside = AnsiLower(root) + "\\";
  return resolved.starts_with(inside) ? resolved : "";
}

std::string ReadOrNothing(FileActions& actions, const std::string& path) {
  try {
    return actions.Exists(path) ? actions.ReadFileBytes(path) : "";
  } catch (const platform::FsError&) {
    return "";
  }
}

std::string FolderOf(const std::string& aircraftFolder, const char* base,
                     const std::string& value) {
  return aircraftFolder + "\\" + (value.empty() ? base : base + ("." + value));
}

using ListedFolders = std::unordered_map<std::string, const ListedItemFolder*>;

// The sound and texture folders the load listed, by lower-cased path; none for a path two
// folders answer to (case twins), which a lookup on disk settles.
ListedFolders ListedByPath(const Catalogue& catalogue) {
  ListedFolders listed;
  listed.reserve(catalogue.itemFolders.size());
  for (const ListedItemFolder& folder : catalogue.itemFolders) {
    auto [it, inserted] = listed.emplace(AnsiLower(folder.folder), &folder);
    if (!inserted) it->second = nullptr;
  }
  return listed;
}

// What the folder's sound.cfg or texture.cfg holds (`loweredFolder` being its path lower-cased).
// Where the load listed the folder and it is unchanged since, the file is read by the name the
// listing gave, or known to be missing, without listing the folder again to match the name
// without regard to letter case.
std::string ConfigText(const ListedFolders& listed, const platform::FolderStamper& stamper,
                       const std::string& folder, const std::string& loweredFolder,
                       const char* fileName, FileActions& actions) {
  const auto it = listed.find(loweredFolder);
  if (it != listed.end() && it->second &&
      actions.StillStamped(stamper, it->second->folder, it->second->stamp)) {
    const ListedItemFolder& known = *it->second;
    return known.configFile.empty()
               ? ""
               : ReadOrNothing(actions, known.folder + "\\" + known.configFile);
  }
  return ReadOrNothing(actions, folder + "\\" + fileName);
}

}  // namespace

ReachedFolders::ReachedFolders(const Catalogue& catalogue, std::size_t except,
                               const std::string& aircraftPath, FileActions& actions)
    : aircraftPath_(aircraftPath) {
  const ListedFolders listed = ListedByPath(catalogue);
  const platform::FolderStamper stamper(aircraftPath);
  for (const PanelEntry& panel : catalogue.panels) {
    if (!panel.uses_alias) continue;
    const std::string text = ReadOrNothing(actions, panel.folder + "\\panel.cfg");
    Add(aircraftPath, CleanValue(GetCfgValue(text, "alias")), "the panel \"" + panel.folder + "\"");
  }
  std::unordered_set<std::string> read;  // folders whose sound.cfg or texture.cfg was read already
  for (std::size_t i = 0; i < catalogue.aircraft.size(); ++i) {
    const AircraftEntry& entry = catalogue.aircraft[i];
    if (i == except) continue;
    // Most folders hold no sound.cfg or texture.cfg: their user is named only when one does.
    const auto user = [&entry] { return "the aircraft \"" + entry.title + "\""; };
    const std::string sound = FolderOf(entry.folder, "sound", entry.sound);
    if (const auto [lowered, first] = read.insert(AnsiLower(sound)); first) {
      const std::string text = ConfigText(listed, stamper, sound, *lowered, "sound.cfg", actions);
      if (!text.empty()) Add(aircraftPath, CleanValue(GetCfgValue(text, "alias")), user());
    }
    const std::string texture = FolderOf(entry.folder, "texture", entry.texture);
    if (const auto [lowered, first] = read.insert(AnsiLower(texture)); first) {
      const std::string text =
          ConfigText(listed, stamper, texture, *lowered, "texture.cfg", actions);
      for (int n = 1; n <= kMostFallbacks && !text.empty(); ++n)
        Add(texture, CleanValue(GetCfgValue(text, "fallback." + std::to_string(n))), user());
    }
  }
}

void ReachedFolders::Add(const std::string& base, const std::string& value,
                         const std::string& user) {
  if (value.empty()) return;
  const std::string folder = ResolvedInside(base, value, aircraftPath_);
  if (!folder.empty()) users_.emplace(folder, user);
}

std::string ReachedFolders::UserOf(const std::string& folder) const {
  const auto it = users_.find(AnsiLower(folder));
  return it == users_.end() ? "" : it->second;
}

}  // namespace qm

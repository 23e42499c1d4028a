#include "removal/reached_folders.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "catalogue/aircraft_cfg.h"
#include "catalogue/config_text.h"
#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "platform/windows_path.h"
#include "removal/file_actions.h"

namespace qm {
namespace {

using platform::AnsiLower;

constexpr int kMostFallbacks = 16;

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

// The file's text as the simulator reads it (any line ends), or empty text when it is not
// there. What cannot be read, and a folder that cannot be looked into for it, is noted in
// `unread` ("PATH: why").
std::string ReadOrNote(FileActions& actions, const std::string& path,
                       std::vector<std::string>& unread) {
  try {
    if (actions.Exists(path)) return ConfigTextOf(actions.ReadFileBytes(path));
    const std::string folder = path.substr(0, path.rfind('\\'));
    if (actions.Exists(folder) && (actions.Attributes(folder) & platform::kDirectory))
      actions.ListFolder(folder, platform::ListFilter::kNormal);
  } catch (const platform::FsError& error) {
    unread.push_back(error.path() + ": " + error.reason());
  }
  return "";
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

// A sound or texture folder of the catalogue's variations, with the note the load took of it,
// if any, and every variation that uses it.
struct ItemFolder {
  std::string path;
  bool isTexture;
  std::vector<std::size_t> users;
  const ListedItemFolder* listed;
};

// Every variation's sound and texture folder, once each, in the catalogue's order.
std::vector<ItemFolder> ItemFoldersOf(const Catalogue& catalogue) {
  const ListedFolders listed = ListedByPath(catalogue);
  std::vector<ItemFolder> folders;
  std::unordered_map<std::string, std::size_t> seen;  // lower-cased path -> its folder
  for (std::size_t i = 0; i < catalogue.aircraft.size(); ++i) {
    const AircraftEntry& entry = catalogue.aircraft[i];
    for (const bool isTexture : {false, true}) {
      std::string path = isTexture ? FolderOf(entry.folder, "texture", entry.texture)
                                   : FolderOf(entry.folder, "sound", entry.sound);
      const auto [at, first] = seen.emplace(AnsiLower(path), folders.size());
      if (!first) {
        folders[at->second].users.push_back(i);
        continue;
      }
      const auto it = listed.find(at->first);
      folders.push_back(
          {std::move(path), isTexture, {i}, it == listed.end() ? nullptr : it->second});
    }
  }
  return folders;
}

// What each folder's sound.cfg or texture.cfg holds. Where the load listed the folder and it is
// unchanged since, the file is read by the name the listing gave, or known to be missing,
// without listing the folder again to match the name without regard to letter case.
std::vector<std::string> ConfigTexts(const std::vector<ItemFolder>& folders,
                                     const std::string& aircraftPath, FileActions& actions,
                                     ItemFolderListing listing, std::vector<std::string>& unread) {
  std::vector<std::string> listedPaths;
  for (const ItemFolder& folder : folders) {
    if (folder.listed && listing == ItemFolderListing::kStampedAgain)
      listedPaths.push_back(folder.listed->folder);
  }
  const platform::FolderStamper stamper(aircraftPath);
  const std::vector<std::optional<platform::FolderStamp>> stamps =
      actions.StampsOf(stamper, listedPaths);
  std::size_t stamped = 0;
  const auto unchanged = [&](const ListedItemFolder& known) {
    return listing == ItemFolderListing::kAsLoaded || stamps[stamped++] == known.stamp;
  };
  std::vector<std::string> texts;
  texts.reserve(folders.size());
  for (const ItemFolder& folder : folders) {
    const ListedItemFolder* known = folder.listed;
    if (known && unchanged(*known)) {
      texts.push_back(known->configFile.empty()
                          ? ""
                          : ReadOrNote(actions, known->folder + "\\" + known->configFile, unread));
    } else {
      texts.push_back(ReadOrNote(
          actions, folder.path + (folder.isTexture ? "\\texture.cfg" : "\\sound.cfg"), unread));
    }
  }
  return texts;
}

}  // namespace

std::string ValueAsTheSimulatorReadsIt(std::string value) {
  const std::size_t comment = std::min(value.find(';'), value.find("//"));
  if (comment != std::string::npos) value.erase(comment);
  const std::size_t first = value.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return value.substr(first, value.find_last_not_of(" \t") - first + 1);
}

ReachedFolders::ReachedFolders(const Catalogue& catalogue, const std::vector<std::string>& places,
                               FileActions& actions, ItemFolderListing listing)
    : places_(places) {
  for (const PanelEntry& panel : catalogue.panels) {
    if (!panel.uses_alias) continue;
    const std::string file = panel.folder + "\\panel.cfg";
    const std::string text = ReadOrNote(actions, file, unread_);
    reachers_.push_back({"the panel \"" + panel.folder + "\"", AnsiLower(panel.folder), {}, {}});
    Add(Reference::Kind::kPanelAlias, file, PlaceOf(panel.folder),
        ValueAsTheSimulatorReadsIt(GetCfgValue(text, "alias")), reachers_.size() - 1);
  }
  const std::vector<ItemFolder> folders = ItemFoldersOf(catalogue);
  const std::vector<std::string> texts =
      ConfigTexts(folders, places_.front(), actions, listing, unread_);
  for (std::size_t i = 0; i < folders.size(); ++i) {
    // Most folders hold no sound.cfg or texture.cfg: their users are named only when one does.
    const std::string& text = texts[i];
    if (text.empty()) continue;
    Reacher& users = reachers_.emplace_back();
    users.variations = folders[i].users;
    for (const std::size_t user : users.variations)
      users.titles.push_back(catalogue.aircraft[user].title);
    const std::size_t reacher = reachers_.size() - 1;
    if (!folders[i].isTexture) {
      Add(Reference::Kind::kSoundAlias, folders[i].path + "\\sound.cfg", PlaceOf(folders[i].path),
          ValueAsTheSimulatorReadsIt(GetCfgValue(text, "alias")), reacher);
      continue;
    }
    for (int n = 1; n <= kMostFallbacks; ++n) {
      Add(Reference::Kind::kTextureFallback, folders[i].path + "\\texture.cfg", folders[i].path,
          ValueAsTheSimulatorReadsIt(GetCfgValue(text, "fallback." + std::to_string(n))), reacher);
    }
  }
}

std::string ReachedFolders::Reacher::WhoStays(const Gone& gone) const {
  if (!panel.empty()) return gone.panelFolders.contains(panelFolder) ? "" : panel;
  for (std::size_t i = 0; i < variations.size(); ++i) {
    if (!gone.variations.contains(variations[i])) return "the aircraft \"" + titles[i] + "\"";
  }
  return "";
}

void ReachedFolders::Add(Reference::Kind kind, const std::string& file, const std::string& base,
                         const std::string& value, std::size_t reacher) {
  if (value.empty()) return;
  std::string folder;
  for (const std::string& place : places_) {
    folder = ResolvedInside(base, value, place);
    if (!folder.empty()) break;
  }
  if (!folder.empty()) reached_[folder].push_back(reacher);
  references_.push_back({kind, file, value, std::move(folder), reacher});
}

const std::string& ReachedFolders::PlaceOf(const std::string& folder) const {
  for (const std::string& place : places_) {
    if (platform::IsWithinFolder(folder, place)) return place;
  }
  return places_.front();
}

bool ReachedFolders::ReachesWithin(const std::string& folder) const {
  const std::string lowered = AnsiLower(folder);
  if (reached_.contains(lowered)) return true;
  const std::string inside = lowered + "\\";
  const auto it = reached_.lower_bound(inside);
  return it != reached_.end() && it->first.starts_with(inside);
}

std::string ReachedFolders::UserOf(const std::string& folder, const Gone& gone) const {
  const auto it = reached_.find(AnsiLower(folder));
  if (it == reached_.end()) return "";
  for (const std::size_t reacher : it->second) {
    std::string user = reachers_[reacher].WhoStays(gone);
    if (!user.empty()) return user;
  }
  return "";
}

}  // namespace qm

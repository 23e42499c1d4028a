/*
 * Works out, for each catalogue variation, how many bytes removing it would free. Variations are
 * grouped by lower-cased folder, and what each root's aircraft reach is read once. Each folder is
 * then listed again and its aircraft.cfg sections read again. When the file now holds a single
 * variation section, that variation gets the whole folder minus the subfolders other aircraft
 * reach. Otherwise each item key is turned into an entry name and counted only when no other
 * section names it and nothing else reaches it. Folders that cannot be listed or read keep 0.
 */
#include "check/variation_sizes.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "catalogue/aircraft_cfg.h"
#include "catalogue/aircraft_cfg_sections.h"
#include "catalogue/config_text.h"
#include "check/folder_size.h"
#include "check/hangar_folders.h"
#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "removal/file_actions.h"
#include "removal/reached_folders.h"

namespace qm {
namespace {

using platform::AnsiLower;

// A key of a variation that names an entry of its aircraft folder, and how.
struct ItemKey {
  // A pointer to member, so one table drives the reading of every key of a variation.
  std::string AircraftEntry::*field;
  const char* name;  // a folder's base name, or a file's extension
  bool isFolder;
};

// For example sim=foo names the file "foo.air"; texture=blue names the folder "texture.blue", and
// an empty texture= names "texture".
constexpr ItemKey kItemKeys[] = {
    {&AircraftEntry::sim, ".air", false},           {&AircraftEntry::model, "model", true},
    {&AircraftEntry::panel, "panel", true},         {&AircraftEntry::sound, "sound", true},
    {&AircraftEntry::texture, "texture", true},     {&AircraftEntry::checklist, ".cfg", false},
    {&AircraftEntry::kb_checklists, ".txt", false}, {&AircraftEntry::kb_reference, ".txt", false},
};

// The entry a key names in the aircraft folder (lower-cased), by its value as the simulator reads
// it, or empty text for none: a value with a path in it names nothing of the folder.
std::string NamedEntry(const ItemKey& item, const std::string& rawValue) {
  const std::string value = ValueAsTheSimulatorReadsIt(rawValue);
  // Any separator or drive colon means the value points outside the folder's own entries.
  if (value.find_first_of("\\/:") != std::string::npos) return "";
  // An empty file key names nothing, while an empty folder key names the bare base folder.
  if (!item.isFolder) return value.empty() ? "" : AnsiLower(value + item.name);
  return AnsiLower(value.empty() ? std::string(item.name) : std::string(item.name) + "." + value);
}

// The keys of every variation section of the folder's aircraft.cfg, by section index.
std::map<std::size_t, AircraftEntry> VariationSections(const std::string& bytes) {
  std::map<std::size_t, AircraftEntry> variations;
  const std::vector<CfgSection> sections = SectionsOf(bytes);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (!sections[i].IsVariation()) continue;
    // The map is keyed by section index so it matches AircraftEntry::section in the catalogue.
    ReadVariationKeys(ConfigTextOf(sections[i].TextIn(bytes)), variations[i]);
  }
  return variations;
}

}  // namespace

std::vector<std::uint64_t> VariationSizes(const Catalogue& catalogue, const CheckPlaces& places,
                                          FileActions& disk) {
  // Variations whose folder cannot be listed or read, or whose section is gone, keep 0.
  std::vector<std::uint64_t> sizes(catalogue.aircraft.size(), 0);
  std::map<std::string, std::vector<std::size_t>> byFolder;  // lower-cased folder -> variations
  for (std::size_t i = 0; i < catalogue.aircraft.size(); ++i)
    byFolder[AnsiLower(catalogue.aircraft[i].folder)].push_back(i);
  std::vector<ReachedFolders> reached;
  for (const std::string& root : places.aircraftRoots)
    reached.emplace_back(catalogue, std::vector<std::string>{root}, disk,
                         ItemFolderListing::kStampedAgain);

  for (const auto& [lowered, variations] : byFolder) {
    // Paths are built from the first variation's spelling of the folder.
    const std::string& folder = catalogue.aircraft[variations.front()].folder;
    std::optional<AircraftFolderOnDisk> onDisk;
    try {
      onDisk = ListAircraftFolder(folder);
    } catch (const platform::FsError&) {
    }
    if (!onDisk || !onDisk->configUnread.empty()) continue;  // nothing known to go
    const std::map<std::size_t, AircraftEntry> sections = VariationSections(onDisk->configBytes);
    // What other aircraft reach stays.
    const auto reachedByOthers = [&](const std::string& path, const std::set<std::size_t>& gone,
                                     const std::set<std::string>& gonePanels) {
      return std::any_of(reached.begin(), reached.end(), [&](const ReachedFolders& r) {
        // A path counts as reached when UserOf still finds a user with the variations in gone set
        // aside.
        return !r.UserOf(path, {gone, gonePanels}).empty();
      });
    };
    // This counts the variation sections in the file as read now, not the catalogue's count: with
    // one section, the whole folder goes.
    if (sections.size() == 1) {
      const std::size_t variation = variations.front();
      std::uint64_t bytes = FolderSize(folder, disk);
      for (const platform::ListedEntry& entry : onDisk->entries) {
        const std::string path = folder + "\\" + entry.name;
        // Only real subfolders are subtracted; links are left in the total.
        if (entry.isFolder && !entry.isLink && reachedByOthers(path, {variation}, {}))
          bytes -= std::min(bytes, FolderSize(path, disk));
      }
      sizes[variation] = bytes;
      continue;
    }
    // Names are lower-cased for lookup; if two entries differ only in case, the later one replaces
    // the earlier.
    std::map<std::string, const platform::ListedEntry*> entries;  // lower-cased name
    for (const platform::ListedEntry& entry : onDisk->entries)
      entries[AnsiLower(entry.name)] = &entry;
    for (const std::size_t variation : variations) {
      const auto own = sections.find(catalogue.aircraft[variation].section);
      // A section index from the catalogue that the reread file no longer holds gets no size.
      if (own == sections.end()) continue;  // changed since the load
      const std::set<std::size_t> gone = {variation};
      std::set<std::string> counted;
      for (const ItemKey& item : kItemKeys) {
        const std::string name = NamedEntry(item, own->second.*item.field);
        // counted stops one entry from being added twice, for example when kb_checklists and
        // kb_reference both name "notes.txt".
        if (name.empty() || !counted.insert(name).second) continue;
        const auto entry = entries.find(name);
        // The entry's kind must match the key's: a file named like a folder key is not counted,
        // and links never are.
        if (entry == entries.end() || entry->second->isFolder != item.isFolder ||
            entry->second->isLink)
          continue;
        // Any other section naming the same entry under any key makes it shared; for example two
        // sections with an empty texture= both name "texture".
        const bool shared = std::any_of(sections.begin(), sections.end(), [&](const auto& other) {
          return other.first != own->first &&
                 std::any_of(std::begin(kItemKeys), std::end(kItemKeys), [&](const ItemKey& key) {
                   return NamedEntry(key, other.second.*key.field) == name;
                 });
        });
        const std::string path = folder + "\\" + entry->second->name;
        if (shared || reachedByOthers(path, gone, {})) continue;
        // Folders are measured with FolderSize and files with FileSize.
        sizes[variation] += item.isFolder ? FolderSize(path, disk) : disk.FileSize(path);
      }
    }
  }
  return sizes;
}

}  // namespace qm

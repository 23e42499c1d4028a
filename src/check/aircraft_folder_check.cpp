/*
 * Checks one aircraft folder's aircraft.cfg against the entries listed for that folder.
 * FolderChecker indexes the entries by lower-cased name. Check then parses each variation section
 * into a Variation that holds its key values both as written and as the simulator reads them.
 * Three passes append, in a fixed order, to one AircraftFolderCheck: variations hidden by their
 * numbering, items named but absent, and item folders no variation names. When aircraft.cfg was
 * not read, only a not-checked finding and the folder's sound and texture folders come back. Check
 * moves its result out, so each checker serves one call.
 */
#include "check/aircraft_folder_check.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "catalogue/aircraft_cfg.h"
#include "catalogue/aircraft_cfg_sections.h"
#include "catalogue/config_text.h"
#include "check/hangar_folders.h"
#include "platform/ansi.h"
#include "removal/reached_folders.h"

namespace qm {
namespace {

using platform::AnsiLower;

// A variation's key names a file or folder of the aircraft folder itself; a value with a path
// in it is not looked for.
bool NamesAnEntryOfTheFolder(const std::string& value) {
  // Any backslash, slash or colon makes the value a path. An empty value passes, and stands for
  // the item's base folder.
  return value.find_first_of("\\/:") == std::string::npos;
}

std::string ItemFolderName(const char* base, const std::string& value) {
  // ItemFolderName("texture", "blue") gives "texture.blue". An empty value gives the base name
  // alone, "texture".
  return value.empty() ? std::string(base) : std::string(base) + "." + value;
}

// The number of a header "[fltsim.N]"; nothing for one without a plain number.
std::optional<unsigned long> HeaderNumber(std::string_view header) {
  constexpr std::string_view kPrefix = "[fltsim.";
  // At least one character must lie between the prefix and the last character, which is dropped as
  // the closing bracket. The prefix is compared without regard to letter case, so "[FltSim.3]"
  // gives 3.
  if (header.size() < kPrefix.size() + 2 ||
      AnsiLower(std::string(header.substr(0, kPrefix.size()))) != kPrefix)
    return std::nullopt;
  const std::string_view digits = header.substr(kPrefix.size(), header.size() - kPrefix.size() - 1);
  unsigned long number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // from_chars must consume every character. "[fltsim.1a]" stops at "a" and gives nothing, and so
  // does a sign or a number too large for unsigned long.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

// One variation section of the file. keys differs from raw only in the item fields that Check
// converts.
struct Variation {
  AircraftEntry keys;  // each value as the simulator reads it
  AircraftEntry raw;   // each value as it stands
  std::string header;
  std::optional<unsigned long> number;

  // A section with no title is named by its header in findings.
  std::string Name() const { return keys.title.empty() ? header : keys.title; }
};

// One item a variation names: its key, and the folder's base name or the file's extension.
struct ItemKey {
  // The AircraftEntry member that holds the value, so that one table can drive every pass over the
  // items.
  std::string AircraftEntry::*field;
  // For a folder item this is its base name; for a file item it is the extension appended to the
  // value.
  const char* name;
  bool isFolder;
  const char* what;  // how the finding names it
};

// Only the first four entries are folders, and FindUnnamedItemFolders weighs only those.
// FindMissingItems treats panel and sound more leniently than the others.
constexpr ItemKey kItemKeys[] = {
    {&AircraftEntry::model, "model", true, "model"},
    {&AircraftEntry::texture, "texture", true, "textures"},
    {&AircraftEntry::panel, "panel", true, "panel"},
    {&AircraftEntry::sound, "sound", true, "sound"},
    {&AircraftEntry::sim, ".air", false, "flight model"},
    {&AircraftEntry::checklist, ".cfg", false, "checklist"},
    {&AircraftEntry::kb_checklists, ".txt", false, "kneeboard checklist"},
    {&AircraftEntry::kb_reference, ".txt", false, "kneeboard reference"},
};

class FolderChecker {
 public:
  explicit FolderChecker(const AircraftFolderOnDisk& folder) : folder_(folder) {
    // When two entries differ only in letter case, emplace keeps the first. The map points into
    // folder.entries, which must outlive the checker.
    for (const platform::ListedEntry& entry : folder.entries)
      entries_.emplace(AnsiLower(entry.name), &entry);
  }

  AircraftFolderCheck Check() {
    const std::string configPath = folder_.path + "\\" + folder_.configName;
    // A non-empty reason means the bytes were never read, so nothing that depends on them can run.
    if (!folder_.configUnread.empty()) {
      NotRead(configPath, folder_.configUnread);
      return std::move(result_);
    }
    const std::string& bytes = folder_.configBytes;
    result_.configRead = true;
    const std::vector<CfgSection> sections = SectionsOf(bytes);
    for (const CfgSection& section : sections) {
      if (!section.IsVariation()) continue;
      Variation& variation = variations_.emplace_back();
      ReadVariationKeys(ConfigTextOf(section.TextIn(bytes)), variation.raw);
      variation.keys = variation.raw;
      // Only the item fields are converted. Every other field keeps the value as written.
      for (const ItemKey& item : kItemKeys)
        variation.keys.*item.field = ValueAsTheSimulatorReadsIt(variation.raw.*item.field);
      variation.keys.folder = variation.raw.folder = folder_.path;
      variation.header = std::string(section.header);
      variation.number = HeaderNumber(section.header);
      // The catalogue does not hold a header behind blanks, so what its sound and texture folders
      // reach is counted from here instead.
      if (section.indented) result_.uncatalogued.push_back(variation.raw);
    }
    result_.hasVariations = !variations_.empty();
    // These passes run in this order, so numbering findings come before missing items. Unnamed
    // folders go to a list of their own.
    FindNumberingGap(configPath);
    FindMissingItems();
    FindUnnamedItemFolders();
    return std::move(result_);
  }

 private:
  // What depends on the file is not checked; what its sound and texture folders reach still
  // counts.
  void NotRead(const std::string& configPath, const std::string& why) {
    result_.findings.push_back(
        {FindingKind::kNotChecked,
         folder_.path,
         {},
         {configPath},
         "The aircraft.cfg could not be read (" + why +
             "), so its variations, what they name and which of its folders are unused were "
             "not checked."});
    for (const platform::ListedEntry& entry : folder_.entries) {
      if (!entry.isFolder) continue;
      const std::string lowered = AnsiLower(entry.name);
      // Without the file, any sound or texture folder may be in use. Each subfolder gets an entry,
      // and the entry is dropped again unless the subfolder is one of these.
      AircraftEntry& maybe = result_.uncatalogued.emplace_back();
      maybe.folder = folder_.path;
      // The suffix keeps its spelling: "Sound.GE" gives sound "GE". A bare "sound" or "texture" is
      // kept with both values empty, which names the base folder.
      if (lowered.starts_with("sound.")) maybe.sound = entry.name.substr(6);
      if (lowered.starts_with("texture.")) maybe.texture = entry.name.substr(8);
      if (maybe.sound.empty() && maybe.texture.empty() && lowered != "sound" &&
          lowered != "texture")
        result_.uncatalogued.pop_back();
    }
  }

  // The simulator reads [fltsim.0], [fltsim.1], ... up to the first number missing, the first
  // section of each number only.
  void FindNumberingGap(const std::string& configPath) {
    std::set<unsigned long> numbers;
    for (const Variation& variation : variations_) {
      if (variation.number) numbers.insert(*variation.number);
    }
    // This is the smallest number not present: with 0, 1 and 3, firstMissing is 2.
    unsigned long firstMissing = 0;
    while (numbers.contains(firstMissing)) ++firstMissing;
    std::set<unsigned long> read;
    std::vector<std::string> hidden;
    bool beyondGap = false;
    bool repeated = false;
    bool unnumbered = false;
    // Only the first section of each number below the gap reaches continue and is read. With 0, 1,
    // 1 and 3, the second 1 counts as repeated and 3 as beyond the gap. A number beyond the gap is
    // counted that way even when it repeats.
    for (const Variation& variation : variations_) {
      if (!variation.number) {
        unnumbered = true;
      } else if (*variation.number > firstMissing) {
        beyondGap = true;
      } else if (!read.insert(*variation.number).second) {
        repeated = true;
      } else {
        continue;
      }
      hidden.push_back(variation.Name());
    }
    if (hidden.empty()) return;
    std::vector<std::string> causes;
    if (beyondGap) causes.push_back("[fltsim." + std::to_string(firstMissing) + "] is missing");
    if (repeated) causes.push_back("a number stands twice");
    if (unnumbered) causes.push_back("a header has no number");
    std::string why =
        "The simulator reads [fltsim.0], [fltsim.1], ... in turn, up to the first "
        "number missing and only the first section of each number, and here ";
    for (std::size_t i = 0; i < causes.size(); ++i)
      why += (i == 0 ? "" : i + 1 == causes.size() ? " and " : ", ") + causes[i];
    why += ", so it never shows these variations.";
    // The finding is marked fixable, and bytes stays 0 because nothing is freed.
    result_.findings.push_back(
        {FindingKind::kNumberingGap, folder_.path, hidden, {configPath}, why, 0, true});
  }

  const platform::ListedEntry* Entry(const std::string& name) const {
    const auto it = entries_.find(AnsiLower(name));
    return it == entries_.end() ? nullptr : it->second;
  }

  // Whether the folder holds any folder of that item ("panel", "panel.1", ...): one with none
  // at all is an aircraft for AI traffic only, which needs no panel or sound.
  bool HasAnyFolderOf(const char* base) const {
    // IsItemFolderName decides which names are item folders. The prefix test then picks the item,
    // letter case aside.
    return std::any_of(
        folder_.entries.begin(), folder_.entries.end(), [&](const platform::ListedEntry& entry) {
          const std::string lowered = AnsiLower(entry.name);
          return entry.isFolder && IsItemFolderName(entry.name) && lowered.starts_with(base);
        });
  }

  void FindMissingItems() {
    struct Missing {
      const ItemKey* item;
      std::vector<std::string> titles;
    };
    std::map<std::string, Missing> missing;  // the path as named -> who names it
    std::vector<std::string> order;
    for (const Variation& variation : variations_) {
      for (const ItemKey& item : kItemKeys) {
        const std::string& value = variation.keys.*item.field;
        if (!NamesAnEntryOfTheFolder(value)) continue;
        // An empty file value names nothing, while an empty folder value names the base folder.
        if (!item.isFolder && value.empty()) continue;
        const bool suffixedOnly =
            item.field == &AircraftEntry::panel || item.field == &AircraftEntry::sound;
        // Panel and sound are checked only when a suffix is named and the folder holds some folder
        // of that item. An aircraft with no panel folder at all is not faulted for naming one.
        if (suffixedOnly && (value.empty() || !HasAnyFolderOf(item.name))) continue;
        const std::string name =
            item.isFolder ? ItemFolderName(item.name, value) : value + item.name;
        const platform::ListedEntry* entry = Entry(name);
        // An entry of the wrong kind, such as a file where a folder is named, counts as missing.
        if (entry && entry->isFolder == item.isFolder) continue;
        const std::string path = folder_.path + "\\" + name;
        // The map groups the variations that name the same path, spelled the same way. order keeps
        // the order in which paths were first met, which the sorted map loses.
        auto [it, first] = missing.try_emplace(path, Missing{&item, {}});
        if (first) order.push_back(path);
        it->second.titles.push_back(variation.Name());
      }
      // Recorded for every variation whose panel value is not a path, whether or not the folder
      // exists. An empty value records the base panel folder.
      if (NamesAnEntryOfTheFolder(variation.keys.panel)) {
        result_.panelUsers.emplace_back(
            AnsiLower(folder_.path + "\\" + ItemFolderName("panel", variation.keys.panel)),
            variation.Name());
      }
    }
    for (const std::string& path : order) {
      const Missing& m = missing.at(path);
      // Strips the aircraft folder and its backslash to get back the name formed above.
      const std::string name = path.substr(folder_.path.size() + 1);
      std::string why = "The " + std::string(m.item->isFolder ? "folder" : "file") + " \"" + name +
                        "\" named for the " + m.item->what +
                        " is not in the aircraft folder, so the simulator shows the variations "
                        "that name it without it.";
      result_.findings.push_back(
          {m.item->isFolder ? FindingKind::kMissingFolder : FindingKind::kMissingFile,
           folder_.path,
           m.titles,
           {path},
           std::move(why)});
    }
  }

  // Every item folder any variation section names, by its value as it stands or as the
  // simulator reads it, is used; the others are weighed by the check.
  void FindUnnamedItemFolders() {
    // With no variations there is nothing to weigh folders against, so no folder is listed.
    if (variations_.empty()) return;
    std::set<std::string> named;
    for (const Variation& variation : variations_) {
      for (const ItemKey& item : kItemKeys) {
        if (!item.isFolder) continue;
        // Both spellings count as naming a folder, so a folder reached either way is never listed.
        named.insert(AnsiLower(ItemFolderName(item.name, variation.raw.*item.field)));
        named.insert(AnsiLower(ItemFolderName(item.name, variation.keys.*item.field)));
      }
    }
    for (const platform::ListedEntry& entry : folder_.entries) {
      // Links are never listed, whatever names them.
      if (entry.isFolder && !entry.isLink && IsItemFolderName(entry.name) &&
          !named.contains(AnsiLower(entry.name)))
        result_.unnamedItemFolders.push_back(folder_.path + "\\" + entry.name);
    }
  }

  const AircraftFolderOnDisk& folder_;
  // Keys are lower-cased names, and values point into folder_.entries.
  std::unordered_map<std::string, const platform::ListedEntry*> entries_;
  std::vector<Variation> variations_;
  AircraftFolderCheck result_;
};

}  // namespace

AircraftFolderCheck CheckAircraftFolder(const AircraftFolderOnDisk& folder) {
  // A fresh checker is made for each call, because Check moves its result out.
  return FolderChecker(folder).Check();
}

}  // namespace qm

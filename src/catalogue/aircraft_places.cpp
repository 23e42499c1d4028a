/*
 * Gathers the folders a simulator reads aircraft from. FindAircraftPlaces adds the fixed main
 * folders, then those named in FSX's fsx.cfg or in Prepar3D's simobjects.cfg, add-ons.cfg and
 * add-on.xml files. Each configuration text goes through SettingsOf, which gives a lower-cased
 * section and key with a trimmed value. Every candidate folder goes through PlaceList::Add, which
 * resolves it against its base, drops vehicle folders and nested folders, and keeps missing or
 * unreadable places as "PATH: why" lines. Take moves both lists out at the end, so it is called
 * last.
 */
#include "catalogue/aircraft_places.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "catalogue/config_text.h"
#include "platform/ansi.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "platform/text_file.h"
#include "platform/windows_path.h"

namespace qm {
namespace {

using platform::AnsiLower;
using platform::LookupFilter;

// The SimObjects folders of vehicles that are not aircraft.
constexpr const char* kNoAircraft[] = {"animals", "boats",           "groundvehicles", "misc",
                                       "avatars", "countermeasures", "submersible",    "weapons"};

// Strips blanks and tabs at both ends, then one pair of enclosing double quotes: '  "C:\A" ' gives
// C:\A. Blanks inside the quotes stay, and a lone quote is kept.
std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = text.substr(1, text.size() - 2);
  return std::string(text);
}

// One key of a configuration file: its section and key lower-cased, its value as written.
struct Setting {
  std::string section;
  std::string key;
  std::string value;
};

std::vector<Setting> SettingsOf(std::string_view text) {
  std::vector<Setting> settings;
  std::string section;
  const std::string configText = ConfigTextOf(WithoutByteOrderMark(text));
  for (std::size_t start = 0; start < configText.size();) {
    const std::size_t end = LineEndOf(configText, start);
    // A line is trimmed before its brackets or "=" are looked at, so indented keys and headers
    // count too.
    const std::string line = Trimmed(std::string_view(configText).substr(start, end - start));
    // Steps over a two-byte CR LF line end; past the last line, start exceeds the size and the
    // loop ends.
    start = end + kCrLf.size();
    // A header needs both brackets after trimming: "[ Main ]" gives section "main". Keys take the
    // last section seen, and an empty section before any header.
    if (line.starts_with('[') && line.ends_with(']')) {
      section = AnsiLower(Trimmed(std::string_view(line).substr(1, line.size() - 2)));
    } else if (const std::size_t equals = line.find('='); equals != std::string::npos) {
      settings.push_back({section, AnsiLower(Trimmed(std::string_view(line).substr(0, equals))),
                          Trimmed(std::string_view(line).substr(equals + 1))});
    }
  }
  return settings;
}

bool IsFalse(const std::string& value) {
  // Only "false" in any case, or "0", is false; anything else, an empty value included, is true.
  return AnsiLower(value) == "false" || value == "0";
}

std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 2 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

bool IsAbsolute(const std::string& path) {
  // Only a drive letter and colon make a path absolute; every other path is joined to its base.
  return path.size() >= 2 && path[1] == ':';
}

// How the places are gathered: each once, in the order met, and what could not be read.
class PlaceList {
 public:
  PlaceList(const std::string& fsPath) : fsPath_(fsPath) {}

  // `path` absolute, or relative to `base`. A place that is not there is said only when
  // `required`.
  void Add(const std::string& base, const std::string& value, bool required, bool main = false) {
    const std::string configured = WithoutTrailingSeparators(value);
    // An empty value adds nothing and reports nothing.
    if (configured.empty()) return;
    const std::string path =
        WithoutTrailingSeparators(IsAbsolute(configured) ? configured : base + "\\" + configured);
    // The last name, lower-cased, is checked against the vehicle folders before the disk is
    // touched: "...\SimObjects\Boats" gives "boats" and is skipped.
    const std::string lastName = AnsiLower(path.substr(path.find_last_of("\\/") + 1));
    if (std::find(std::begin(kNoAircraft), std::end(kNoAircraft), lastName) !=
        std::end(kNoAircraft))
      return;
    std::optional<std::string> spelled;
    try {
      spelled = platform::SpelledOnDisk(path);
      // SpelledOnDisk gives the path as the disk spells it; a plain file of that name counts as
      // not there.
      if (spelled && !(platform::GetAttributes(*spelled) & platform::kDirectory)) spelled.reset();
    } catch (const platform::FsError& error) {
      // A place that cannot be opened is reported once, required or not.
      if (!Said(path)) notRead_.push_back(path + ": " + error.reason());
      return;
    }
    if (!spelled) {
      // A missing place that is not required, such as SimObjects\Rotorcraft, passes without a
      // line.
      if (required && !Said(path)) notRead_.push_back(path + ": the folder is not there");
      return;
    }
    const std::string folder = WithoutTrailingSeparators(*spelled);
    // A folder within one already listed is walked by that one and is dropped.
    for (const AircraftPlace& place : places_) {
      if (platform::IsWithinFolder(folder, place.folder)) return;
    }
    // A place found later that holds one found before takes its turn; the one inside goes.
    std::erase_if(places_, [&](const AircraftPlace& place) {
      // A main place, whose label is empty, is never removed here.
      return !place.label.empty() && platform::IsWithinFolder(place.folder, folder);
    });
    // The main place gets an empty label; every other place gets LabelOf.
    places_.push_back({folder, main ? "" : LabelOf(folder)});
  }

  void NotRead(std::string line) { notRead_.push_back(std::move(line)); }

  AircraftPlaces Take() { return {std::move(places_), std::move(notRead_)}; }

 private:
  bool Said(const std::string& path) const {
    return std::any_of(notRead_.begin(), notRead_.end(), [&](const std::string& line) {
      // Matches lines that begin with the path and ": " in any letter case, so a path reported
      // under another spelling is not reported again.
      return AnsiLower(line).starts_with(AnsiLower(path) + ": ");
    });
  }

  // The place below the simulator folder, or its whole path, as a name can hold it.
  std::string LabelOf(const std::string& folder) const {
    // A folder below the simulator folder loses that prefix and its separator: with fsPath_
    // "C:\FS", "C:\FS\SimObjects\Jets" gives "SimObjects-Jets". Any other keeps its whole path:
    // "D:\Add\Jets" gives "D-Add-Jets".
    std::string label = platform::IsWithinFolder(folder, fsPath_) && folder.size() > fsPath_.size()
                            ? folder.substr(fsPath_.size() + 1)
                            : folder;
    std::erase(label, ':');
    for (char& c : label) {
      if (std::string_view("\\/*?\"<>|").find(c) != std::string_view::npos) c = '-';
    }
    return label;
  }

  std::string fsPath_;
  std::vector<AircraftPlace> places_;
  std::vector<std::string> notRead_;
};

// The text of a configuration file, or nothing when it is not there; one that is there but
// cannot be read is said.
std::optional<std::string> ReadIfThere(const std::string& path, PlaceList& places) {
  try {
    // Lookup gives the file's name as it stands in its folder, or empty when no plain file
    // matches; the file is then read under that name.
    const std::string name = platform::Lookup(path, LookupFilter::kPlainFiles);
    if (name.empty()) return std::nullopt;
    return platform::ReadFileBytes(path.substr(0, path.rfind('\\') + 1) + name);
  } catch (const platform::FsError& error) {
    places.NotRead(path + ": " + error.reason());
    return std::nullopt;
  }
}

void AddFsxPaths(Simulator simulator, const std::string& fsPath,
                 const platform::UserFolders& userFolders, PlaceList& places) {
  // Without an application data folder no fsx.cfg is read, and only the fixed places stay.
  if (userFolders.appData.empty()) return;
  // The Steam Edition installed beside FSX keeps its own; alone, it keeps FSX's.
  std::optional<std::string> text;
  if (simulator == Simulator::kFsxSteamEdition)
    text = ReadIfThere(userFolders.appData + "\\Microsoft\\FSX-SE\\fsx.cfg", places);
  // FSX's own file is read for any other simulator, and for the Steam Edition when its file is
  // missing or cannot be read.
  if (!text) text = ReadIfThere(userFolders.appData + "\\Microsoft\\FSX\\fsx.cfg", places);
  if (!text) return;
  for (const Setting& setting : SettingsOf(*text)) {
    // Only [Main] keys named SimObjectPaths.N count, each relative to the simulator folder and
    // required, so a missing one is reported.
    if (setting.section == "main" && setting.key.starts_with("simobjectpaths."))
      places.Add(fsPath, setting.value, true);
  }
}

// "Prepar3D v4" (v1: "Prepar3D"), as its configuration folders are named.
std::string Prepar3dFolderName(int version) {
  return version == 1 ? "Prepar3D" : "Prepar3D v" + std::to_string(version);
}

// [Entry.N] or [Package.N] sections: each with its Path=, Active= and Required=.
struct Entry {
  std::string path;
  bool active = true;
  bool required = true;
};

std::vector<Entry> EntriesOf(const std::string& text, std::string_view sectionPrefix) {
  std::vector<Entry> entries;
  std::string current;
  for (const Setting& setting : SettingsOf(text)) {
    if (!setting.section.starts_with(sectionPrefix)) continue;
    // A new entry starts whenever the section changes, so a section met again after another one
    // gives a second entry.
    if (entries.empty() || setting.section != current) {
      entries.emplace_back();
      current = setting.section;
    }
    if (setting.key == "path") entries.back().path = setting.value;
    if (setting.key == "active") entries.back().active = !IsFalse(setting.value);
    if (setting.key == "required") entries.back().required = !IsFalse(setting.value);
  }
  return entries;
}

// The text between <tag> and </tag> from `from` on, letter case aside; nothing without both.
std::optional<std::string_view> Element(std::string_view xml, std::string_view loweredTag,
                                        std::size_t& from) {
  const std::string open = "<" + std::string(loweredTag) + ">";
  const std::string close = "</" + std::string(loweredTag) + ">";
  // Both tags are searched without regard to case, the closing one only after the opening one.
  const std::size_t start = platform::FindIgnoringCase(xml, open, from);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t end = platform::FindIgnoringCase(xml, close, start + open.size());
  if (end == std::string_view::npos) return std::nullopt;
  // `from` moves past the closing tag, so repeated calls walk the elements in turn.
  from = end + close.size();
  return xml.substr(start + open.size(), end - start - open.size());
}

// The SimObjects components of the add-on package in `packageFolder`.
void AddPackage(const std::string& packageFolder, PlaceList& places) {
  const std::optional<std::string> xml = ReadIfThere(packageFolder + "\\add-on.xml", places);
  if (!xml) return;
  std::size_t at = 0;
  while (const auto component = Element(*xml, "addon.component", at)) {
    std::size_t inside = 0;
    const auto category = Element(*component, "category", inside);
    // `inside` starts again at zero, so the path is found whether it stands before or after the
    // category.
    inside = 0;
    const auto path = Element(*component, "path", inside);
    // Only SimObjects components count, each relative to its package folder and required.
    if (category && path && AnsiLower(Trimmed(*category)) == "simobjects")
      places.Add(packageFolder, Trimmed(*path), true);
  }
}

void AddPrepar3dPaths(int version, const std::string& fsPath,
                      const platform::UserFolders& userFolders, PlaceList& places) {
  const std::string folderName = Prepar3dFolderName(version);
  // Program data is read before application data, and both may add places.
  for (const std::string& base : {userFolders.programData, userFolders.appData}) {
    if (base.empty()) continue;
    const std::string configFolder = base + "\\Lockheed Martin\\" + folderName;
    if (const auto text = ReadIfThere(configFolder + "\\simobjects.cfg", places)) {
      for (const Entry& entry : EntriesOf(*text, "entry.")) {
        if (entry.active) places.Add(fsPath, entry.path, entry.required);
      }
    }
    // add-ons.cfg and the Documents packages are read only from v3 on.
    if (version < 3) continue;
    if (const auto text = ReadIfThere(configFolder + "\\add-ons.cfg", places)) {
      for (const Entry& entry : EntriesOf(*text, "package.")) {
        // Entries without a path are skipped; trailing separators go before "\add-on.xml" is
        // appended.
        if (entry.active && !entry.path.empty())
          AddPackage(WithoutTrailingSeparators(entry.path), places);
      }
    }
  }
  if (version < 3 || userFolders.documents.empty()) return;
  // Packages in the Documents folder are found without being listed anywhere.
  const std::string addOns =
      userFolders.documents +
      (version == 3 ? "\\Prepar3D v3 Files\\add-ons" : "\\" + folderName + " Add-ons");
  std::vector<std::string> packages;
  try {
    packages = platform::ListFolder(addOns, platform::ListFilter::kNormalOrDirectory);
  } catch (const platform::FsError& error) {
    // A folder that cannot be listed is reported with its name, a trailing backslash and the
    // reason, and yields no packages.
    places.NotRead(addOns + "\\: " + error.reason());
  }
  // Every entry listed is tried as a package; one without an add-on.xml adds nothing and reports
  // nothing.
  for (const std::string& package : packages) AddPackage(addOns + "\\" + package, places);
}

}  // namespace

AircraftPlaces FindAircraftPlaces(Simulator simulator, const std::string& fsPath,
                                  const platform::UserFolders& userFolders) {
  PlaceList places(fsPath);
  // A simulator without SimObjects has one main place, its Aircraft folder. It is not required, so
  // when it is missing the list is empty and nothing is reported.
  if (!KeepsSimObjects(simulator)) {
    places.Add(fsPath, "Aircraft", false, true);
    return places.Take();
  }
  // Airplanes is added first as the main place; Rotorcraft and the configured places follow with
  // labels.
  places.Add(fsPath, "SimObjects\\Airplanes", false, true);
  places.Add(fsPath, "SimObjects\\Rotorcraft", false);
  // A positive Prepar3dVersion selects Prepar3D's configuration; every other SimObjects simulator
  // reads fsx.cfg.
  if (const int version = Prepar3dVersion(simulator); version > 0) {
    AddPrepar3dPaths(version, fsPath, userFolders, places);
  } else {
    AddFsxPaths(simulator, fsPath, userFolders, places);
  }
  return places.Take();
}

}  // namespace qm

#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/folder_stamp.h"

namespace qm {

// One aircraft variation: one [fltsim...] section of an aircraft.cfg. Key values are kept
// exactly as they stand after the "=".
struct AircraftEntry {
  std::string folder;  // the folder holding the aircraft.cfg, no trailing backslash
  std::string title;
  std::string sim;
  std::string model;
  std::string panel;
  std::string sound;
  std::string texture;
  std::string checklist;
  std::string kb_checklists;
  std::string kb_reference;
  std::string sectionText;  // the section's raw text, lines joined by CR LF
  std::size_t section = 0;  // which section of its aircraft.cfg it is, counting every one

  bool operator==(const AircraftEntry&) const = default;
};

// One panel.cfg.
struct PanelEntry {
  std::string folder;  // the folder holding the panel.cfg, no trailing backslash
  std::string gauges;  // gauge tokens joined by CR LF, then CR LF "-end of list-"; or empty
  bool uses_alias = false;

  bool operator==(const PanelEntry&) const = default;
};

// Entries the searches passed over because no Windows path can name them (their host names
// hold "\\" or have no ANSI form), so that nothing of the program can ever touch them.
struct UnnamableEntries {
  // Each folder holding some, in the order the search met them: what a read of one aircraft
  // folder again takes out and puts back.
  struct Folder {
    std::string folder;     // ANSI
    std::string firstName;  // the host name (UTF-8) of the first one in it
    std::size_t count = 0;

    bool operator==(const Folder&) const = default;
  };
  std::vector<Folder> folders;

  std::size_t count() const {
    std::size_t all = 0;
    for (const Folder& folder : folders) all += folder.count;
    return all;
  }
  // The folder holding the first one, and its name; empty when there is none.
  std::string firstFolder() const { return folders.empty() ? "" : folders.front().folder; }
  std::string firstName() const { return folders.empty() ? "" : folders.front().firstName; }

  bool operator==(const UnnamableEntries&) const = default;
};

// A sound or texture folder of an aircraft ("sound", "texture.blue") as the load listed it,
// with the stamp it had then: while its stamp stays the same, whether it holds its sound.cfg
// or texture.cfg is known without listing it again. Only folders whose stamp was settled.
struct ListedItemFolder {
  std::string folder;  // as the walk spells it, no trailing backslash
  platform::FolderStamp stamp;
  std::string configFile;  // its sound.cfg or texture.cfg as spelled on disk; empty for none

  bool operator==(const ListedItemFolder&) const = default;
};

// A folder the simulator finds aircraft folders in: its Aircraft folder, a SimObjects folder
// (Airplanes, Rotorcraft), or one more that its own configuration names.
struct AircraftPlace {
  std::string folder;  // as spelled on disk, no trailing backslash
  // What the name of an aircraft's backup folder adds to tell this place from the others, as
  // "C172 (SimObjects-Rotorcraft)"; empty for the simulator's main place (Aircraft, Airplanes).
  std::string label;

  bool operator==(const AircraftPlace&) const = default;
};

// Where a simulator finds the gauge a panel names as "FILE!NAME".
enum class GaugeSearch {
  kGauFiles,  // FILE.gau in the Gauges folder (FS98 to FS2002)
  // FILE.gau, FILE.cab or a folder FILE of XML gauges: in the panel folder, then in the
  // Gauges folder (FS2004)
  kPanelFolderFirst,
  kPanelFolderFirstAndDlls,  // the same, and FILE.dll (FSX on)
};

// The main window's picture of what is installed, in the order the search found it. A load
// rebuilds it whole; after a removal or a restore, the aircraft folders it touched are read
// again and put in their places.
struct Catalogue {
  // Deques: a growing catalogue never holds its entries twice while it moves them.
  std::deque<AircraftEntry> aircraft;
  std::deque<PanelEntry> panels;
  UnnamableEntries unnamable;
  // aircraft.cfg and panel.cfg files found but not read: "PATH: why", and folders that are
  // there but could not be read: "PATH\: why"; in the order met.
  std::vector<std::string> unreadable;
  // In the order the search listed them; only while keepsItemFolders, which a load for a
  // listing alone, that no removal is planned from, turns off to be spared their cost.
  std::deque<ListedItemFolder> itemFolders;
  bool keepsItemFolders = true;
  // The places the load walked, in turn; the first is the simulator's main one.
  std::vector<AircraftPlace> places;
  // Places the simulator's configuration names that are not there or could not be read, and
  // configuration files that could not be read: "PATH: why".
  std::vector<std::string> placesNotRead;

  void Reset() {
    places.clear();
    placesNotRead.clear();
    aircraft.clear();
    panels.clear();
    unnamable = {};
    unreadable.clear();
    itemFolders.clear();
  }
};

}  // namespace qm

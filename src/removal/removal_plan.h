#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/records.h"

// A removal computed before anything is done: what goes, what stays and why, and where the
// copies go. Planning (removal.h) reads the disk and writes nothing; carrying out a plan does
// what it says, the dry run prints it.
namespace qm {

// How far the load's listing of sound and texture folders is trusted when a plan reads what
// other aircraft reach: stamped again, folder by folder, since another program may have changed
// them after the load; or taken as it stands, by a plan that carries nothing out and follows the
// load at once.
enum class ItemFolderListing { kStampedAgain, kAsLoaded };

// Where a removal works: the simulator's aircraft and gauge folders (as the settings hold
// them) and the backup folder, Temp_Path in the current directory.
struct RemovalFolders {
  std::string aircraftPath;  // the simulator's main place of aircraft
  std::string gaugesPath;
  std::string backupFolder;
  // The simulator's further places of aircraft (SimObjects\Rotorcraft, configured ones).
  std::vector<AircraftPlace> morePlaces{};
  GaugeSearch gaugeSearch = GaugeSearch::kGauFiles;
};

// The stages of a removal, each announced in the progress window as it begins.
enum class RemovalStage {
  kGathering = 1,   // "Gathering Information": the variation and its panel
  kMakingFolders,   // "Creating Temp Folders": the backup folder
  kReading,         // "Getting Aircraft's Data": aircraft.cfg
  kSearching,       // "Searching Shared Files": what others use; the section goes
  kGauges,          // "Deleting Gauges Files"
  kItems,           // "Deleting Aircraft's Files"
  kAircraftFolder,  // "Deleting Aircraft's Folder": only for the last variation of a folder
};

// One step of a stage that changes the disk.
struct PlannedStep {
  enum class Kind {
    kMakeBackupFolder,  // backupPath, unless it is there
    kMove,              // path into backupPath: a file, or a link (never what it points to)
    kRemoveFolder,      // path, emptied by the steps before it
  };
  Kind kind = Kind::kMove;
  std::string path;
  std::string backupPath{};
  std::uint64_t bytes = 0;  // of a file moved
};

// Something of the variation's that stays, and why.
struct KeptItem {
  std::string path;
  std::string reason;               // "used by the variation \"Alpha\""
  std::vector<std::string> keptBy;  // the titles (or panel folders, headers) that keep it
  bool saidAtTheEnd = false;        // not the variation's own sharing: the end message says it
};

struct RemovalPlan {
  // Why the removal cannot be carried out, or empty text; nothing changes then. The stage
  // whose check refuses it, and whether the list no longer shows the disk (it is loaded
  // again after the message).
  std::string refusal;
  RemovalStage refusedAt = RemovalStage::kGathering;
  bool listOutdated = false;

  AircraftEntry variation;
  PanelEntry panel;  // the variation's own panel, or an empty one
  RemovalFolders folders;
  std::string aircraftPlace;  // the place of aircraft its folder is in (folders.aircraftPath, ...)
  // The aircraft folder below its place, as on disk ("Vendor\C172"); for a place other than
  // the main one, with the place's label: "Bell 206 (SimObjects-Rotorcraft)".
  std::string backupName;
  std::string backupFolder;  // the aircraft's own, below Temp_Path; made new by the removal
  std::vector<std::string> backupLevels;  // the levels above it, outermost first

  // aircraft.cfg as it was read, and what becomes of it: it goes whole with the last
  // variation of its folder; else only the section goes and the other headers are renumbered.
  std::string configPath;
  std::string configBackupCopy;
  std::string configBytes;
  std::size_t sectionFrom = 0;
  std::size_t sectionTo = 0;
  bool lastVariation = true;
  std::string configAfter;  // the new file when other sections stay

  // The gauge question is asked only when the panel goes with the variation and borrows no
  // other panel; the gauge steps run only after a Yes.
  bool asksAboutGauges = false;
  std::vector<PlannedStep> gaugeSteps;
  std::vector<KeptItem> keptGauges;
  // Gauges that cannot go though they are not shared (behind a link): "path: why".
  std::vector<std::string> gaugesLeftInPlace;

  std::vector<PlannedStep> itemSteps;    // the variation's files and item folders
  std::vector<PlannedStep> folderSteps;  // everything else of the folder, and the folder
  std::vector<KeptItem> kept;
  // Item folders that will still hold something once their files went: "path: why".
  std::vector<std::string> leftInPlace;

  bool refused() const { return !refusal.empty(); }
};

}  // namespace qm

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The removal's record: a plain-text file in the aircraft's backup folder that says what the
// removal took out of the simulator's folders and where each file went. Each step is written
// before it is taken, so whatever ends a removal (a failure, Ctrl-C, a crash), the record
// names every file its backup folder holds; a restore reads it to put them back.
namespace qm {

class FileActions;

// A name no aircraft gives a file of its own.
inline constexpr const char* kRemovalRecordName = "quillmoor-removal.txt";

// Where a removal works and what it removes, as its record's first lines say.
struct RemovalRecordHeader {
  std::string title;
  std::string sectionText;     // lines joined by CR LF, as the readers give it
  std::string aircraftFolder;  // the variation's folder
  std::string simulatorAircraftFolder;
  std::string simulatorGaugesFolder;
  std::string backupFolder;  // the aircraft's backup folder
  std::string started;       // local time, "2026-01-31 14:05:09 +0100"
};

enum class RemovalRecordEnd {
  kNone,        // no end line: the removal was killed, or is still running
  kCompleted,   // everything it decided to take went into the backup folder
  kIncomplete,  // it ended, leaving some of it in place
  kStopped,     // stopped before its end (Ctrl-C)
};

// Where a section stands in aircraft.cfg as it was: [from, to) of its bytes.
struct RecordedSection {
  std::size_t from = 0;
  std::size_t to = 0;
};

// What a record says, read back.
struct RecordedRemoval {
  RemovalRecordHeader header;
  // Each file moved into the backup folder: its place and its backup copy.
  std::vector<std::pair<std::string, std::string>> moves;
  // aircraft.cfg: its place and its backup copy, and whether it went whole (moved) or only
  // lost the section (copied, then replaced).
  std::optional<std::pair<std::string, std::string>> configuration;
  bool configurationWentWhole = false;
  std::optional<RecordedSection> section;
  bool configurationReplaced = false;  // the file without the section was to replace it
  std::string replacedFile;            // the file the replace line names
  bool sectionRestored = false;        // a restore has put the section back
  // A restore was about to put the section back into a file that held it so many times: more
  // there now, and it went in (the restore was cut short before it said so).
  std::optional<std::size_t> copiesBeforeSectionWentBack;
  bool deleting = false;                    // Empty Folder (or one backup's deletion) began
  std::vector<std::string> removedFolders;  // in the order removed
  RemovalRecordEnd end = RemovalRecordEnd::kNone;
};

// Reads a record's text; lines it does not know (or that a crash cut short) are passed over.
RecordedRemoval ReadRemovalRecord(std::string_view text);

// The local time as records give it.
std::string RecordTimeNow();

// Writes one removal's record through the removal's FileActions. Until Start, and after
// Discard, it writes nothing. The lines about steps throw platform::FsError when they cannot
// be written: the step must then not be taken, so that no file is in the backup folder
// without its line.
class RemovalRecord {
 public:
  explicit RemovalRecord(FileActions& actions) : actions_(actions) {}

  // Makes the record in the backup folder, its header flushed. Throws platform::FsError.
  void Start(const RemovalRecordHeader& header);
  bool started() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

  // aircraft.cfg goes whole (the last variation of its folder) or keeps the other sections:
  // its move, or its copy, and where the section stands in it.
  void ConfigurationFileGoes(const std::string& file, const std::string& backupCopy,
                             RecordedSection section);
  void SectionGoes(const std::string& file, const std::string& backupCopy, RecordedSection section);
  void Replacing(const std::string& file);
  void Moving(const std::string& file, const std::string& backupCopy);
  void RemovingFolder(const std::string& folder);

  // Notes; a failure to write them changes nothing of the removal.
  void Failed(const std::string& reason);
  void Ended(RemovalRecordEnd end, std::size_t leftBehind);

  // The removal stopped before it changed anything: the record goes with its backup folder.
  void Discard();

 private:
  void Write(const std::string& lines, bool flush);
  void Note(const std::string& lines, bool flush);

  FileActions& actions_;
  std::string path_;
  std::optional<std::size_t> roomForTheEnd_;  // where its header keeps room for the end line
};

// A restore's note in the record: the section went back into aircraft.cfg.
std::string SectionRestoredLine(const std::string& file, const std::string& when);

// A restore's note in the record, flushed before it puts the section back into aircraft.cfg,
// which holds the section `copiesBefore` times.
std::string SectionGoingBackLine(const std::string& file, std::size_t copiesBefore);

// The note that the backup folder's deletion began: one cut short is known for what it is.
std::string DeletingLine(const std::string& when);

}  // namespace qm

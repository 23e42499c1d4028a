/*
 * Writes and reads the text record kept in a removal's backup folder. Start creates it with a
 * header (title, start time, folders, the variation's section text) and a padded line reserved for
 * the end. Each later step is appended before it is taken: aircraft.cfg steps are flushed, while
 * moves and folder removals are not. Ended appends the end line, or writes it over the reserved
 * line when appending fails. ReadRemovalRecord parses the same prefixes back, including the
 * restore lines built here, into a RecordedRemoval; paths are quoted with %XX escapes so any name
 * reads back unchanged.
 */
#include "removal/removal_record.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/fs_error.h"
#include "platform/text_file.h"
#include "removal/file_actions.h"

namespace qm {
namespace {

// Every line of the variation's section carries this prefix, so a section line reading "end of
// section" is never taken for the block's end, which the reader checks before the prefix.
constexpr std::string_view kSectionLine = "| ";
constexpr std::string_view kArrow = " -> ";

constexpr std::string_view kTitle = "title: ";
constexpr std::string_view kStarted = "started: ";
constexpr std::string_view kAircraftFolder = "aircraft folder: ";
constexpr std::string_view kSimulatorAircraft = "simulator's Aircraft folder: ";
constexpr std::string_view kSimulatorGauges = "simulator's Gauges folder: ";
constexpr std::string_view kBackupFolder = "backup folder: ";
constexpr std::string_view kSection = "section:";
constexpr std::string_view kEndOfSection = "end of section";
constexpr std::string_view kMove = "move ";
constexpr std::string_view kCopy = "copy ";
constexpr std::string_view kReplace = "replace ";
constexpr std::string_view kRemoveFolder = "remove-folder ";
constexpr std::string_view kSectionBytes = "the section: bytes ";
constexpr std::string_view kFailed = "  failed: ";
constexpr std::string_view kEnd = "end: ";
constexpr std::string_view kSectionRestored = "restore: the section went back into ";
constexpr std::string_view kSectionGoingBack = "restore: the section goes back into ";
constexpr std::string_view kHoldingIt = ", which holds it ";
constexpr std::string_view kDeleting = "deleting: this backup folder, by hand, at ";
// A line of the header kept for the end line, written over when the end cannot be appended (the
// disk filled up): it needs no room the record does not hold. Readers pass it over until then.
constexpr std::string_view kRoomForTheEnd = "(room for the end line, should the disk be full then)";
// The reserved line is padded with spaces to this width, so an end line longer than it cannot be
// written there.
constexpr std::size_t kRoomForTheEndWidth = 100;

// A path in quotes. The bytes that would end the quote or the line, and "%" itself, are
// written as %XX, so that any name reads back as it was.
std::string Quoted(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string quoted = "\"";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '"' || c == '%') {
      quoted += '%';
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xF];
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// Returns -1 for anything but a hex digit, which Unquote takes as a malformed escape. Lowercase
// digits are accepted too, although Quoted writes uppercase.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads a quoted path at the start of `text`, and moves `text` past it.
std::optional<std::string> Unquote(std::string_view& text) {
  if (!text.starts_with('"')) return std::nullopt;
  const std::size_t close = text.find('"', 1);
  if (close == std::string_view::npos) return std::nullopt;
  std::string path;
  for (std::size_t i = 1; i < close; ++i) {
    if (text[i] != '%') {
      path += text[i];
      continue;
    }
    // An escape needs two digits before the closing quote: in "%4" the close is at 3 and i is 1,
    // so i + 2 reaches the close and the read fails.
    if (i + 2 >= close) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  text.remove_prefix(close + 1);
  return path;
}

// "A" -> "B"
std::optional<std::pair<std::string, std::string>> PathPair(std::string_view text) {
  auto from = Unquote(text);
  if (!from || !text.starts_with(kArrow)) return std::nullopt;
  text.remove_prefix(kArrow.size());
  auto to = Unquote(text);
  if (!to) return std::nullopt;
  return std::pair{std::move(*from), std::move(*to)};
}

// from_chars reads digits only, with no sign or spaces. It fails on no digits or on overflow; on
// success `text` moves past the digits.
std::optional<std::size_t> Number(std::string_view& text) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

// Every record line ends in CRLF.
std::string Line(std::string_view text) {
  return std::string(text) + std::string(platform::kCrLf);
}

// For example, the section {120, 480} gives "the section: bytes 120 to 480 of the file as it was".
std::string SectionLines(RecordedSection section) {
  return Line(std::string(kSectionBytes) + std::to_string(section.from) + " to " +
              std::to_string(section.to) + " of the file as it was");
}

}  // namespace

// Returns the local date and time followed by the offset from UTC.
std::string RecordTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  std::tm utc{};
#ifdef _WIN32
  localtime_s(&local, &now);
  gmtime_s(&utc, &now);
#else
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
#endif
  // The offset from UTC written as "+hhmm" by hand: Windows' strftime gives "%z" as the
  // zone's name.
  utc.tm_isdst = local.tm_isdst;
  // For example, an offset of -300 minutes is written as "-0500": 300 / 60 = 5 hours, 300 % 60 = 0
  // minutes.
  const long offset = static_cast<long>(std::difftime(now, std::mktime(&utc))) / 60;
  char text[40];
  std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S ", &local);
  length += static_cast<std::size_t>(std::snprintf(text + length, sizeof text - length,
                                                   "%c%02ld%02ld", offset < 0 ? '-' : '+',
                                                   std::labs(offset) / 60, std::labs(offset) % 60));
  return std::string(text, length);
}

// The whole header is built in memory and created in one call. If creation throws anything other
// than NotFlushed, path_ stays as it was, so the later writes of a record never started do
// nothing.
void RemovalRecord::Start(const RemovalRecordHeader& header) {
  std::string text = Line("Quillmoor removal record") +
                     Line(
                         "What the removal of one aircraft variation took out of the "
                         "simulator's folders, each step written before it was taken.") +
                     Line(
                         "To put it back: quillmoor-cli restore, or Temporaly_Folder > "
                         "Restore... in the window.") +
                     Line("");
  text += Line(std::string(kTitle) + header.title);
  text += Line(std::string(kStarted) + header.started);
  // This is the byte offset where the reserved line begins, just after the title and start lines,
  // so its value depends on their length.
  const std::size_t roomForTheEnd = text.size();
  // The reserved line is exactly kRoomForTheEndWidth characters before its CRLF, the same width
  // WriteOverRecord fills later.
  text += Line(std::string(kRoomForTheEnd) +
               std::string(kRoomForTheEndWidth - kRoomForTheEnd.size(), ' '));
  text += Line(std::string(kAircraftFolder) + Quoted(header.aircraftFolder));
  text += Line(std::string(kSimulatorAircraft) + Quoted(header.simulatorAircraftFolder));
  text += Line(std::string(kSimulatorGauges) + Quoted(header.simulatorGaugesFolder));
  text += Line(std::string(kBackupFolder) + Quoted(header.backupFolder));
  text += Line(kSection);
  // At least one line is always written, and the piece after the last CRLF becomes a line of its
  // own. Text such as "a\r\n" therefore gives "| a" and "| ", and reads back unchanged; empty text
  // reads back empty.
  std::string_view section = header.sectionText;
  while (true) {
    const std::size_t end = section.find(platform::kCrLf);
    text += Line(std::string(kSectionLine) + std::string(section.substr(0, end)));
    if (end == std::string_view::npos) break;
    section.remove_prefix(end + platform::kCrLf.size());
  }
  text += Line(kEndOfSection) + Line("");
  const std::string path = header.backupFolder + "\\" + kRemovalRecordName;
  try {
    actions_.CreateRecord(path, text);
  } catch (const platform::NotFlushed&) {
    path_ = path;  // there, though not yet surely on the disk: a Discard takes it away again
    roomForTheEnd_ = roomForTheEnd;
    throw;
  }
  path_ = path;
  roomForTheEnd_ = roomForTheEnd;
}

// The first line starts with "aircraft.cfg ", which tells the reader that the next move is the
// configuration file's and that it went whole.
void RemovalRecord::ConfigurationFileGoes(const std::string& file, const std::string& backupCopy,
                                          RecordedSection section) {
  Write(Line("aircraft.cfg goes whole: the variation is the last of its folder") +
            SectionLines(section) +
            Line(std::string(kMove) + Quoted(file) + std::string(kArrow) + Quoted(backupCopy)),
        true);
}

// This records a copy rather than a move: the file stays in place and only loses its section.
// Replacing records the file being written over afterwards.
void RemovalRecord::SectionGoes(const std::string& file, const std::string& backupCopy,
                                RecordedSection section) {
  Write(Line("aircraft.cfg loses the variation's section and keeps the others") +
            SectionLines(section) +
            Line(std::string(kCopy) + Quoted(file) + std::string(kArrow) + Quoted(backupCopy)),
        true);
}

void RemovalRecord::Replacing(const std::string& file) {
  Write(Line(std::string(kReplace) + Quoted(file)), true);
}

// Moves and folder removals are appended unflushed, and a failed write propagates to the caller
// through Write.
void RemovalRecord::Moving(const std::string& file, const std::string& backupCopy) {
  Write(Line(std::string(kMove) + Quoted(file) + std::string(kArrow) + Quoted(backupCopy)), false);
}

void RemovalRecord::RemovingFolder(const std::string& folder) {
  Write(Line(std::string(kRemoveFolder) + Quoted(folder)), false);
}

// Goes through Note, so a reason that cannot be written is dropped without an error.
void RemovalRecord::Failed(const std::string& reason) {
  Note(Line(std::string(kFailed) + reason), false);
}

// kNone writes nothing. If Start never set a path, nothing is written either.
void RemovalRecord::Ended(RemovalRecordEnd end, std::size_t leftBehind) {
  std::string text;
  switch (end) {
    case RemovalRecordEnd::kCompleted:
      text = "completed";
      break;
    case RemovalRecordEnd::kIncomplete:
      text = "incomplete, " + std::to_string(leftBehind) + " left in place";
      break;
    case RemovalRecordEnd::kStopped:
      text = "stopped by the user";
      break;
    case RemovalRecordEnd::kNone:
      return;
  }
  const std::string line = std::string(kEnd) + text + " at " + RecordTimeNow();
  if (path_.empty()) return;
  try {
    actions_.AppendToRecord(path_, Line(line), true);
  } catch (const platform::FsError&) {
    // A removal that ended is not to be taken for one cut short: its end goes where room was
    // kept for it, read as an end line is.
    if (!roomForTheEnd_ || line.size() > kRoomForTheEndWidth) return;
    // The end line is padded to the reserved width, so the file keeps its length and the lines
    // after it stay where they are. The reader finds it by its "end: " prefix; the untouched
    // reserved line matches no prefix and is passed over.
    try {
      actions_.WriteOverRecord(path_, *roomForTheEnd_,
                               line + std::string(kRoomForTheEndWidth - line.size(), ' '));
    } catch (const platform::FsError&) {
      // Then the backup folder says it was cut short, and restore takes it as such.
    }
  }
}

// The path and the offset are cleared even when deleting fails, so later Write and Ended calls do
// nothing.
void RemovalRecord::Discard() {
  if (path_.empty()) return;
  try {
    actions_.DiscardBackupCopy(path_);
  } catch (const platform::FsError&) {
    // It stays beside the empty folders, saying that nothing was moved.
  }
  path_.clear();
  roomForTheEnd_.reset();
}

// Does nothing while there is no path; otherwise any error from AppendToRecord reaches the caller.
void RemovalRecord::Write(const std::string& lines, bool flush) {
  if (!path_.empty()) actions_.AppendToRecord(path_, lines, flush);
}

void RemovalRecord::Note(const std::string& lines, bool flush) {
  try {
    Write(lines, flush);
  } catch (const platform::FsError&) {
    // A note the record lacks changes nothing a restore does.
  }
}

// Builds a line for a restore to add to the record; the text is only returned here.
std::string SectionRestoredLine(const std::string& file, const std::string& when) {
  return Line(std::string(kSectionRestored) + Quoted(file) + " at " + when);
}

// For example, a file and 2 give: restore: the section goes back into "file", which holds it 2
// times.
std::string SectionGoingBackLine(const std::string& file, std::size_t copiesBefore) {
  return Line(std::string(kSectionGoingBack) + Quoted(file) + std::string(kHoldingIt) +
              std::to_string(copiesBefore) + " times");
}

std::string DeletingLine(const std::string& when) {
  return Line(std::string(kDeleting) + when);
}

// Reads the record line by line and passes over lines that match no prefix. Later lines override
// the single-valued fields of earlier ones, so the last end line read decides `end`.
RecordedRemoval ReadRemovalRecord(std::string_view text) {
  RecordedRemoval record;
  bool inSection = false;
  bool sectionStarted = false;
  bool cfgComesNext = false;  // the next move or copy is aircraft.cfg's
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    // A final line with no line end is ignored.
    if (end == std::string_view::npos) break;  // a line a crash cut short: nothing was done
    // A lone CR or LF also ends a line; CRLF counts as a single line end.
    text.remove_prefix(end + (text.substr(end, 2) == platform::kCrLf ? 2 : 1));

    RemovalRecordHeader& header = record.header;
    if (inSection) {
      if (line == kEndOfSection) {
        inSection = false;
      } else if (line.starts_with(kSectionLine)) {
        // Inside the block, lines without the prefix are dropped, and the lines kept are joined
        // with CRLF as they were split.
        if (sectionStarted) header.sectionText += platform::kCrLf;
        header.sectionText += line.substr(kSectionLine.size());
        sectionStarted = true;
      }
      continue;
    }
    const auto after = [&](std::string_view prefix) -> std::optional<std::string_view> {
      if (!line.starts_with(prefix)) return std::nullopt;
      return line.substr(prefix.size());
    };
    // A path that cannot be unquoted reads as empty.
    const auto quoted = [](std::string_view rest) { return Unquote(rest).value_or(""); };
    if (auto rest = after(kTitle)) {
      header.title = *rest;
    } else if (auto started = after(kStarted)) {
      header.started = *started;
    } else if (auto folder = after(kAircraftFolder)) {
      header.aircraftFolder = quoted(*folder);
    } else if (auto aircraft = after(kSimulatorAircraft)) {
      header.simulatorAircraftFolder = quoted(*aircraft);
    } else if (auto gauges = after(kSimulatorGauges)) {
      header.simulatorGaugesFolder = quoted(*gauges);
    } else if (auto backup = after(kBackupFolder)) {
      header.backupFolder = quoted(*backup);
    } else if (line == kSection) {
      inSection = true;
    } else if (line.starts_with("aircraft.cfg ")) {
      cfgComesNext = true;
    } else if (auto bytes = after(kSectionBytes)) {
      const auto from = Number(*bytes);
      // The range is kept only when both numbers parse and from <= to; otherwise record.section
      // stays as it was.
      if (!from || !bytes->starts_with(" to ")) continue;
      bytes->remove_prefix(4);
      const auto to = Number(*bytes);
      if (to && *from <= *to) record.section = RecordedSection{*from, *to};
    } else if (auto move = after(kMove)) {
      // A move after the aircraft.cfg line is the configuration file's and means it went whole.
      // Every other readable move is listed in record order.
      if (auto paths = PathPair(*move); paths && cfgComesNext) {
        record.configuration = std::move(*paths);
        record.configurationWentWhole = true;
      } else if (paths) {
        record.moves.push_back(std::move(*paths));
      }
      cfgComesNext = false;
    } else if (auto copy = after(kCopy)) {
      if (auto paths = PathPair(*copy); paths && cfgComesNext)
        record.configuration = std::move(*paths);
      cfgComesNext = false;
    } else if (auto replaced = after(kReplace)) {
      record.configurationReplaced = true;
      record.replacedFile = quoted(*replaced);
    } else if (auto removed = after(kRemoveFolder)) {
      if (auto folderPath = Unquote(*removed)) record.removedFolders.push_back(*folderPath);
    } else if (auto ended = after(kEnd)) {
      // Any end text other than "completed" or "incomplete" is read as stopped.
      record.end = ended->starts_with("completed")    ? RemovalRecordEnd::kCompleted
                   : ended->starts_with("incomplete") ? RemovalRecordEnd::kIncomplete
                                                      : RemovalRecordEnd::kStopped;
    } else if (line.starts_with(kSectionRestored)) {
      record.sectionRestored = true;
    } else if (auto going = after(kSectionGoingBack)) {
      // The copy count is read only when a quoted file is followed by ", which holds it "; the
      // trailing " times" is not checked.
      if (Unquote(*going) && going->starts_with(kHoldingIt)) {
        going->remove_prefix(kHoldingIt.size());
        if (const auto copies = Number(*going)) record.copiesBeforeSectionWentBack = copies;
      }
    } else if (line.starts_with(kDeleting)) {
      record.deleting = true;
    }
  }
  return record;
}

}  // namespace qm

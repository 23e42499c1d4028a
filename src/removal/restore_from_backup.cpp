#include "removal/restore_from_backup.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "catalogue/aircraft_cfg_sections.h"
#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "platform/windows_path.h"
#include "removal/backups.h"
#include "removal/file_actions.h"
#include "removal/path_levels.h"
#include "removal/unfinished_files.h"
#include "view/window_interface.h"

namespace qm {
namespace {

using platform::AnsiLower;
using platform::FsError;
using platform::ListedEntry;
using platform::ListFilter;

constexpr std::size_t kNotBackShown = 10;
constexpr int kMostLevels = 64;

// `path` lies below `folder` (letter case aside), by components that climb nowhere.
bool IsBelow(const std::string& path, const std::string& folder) {
  if (folder.empty() || path.size() <= folder.size() + 1 || !platform::IsWithinFolder(path, folder))
    return false;
  const std::string rest = path.substr(folder.size() + 1);
  for (std::size_t start = 0;;) {
    const std::size_t end = rest.find_first_of("\\/", start);
    const std::string part = rest.substr(start, end == std::string::npos ? end : end - start);
    if (part.empty() || part == "." || part == ".." || part.find(':') != std::string::npos)
      return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// The folder of a path ("C:\\A\\b.bmp" -> "C:\\A").
std::string FolderOf(const std::string& path) {
  const std::size_t separator = path.rfind('\\');
  return separator == std::string::npos ? "" : path.substr(0, separator);
}

// Lines under a heading, the first kNotBackShown of them.
void AddList(std::string& message, const std::string& heading,
             const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  message += "\n\n" + heading;
  for (std::size_t i = 0; i < lines.size() && i < kNotBackShown; ++i) message += "\n" + lines[i];
  if (lines.size() > kNotBackShown)
    message += "\n... and " + std::to_string(lines.size() - kNotBackShown) + " more.";
}

class Restore {
 public:
  Restore(const std::string& backupRoot, const std::string& name,
          const std::function<bool()>& confirm, WindowInterface& windows, FileActions& actions)
      : backupRoot_(backupRoot),
        name_(name),
        confirm_(confirm),
        windows_(windows),
        actions_(actions) {}

  RestoreOutcome Run() {
    if (!actions_.Exists(backupRoot_ + "\\" + name_)) {
      windows_.ShowMessage("There is no backup folder \"" + backupRoot_ + "\\" + name_ + "\".",
                           MessageStyle::kOkInformation);
      return RestoreOutcome::kRefused;
    }
    backup_ = DescribeBackup(backupRoot_, name_, actions_);
    if (backup_.record) record_ = *backup_.record;
    if (const std::string refusal = Refusal(); !refusal.empty()) {
      windows_.ShowMessage(refusal + " Nothing was changed.", MessageStyle::kOkInformation);
      return RestoreOutcome::kRefused;
    }
    if (!confirm_()) {
      windows_.ShowMessage(kRestoreCancelledMessage, MessageStyle::kOkInformation);
      return RestoreOutcome::kCancelled;
    }
    windows_.ShowProgress();
    windows_.SetProgressMin(0);
    windows_.SetProgressMax(4);
    windows_.SetProgressValue(0);
    windows_.RefreshProgressBar();
    AnnounceStatus(windows_, "Reading the Backup");
    MapRecordedMoves();
    CollectBackupFiles("", kMostLevels);
    FindRecordedFilesMissing();

    NextStage("Making Aircraft's Folders");
    MakeRemovedFolders();
    NextStage("Putting Back Aircraft's Files");
    for (const std::string& relative : files_) PutBack(relative);
    NextStage("Putting Back aircraft.cfg");
    PutBackConfigurationFile();
    ClearUnfinishedFiles();
    NextStage("Deleting the Backup Folder");
    const bool everythingBack = notBack_.empty() && missing_.empty() && leftovers_.empty();
    if (everythingBack) DeleteBackupFolder();
    // A record that stays lists the backup again: not done, whatever went back.
    const bool completed = everythingBack && !recordKept_;
    windows_.CloseProgress();
    windows_.ShowMessage(EndMessage(everythingBack),
                         completed ? MessageStyle::kOkInformation : MessageStyle::kOkExclamation);
    return completed ? RestoreOutcome::kCompleted : RestoreOutcome::kIncomplete;
  }

 private:
  void NextStage(const char* status) {
    AdvanceProgress(windows_);
    AnnounceStatus(windows_, status);
  }

  const std::string& Title() const {
    return record_.header.title.empty() ? name_ : record_.header.title;
  }

  // Why nothing can be put back, or empty text.
  std::string Refusal() {
    const std::string linked =
        LinkOnTheWay(backupRoot_, name_ + "\\" + kRemovalRecordName, actions_);
    if (!linked.empty()) {
      return "The folder \"" + linked +
             "\" is a link; restore does not work through links. Copy the files back by hand.";
    }
    if (backup_.state == BackupFolderState::kNothingCopied) return "";
    if (backup_.state == BackupFolderState::kUnrecorded) {
      return "The backup folder \"" + backup_.path +
             "\" holds copies without a removal record, so it is not known where each belongs. "
             "Copy them back by hand, or empty the Temporaly Folder.";
    }
    const RemovalRecordHeader& header = record_.header;
    if (!IsBelow(header.aircraftFolder, header.simulatorAircraftFolder) ||
        header.simulatorGaugesFolder.empty()) {
      return "The removal record in \"" + backup_.path +
             "\" does not say which aircraft folder the files came from. Copy them back by "
             "hand, or empty the Temporaly Folder.";
    }
    if (const std::string wrong = PlaceNoRemovalWrites(); !wrong.empty()) {
      return "The removal record in \"" + backup_.path + "\" names " + wrong +
             "; it was changed or damaged since the removal. Copy the files back by hand, or "
             "empty the Temporaly Folder.";
    }
    return "";
  }

  // The first place of the record that no removal writes, and what it should be; or empty
  // text. A removal takes the section out of the aircraft folder's own aircraft.cfg, its copy
  // going into the backup folder, and moves files from inside the aircraft folder or the
  // Gauges folder into the backup folder.
  std::string PlaceNoRemovalWrites() const {
    const RemovalRecordHeader& header = record_.header;
    const auto naming = [](const std::string& place, const char* what) {
      return "\"" + place + "\", which is not " + what;
    };
    const auto isConfigurationFileIn = [](const std::string& path, const std::string& folder) {
      return IsBelow(path, folder) && AnsiLower(path.substr(folder.size() + 1)) == "aircraft.cfg";
    };
    if (record_.configuration) {
      const auto& [file, copy] = *record_.configuration;
      if (!isConfigurationFileIn(file, header.aircraftFolder))
        return naming(file, "the aircraft folder's aircraft.cfg");
      if (!isConfigurationFileIn(copy, header.backupFolder))
        return naming(copy, "the copy of aircraft.cfg in the backup folder");
      if (record_.configurationReplaced && record_.replacedFile != file)
        return naming(record_.replacedFile, "the aircraft.cfg whose copy the record names");
    } else if (record_.configurationReplaced) {
      return naming(record_.replacedFile, "an aircraft.cfg whose copy the record names");
    }
    for (const auto& [place, copy] : record_.moves) {
      if (!IsBelow(place, header.aircraftFolder) && !IsBelow(place, header.simulatorGaugesFolder))
        return naming(place, "inside the aircraft folder or the Gauges folder");
      if (!IsBelow(copy, header.backupFolder)) return naming(copy, "inside the backup folder");
    }
    return "";
  }

  // The record names each backup copy by its path when it was made; the backup folder is
  // taken where it is now.
  void MapRecordedMoves() {
    const std::string recordedFolder = record_.header.backupFolder;
    const auto relative = [&](const std::string& copy) -> std::optional<std::string> {
      if (!IsBelow(copy, recordedFolder)) return std::nullopt;
      return copy.substr(recordedFolder.size() + 1);
    };
    for (const auto& [place, copy] : record_.moves) {
      if (const auto rel = relative(copy)) places_[*rel] = place;
    }
    if (record_.configuration) configurationCopy_ = relative(record_.configuration->second);
  }

  // Every file of the backup folder but the record, aircraft.cfg's copy and the backups of other
  // removals inside it, by its path below the backup folder; copies a killed removal was
  // writing are discarded.
  void CollectBackupFiles(const std::string& relative, int levels) {
    const std::string folder = backup_.path + (relative.empty() ? "" : "\\" + relative);
    std::vector<ListedEntry> entries;
    try {
      entries = actions_.ListFolder(folder, ListFilter::kEverything);
    } catch (const FsError& error) {
      notBack_.push_back(error.what());
      return;
    }
    if (!relative.empty() && HoldsARemovalRecord(entries))
      return;  // the backup of another removal, put inside this one by an earlier version
    for (const ListedEntry& entry : entries) {
      const std::string path = relative.empty() ? entry.name : relative + "\\" + entry.name;
      if (entry.isFolder && !entry.isLink) {
        if (levels > 0) CollectBackupFiles(path, levels - 1);
      } else if (IsUnfinishedFile(entry.name)) {
        Discard(backup_.path + "\\" + path);  // a copy a killed removal was writing
      } else if ((relative.empty() && entry.name == kRemovalRecordName) ||
                 path == configurationCopy_) {
        continue;
      } else {
        files_.push_back(path);
      }
    }
  }

  // Files the record says went into the backup folder, that are neither there nor at their
  // places: deleted by hand, or by an Empty Folder cut short. The record stays to say so.
  void FindRecordedFilesMissing() {
    const std::set<std::string> held(files_.begin(), files_.end());
    for (const auto& [relative, place] : places_) {
      if (!held.contains(relative) && !actions_.Exists(place))
        missing_.push_back("\"" + place + "\": its copy \"" + backup_.path + "\\" + relative +
                           "\" is not there");
    }
  }

  // The first folder on the way to `place` that is a link, from the simulator's Aircraft
  // folder down, or from the Gauges folder itself down; or empty text. What lies behind a
  // link is not the simulator's: nothing is written through it.
  std::string LinkOnTheWayTo(const std::string& place) {
    const RemovalRecordHeader& header = record_.header;
    const std::string& gauges = header.simulatorGaugesFolder;
    if (IsBelow(place, gauges)) {
      const std::string above = FolderOf(gauges);
      return LinkOnTheWay(above, place.substr(above.size() + 1), actions_);
    }
    const std::string& aircraft = header.simulatorAircraftFolder;
    if (!IsBelow(place, aircraft)) return "";
    return LinkOnTheWay(aircraft, place.substr(aircraft.size() + 1), actions_);
  }

  bool ThroughALink(const std::string& copy, const std::string& place) {
    const std::string link = LinkOnTheWayTo(place);
    if (link.empty()) return false;
    notBack_.push_back("\"" + copy + "\": the folder \"" + link + "\" on the way to \"" + place +
                       "\" is a link; nothing is put back through it");
    return true;
  }

  // Where a backup copy goes: the place the record gives it, or else the place the backup
  // layout gives it (Gauges\... in the gauge folder, the rest in the aircraft folder).
  std::string PlaceOf(const std::string& relative) const {
    if (const auto recorded = places_.find(relative); recorded != places_.end())
      return recorded->second;
    constexpr std::string_view kGauges = "Gauges\\";
    if (relative.starts_with(kGauges))
      return record_.header.simulatorGaugesFolder + "\\" + relative.substr(kGauges.size());
    return record_.header.aircraftFolder + "\\" + relative;
  }

  // The folders the removal removed, parents first (it removed them children first).
  void MakeRemovedFolders() {
    const RemovalRecordHeader& header = record_.header;
    for (auto folder = record_.removedFolders.rbegin(); folder != record_.removedFolders.rend();
         ++folder) {
      if ((*folder == header.aircraftFolder || IsBelow(*folder, header.aircraftFolder)) &&
          LinkOnTheWayTo(*folder).empty())
        MakeFolderIfMissing(*folder);
    }
  }

  void MakeFolderIfMissing(const std::string& folder) {
    if (actions_.Exists(folder)) return;
    try {
      actions_.MakeFolder(folder);
    } catch (const FsError&) {
      // The files that belong in it say so when they cannot go back.
    }
  }

  // The folders between the simulator's folder and `place` that are missing.
  void MakeMissingLevels(const std::string& place) {
    const RemovalRecordHeader& header = record_.header;
    const std::string& base = IsBelow(place, header.simulatorGaugesFolder)
                                  ? header.simulatorGaugesFolder
                                  : header.simulatorAircraftFolder;
    for (std::size_t level = place.find('\\', base.size() + 1); level != std::string::npos;
         level = place.find('\\', level + 1))
      MakeFolderIfMissing(place.substr(0, level));
  }

  bool IsAPlaceOfTheAircraft(const std::string& place) const {
    const RemovalRecordHeader& header = record_.header;
    return IsBelow(place, header.aircraftFolder) || IsBelow(place, header.simulatorGaugesFolder);
  }

  void PutBack(const std::string& relative) {
    const std::string copy = backup_.path + "\\" + relative;
    const std::string place = PlaceOf(relative);
    if (!IsAPlaceOfTheAircraft(place)) {
      notBack_.push_back("\"" + copy + "\": its place \"" + place +
                         "\" is outside the aircraft and gauge folders");
      return;
    }
    if (ThroughALink(copy, place)) return;
    if (actions_.Exists(place)) {
      if (SameFile(copy, place)) {
        Discard(copy);  // back already: a copy across volumes was cut off before its delete
      } else {
        notBack_.push_back("\"" + place +
                           "\": a file of that name is there now; it was left alone");
      }
      return;
    }
    MakeMissingLevels(place);
    try {
      actions_.MoveBack(copy, place);
    } catch (const FsError& error) {
      notBack_.push_back(error.what());
    }
  }

  bool SameFile(const std::string& copy, const std::string& place) {
    try {
      const unsigned links = actions_.Attributes(copy) | actions_.Attributes(place);
      if (links & (platform::kReparsePoint | platform::kDirectory)) return false;
      return actions_.ReadFileBytes(copy) == actions_.ReadFileBytes(place);
    } catch (const FsError&) {
      return false;
    }
  }

  void Discard(const std::string& copy) {
    try {
      actions_.DiscardBackupCopy(copy);
    } catch (const FsError& error) {
      notBack_.push_back(error.what());
    }
  }

  // aircraft.cfg comes back whole when it is gone; when it is as the removal left it, it gets
  // its old content back; when it has changed since (another removal from the folder, say),
  // the section goes back at its place among the sections there now, and the headers are
  // numbered anew. The copy goes only once the section stands in the file: put back by this
  // restore (or one cut short), come back with an old file put back whole by another one, or
  // never taken out.
  void PutBackConfigurationFile() {
    if (!configurationCopy_) return;
    const std::string copy = backup_.path + "\\" + *configurationCopy_;
    const std::string& place = record_.configuration->first;
    if (!actions_.Exists(copy)) {  // never copied, or back already
      if (LinkOnTheWayTo(place).empty() && SectionLost(place))
        missing_.push_back("\"" + place + "\": the section of \"" + Title() +
                           "\" is not in it, and its old copy \"" + copy + "\" is not there");
      return;
    }
    if (ThroughALink(copy, place)) return;
    try {
      if (!actions_.Exists(place)) {
        MakeMissingLevels(place);
        NoteSectionsComingBackWith(place, actions_.ReadFileBytes(copy));
        actions_.MoveBack(copy, place);
        return;
      }
      // No other Quillmoor changes its folder meanwhile (a removal locks the aircraft folder).
      const auto lock = actions_.LockFile(FolderOf(place));
      if (!lock) {
        notBack_.push_back("\"" + copy + "\": another Quillmoor is changing \"" + place +
                           "\" at this moment; restore again once it has ended");
        return;
      }
      const std::string current = actions_.ReadFileBytes(place);
      const std::string old = actions_.ReadFileBytes(copy);
      // The old file itself is back (a move across volumes cut short before its copy went), or
      // a removal killed about its replace never replaced it. After a removal that ended, a
      // file that reads as the old one may hold an equal section in place of this one.
      if (current == old &&
          (record_.configurationWentWhole || record_.end == RemovalRecordEnd::kNone)) {
        Discard(copy);
        return;
      }
      const auto section = SectionIn(old);
      if (!section) {
        notBack_.push_back("\"" + copy + "\": the record does not say where the section of \"" +
                           Title() + "\" stands in it");
        return;
      }
      const std::string sectionBytes = old.substr(section->from, section->to - section->from);
      const bool neverTakenOut = !record_.configurationWentWhole &&
                                 !record_.configurationReplaced &&
                                 CopiesIn(current, sectionBytes) > 0;
      if (neverTakenOut || PutBackAlready(current, sectionBytes)) {
        if (record_.configurationWentWhole && !HoldsEveryLineOf(current, old)) {
          KeepOldFile(copy, place);
          return;
        }
        Discard(copy);
        return;
      }
      if (record_.configurationWentWhole) {
        AddSection(place, WithSectionBack(current, old, *section), current, copy, sectionBytes);
        if (!HoldsEveryLineOf(actions_.ReadFileBytes(place), old)) {
          KeepOldFile(copy, place);
          return;
        }
      } else {
        const std::string asLeft =
            RenumberVariationHeaders(old.substr(0, section->from) + old.substr(section->to));
        AddSection(place, current == asLeft ? old : WithSectionBack(current, old, *section),
                   current, copy, sectionBytes);
      }
      Discard(copy);
    } catch (const FsError& error) {
      notBack_.push_back(error.what());
    }
  }

  // The old file stays in the backup folder: the one there now has the section, but not all
  // the rest of the old one.
  void KeepOldFile(const std::string& copy, const std::string& place) {
    notBack_.push_back("\"" + copy + "\": another \"" + place +
                       "\" is there now; the section of \"" + Title() +
                       "\" is in it, and the old file stays in the backup folder");
  }

  // The record says the section went back: this restore, or one cut short after it wrote the
  // file (the file holds the section more often than before), or another one that put an old
  // file back whole.
  bool PutBackAlready(const std::string& current, const std::string& sectionBytes) const {
    if (record_.sectionRestored) return true;
    const auto& before = record_.copiesBeforeSectionWentBack;
    return before && CopiesIn(current, sectionBytes) > *before;
  }

  // An old aircraft.cfg put back whole brings back, with its own section, those that later
  // removals took out of it: as often as it holds each, their backups' records say first that
  // the section is back, so that their restores do not add it a second time. (Two equal
  // sections are two variations: each is counted once.)
  void NoteSectionsComingBackWith(const std::string& place, const std::string& old) {
    std::vector<std::string> comingBack;
    if (SectionIn(old)) comingBack.push_back(record_.header.sectionText);
    for (const BackupFolder& other : FindBackups(backupRoot_, actions_)) {
      if (!other.record || AnsiLower(other.path) == AnsiLower(backup_.path)) continue;
      const RecordedRemoval& its = *other.record;
      if (!its.configuration || AnsiLower(its.configuration->first) != AnsiLower(place) ||
          its.sectionRestored || (!its.configurationWentWhole && !its.configurationReplaced))
        continue;
      const std::string& section = its.header.sectionText;
      const auto counted =
          std::count_if(comingBack.begin(), comingBack.end(),
                        [&](const std::string& c) { return SameSection(c, section); });
      if (CopiesIn(old, section) <= static_cast<std::size_t>(counted)) continue;
      comingBack.push_back(section);
      try {
        actions_.AppendToRecord(other.path + "\\" + kRemovalRecordName,
                                SectionRestoredLine(place, RecordTimeNow()), true);
      } catch (const FsError&) {
        // Its restore then adds the section again: twice in the file, never lost.
      }
    }
  }

  // Whether the section went out of aircraft.cfg and is not back in it: with its copy gone, it
  // is nowhere.
  bool SectionLost(const std::string& place) {
    if (!record_.configurationWentWhole && !record_.configurationReplaced) return false;
    try {
      return !actions_.Exists(place) ||
             CopiesIn(actions_.ReadFileBytes(place), record_.header.sectionText) == 0;
    } catch (const FsError&) {
      return false;  // unreadable: not known to be lost
    }
  }

  // How many sections of `bytes` hold the lines of `section`, their numbers aside.
  static std::size_t CopiesIn(const std::string& bytes, const std::string& section) {
    std::size_t copies = 0;
    for (const CfgSection& there : SectionsOf(bytes))
      copies += SameSection(there.TextIn(bytes), section);
    return copies;
  }

  // `current` with the section of `old` at `section` put back at its place among the sections
  // there now: before the one that has as many sections before it as it had in `old`.
  static std::string WithSectionBack(const std::string& current, const std::string& old,
                                     RecordedSection section) {
    std::size_t place = 0;
    for (const CfgSection& before : SectionsOf(old)) place += before.from < section.from;
    return RenumberVariationHeaders(InsertSection(
        current, std::string_view(old).substr(section.from, section.to - section.from), place));
  }

  // The recorded place of the section in the old file, when the section's lines stand there.
  std::optional<RecordedSection> SectionIn(const std::string& old) const {
    const auto& section = record_.section;
    if (!section || section->from > section->to || section->to > old.size() ||
        !SameSection(std::string_view(old).substr(section->from, section->to - section->from),
                     record_.header.sectionText))
      return std::nullopt;
    return section;
  }

  // Writes aircraft.cfg with the section back into what it held when read (`current`). The
  // record says so first, with how often the file held the section, and afterwards, so that
  // a second restore, even after one cut short in between, does not add it again.
  void AddSection(const std::string& place, const std::string& bytes, const std::string& current,
                  const std::string& copy, const std::string& sectionBytes) {
    const std::string recordPath = backup_.path + "\\" + kRemovalRecordName;
    actions_.AppendToRecord(recordPath,
                            SectionGoingBackLine(place, CopiesIn(current, sectionBytes)), true);
    const auto replaced = actions_.ReplaceFile(place, bytes);
    if (replaced && *replaced != current) KeepWhatWasWrittenMeanwhile(place, *replaced, copy);
    try {
      actions_.AppendToRecord(recordPath, SectionRestoredLine(place, RecordTimeNow()), true);
    } catch (const FsError&) {
      // The first note tells a second restore all the same.
    }
  }

  // Another program wrote to aircraft.cfg after it was read and before the new file took its
  // name: what it held then is kept beside the old file's copy, and the end says so.
  void KeepWhatWasWrittenMeanwhile(const std::string& place, const std::string& bytes,
                                   const std::string& copy) {
    const std::string kept = copy + " (changed during the restore)";
    notBack_.push_back("\"" + place +
                       "\": another program wrote to it while the section was put back; what "
                       "it held then is kept in " +
                       KeepEditMadeMeanwhile(actions_, kept, bytes) +
                       "; put its change back by hand");
  }

  // What a killed removal or restore was writing into the folders this restore puts files in
  // (a new aircraft.cfg, a copy across volumes) goes; none is deleted through a link.
  void ClearUnfinishedFiles() {
    const RemovalRecordHeader& header = record_.header;
    std::set<std::string> seen;  // lower-cased
    std::vector<std::string> folders;
    const auto add = [&](const std::string& folder) {
      if (!folder.empty() &&
          (folder == header.aircraftFolder || folder == header.simulatorGaugesFolder ||
           IsAPlaceOfTheAircraft(folder)) &&
          seen.insert(AnsiLower(folder)).second)
        folders.push_back(folder);
    };
    add(header.aircraftFolder);
    for (const auto& [relative, place] : places_) add(FolderOf(place));
    if (record_.configuration) add(FolderOf(record_.configuration->first));
    leftovers_ = DeleteUnfinishedFiles(
        folders, [this](const std::string& path) { return !LinkOnTheWayTo(path).empty(); },
        actions_);
  }

  // Everything is back: what stays is the record, copies equal to their originals (discarded
  // already) and empty folders. The record goes last, so that a restore cut short here is
  // still found by its title, and run again. The backups of other removals inside it stay, and
  // the folder with them.
  void DeleteBackupFolder() {
    const std::string recordPath = backup_.path + "\\" + kRemovalRecordName;
    recordKept_ = true;
    try {
      nestedBackupsKept_ = !RemoveEmptyFolders(backup_.path, kMostLevels);
      if (actions_.Exists(recordPath)) actions_.DiscardBackupCopy(recordPath);
      recordKept_ = false;
      if (nestedBackupsKept_) return;
      actions_.RemoveFolder(backup_.path);
    } catch (const FsError& error) {
      backupKeptBecause_ = error.what();
      return;
    }
    // Levels above it (vendor\c172) that the removal made and nothing else uses.
    for (std::size_t level = name_.rfind('\\'); level != std::string::npos && level > 0;
         level = name_.rfind('\\', level - 1)) {
      const std::string parent = backupRoot_ + "\\" + name_.substr(0, level);
      try {
        if (!actions_.ListFolder(parent, ListFilter::kEverything).empty()) break;
        actions_.RemoveFolder(parent);
      } catch (const FsError& error) {
        levelKeptBecause_ = error.what();
        break;
      }
    }
  }

  // Removes the empty folders below `folder`, but for the backups of other removals inside
  // it; true when none was met.
  bool RemoveEmptyFolders(const std::string& folder, int levels) {
    bool none = true;
    for (const ListedEntry& entry : actions_.ListFolder(folder, ListFilter::kEverything)) {
      if (!entry.isFolder || entry.isLink || levels == 0) continue;
      const std::string inside = folder + "\\" + entry.name;
      if (HoldsARemovalRecord(inside, actions_) || !RemoveEmptyFolders(inside, levels - 1)) {
        none = false;
        continue;
      }
      actions_.RemoveFolder(inside);
    }
    return none;
  }

  std::string EndMessage(bool everythingBack) const {
    if (!actions_.ChangesTheDisk()) {
      return everythingBack
                 ? "The restore would put \"" + Title() + "\" back in \"" +
                       record_.header.aircraftFolder + "\", and then delete its backup folder."
                 : "The restore would be incomplete: not everything could go back.";
    }
    if (everythingBack && recordKept_) {
      return "Everything of \"" + Title() + "\" is back in \"" + record_.header.aircraftFolder +
             "\", but its backup folder \"" + backup_.path +
             "\" could not be deleted: " + backupKeptBecause_ +
             "\nIts record stays, and the backup is listed still: restore it again to delete it.";
    }
    if (everythingBack) {
      std::string message = "Restore process completed. ";
      message += !backup_.record
                     ? "The backup folder \"" + backup_.path + "\" held nothing to put back."
                     : "\"" + Title() + "\" is back in \"" + record_.header.aircraftFolder + "\".";
      if (!backupKeptBecause_.empty()) {
        message += "\nThe backup folder could not be deleted: " + backupKeptBecause_;
      } else if (nestedBackupsKept_) {
        message +=
            " The backup folder is deleted, but for the backups of other removals inside "
            "it, which stay in \"" +
            backup_.path + "\".";
      } else {
        message += " The backup folder is deleted.";
      }
      if (!levelKeptBecause_.empty())
        message += "\nThe empty folder above it stays: " + levelKeptBecause_;
      return message;
    }
    std::string message = "The restore was incomplete: not everything could go back.";
    AddList(message, "Still in the backup folder:", notBack_);
    AddList(message, "Named in the removal record, but not in the backup folder:", missing_);
    AddList(message, "Unfinished files of Quillmoor's own that could not be deleted:", leftovers_);
    return message + "\n\nThe backup folder \"" + backup_.path +
           "\" is kept with its record and what did not go back; the rest is in its place "
           "again.";
  }

  const std::string& backupRoot_;
  const std::string& name_;
  const std::function<bool()>& confirm_;
  WindowInterface& windows_;
  FileActions& actions_;

  BackupFolder backup_;
  RecordedRemoval record_;
  std::map<std::string, std::string> places_;  // backup copy below the backup folder -> place
  std::optional<std::string> configurationCopy_;
  std::vector<std::string> files_;  // below the backup folder
  std::vector<std::string> notBack_;
  std::vector<std::string> missing_;    // recorded files that are nowhere: "place: why"
  std::vector<std::string> leftovers_;  // unfinished files that could not be deleted
  std::string backupKeptBecause_;
  std::string levelKeptBecause_;    // an empty level above the backup folder (Vendor\C172)
  bool recordKept_ = false;         // everything went back, but the record could not go
  bool nestedBackupsKept_ = false;  // backups of other removals inside this one stay
};

}  // namespace

RestoreOutcome RestoreFromBackup(const std::string& backupRoot, const std::string& name,
                                 const std::function<bool()>& confirm, WindowInterface& windows,
                                 FileActions& actions) {
  return Restore(backupRoot, name, confirm, windows, actions).Run();
}

}  // namespace qm

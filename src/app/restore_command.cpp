/*
 * Lists the backups in a given backup folder and restores one of them. ListBackups reads each
 * folder's state and removal record, then orders the rows newest first through IsNewer. IsNewer
 * compares the records' start times converted to UTC seconds and breaks ties by a natural,
 * case-blind comparison of folder names. RestoreBackup builds its confirmation question from the
 * folder's record and runs RestoreFromBackup. With a log it runs on dry-run actions; otherwise it
 * uses disk actions, and only once the backup folder lock is obtained.
 */
#include "app/restore_command.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "app/backup_folder_lock.h"
#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "removal/backups.h"
#include "removal/disk_actions.h"
#include "removal/dry_run_actions.h"
#include "removal/removal_record.h"
#include "removal/restore_from_backup.h"
#include "view/questions.h"

namespace qm {

const char* BackupStateText(BackupFolderState state) {
  switch (state) {
    case BackupFolderState::kComplete:
      return "complete";
    case BackupFolderState::kIncomplete:
      return "incomplete";
    case BackupFolderState::kInterrupted:
      return "interrupted";
    case BackupFolderState::kNothingCopied:
      return "nothing copied";
    case BackupFolderState::kPartlyDeleted:
      return "partly deleted";
    case BackupFolderState::kUnrecorded:
      break;
  }
  return "no record";
}

namespace {

// Seconds since 1970 in UTC of a record's "YYYY-MM-DD HH:MM:SS +hhmm"; nothing for another text.
std::optional<std::int64_t> UtcSecondsOf(const std::string& when) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, zone = 0;
  char sign = 0;
  // All eight fields must convert and the sign must be '+' or '-'; any other text, an empty one
  // included, gives nothing.
  if (std::sscanf(when.c_str(), "%4d-%2d-%2d %2d:%2d:%2d %c%4d", &year, &month, &day, &hour,
                  &minute, &second, &sign, &zone) != 8 ||
      (sign != '+' && sign != '-'))
    return std::nullopt;
  // Days since 1970 of a date of the proleptic Gregorian calendar.
  const int y = year - (month <= 2);
  // Years split into 400-year eras of 146097 days; the y - 399 branch makes negative years round
  // down rather than toward zero.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = y - era * 400;
  // Day within a year that starts on March 1: March 1 gives 0, February 1 gives (153 * 11 + 2) / 5
  // = 337.
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // Traced for 1970-01-01: y = 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and
  // 584388 + 135080 - 719468 = 0.
  const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
  // The zone as minutes: +0130 gives 90, -0500 gives -300; subtracting it turns local time into
  // UTC, so 10:00 -0500 becomes 15:00.
  const int offset = (zone / 100 * 60 + zone % 100) * (sign == '-' ? -1 : 1);
  return ((days * 24 + hour) * 60 + minute - offset) * 60 + second;
}

// "Pkg (10)" after "Pkg (9)": runs of digits compare as numbers, the rest without regard to
// letter case.
bool NaturallyBefore(const std::string& a, const std::string& b) {
  // Two indices walk the names separately, since digit runs of different lengths advance them by
  // different amounts.
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) &&
        std::isdigit(static_cast<unsigned char>(b[j]))) {
      std::size_t endA = i;
      std::size_t endB = j;
      while (endA < a.size() && std::isdigit(static_cast<unsigned char>(a[endA]))) ++endA;
      while (endB < b.size() && std::isdigit(static_cast<unsigned char>(b[endB]))) ++endB;
      const std::string numberA = a.substr(i, endA - i);
      const std::string numberB = b.substr(j, endB - j);
      // A shorter digit run is the smaller number, and runs of one length compare as text: "9"
      // before "10", "12" before "13".
      if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
      if (numberA != numberB) return numberA < numberB;
      i = endA;
      j = endB;
      continue;
    }
    const char lowerA = platform::AnsiLowerChar(a[i]);
    const char lowerB = platform::AnsiLowerChar(b[j]);
    if (lowerA != lowerB) return lowerA < lowerB;
    ++i;
    ++j;
  }
  // Once one name is used up, the one with less left comes first, so "Pkg" precedes "Pkg (2)";
  // equal names give false, as a strict ordering needs.
  return a.size() - i < b.size() - j;
}

}  // namespace

bool IsNewer(const Backup& a, const Backup& b) {
  const auto whenA = UtcSecondsOf(a.when);
  const auto whenB = UtcSecondsOf(b.when);
  // std::optional puts nullopt below every value, so a backup without a readable time is never
  // newer than a timed one; two without times fall through to the names.
  if (whenA != whenB) return whenA > whenB;    // a backup without a time comes last
  // The arguments are swapped: a is newer when b's name comes first in natural order.
  return NaturallyBefore(b.folder, a.folder);  // "Pkg (3)" was made after "Pkg (2)"
}

std::string BackupLine(const Backup& backup) {
  const std::string title = backup.title.empty() ? "(no record)" : backup.title;
  return title + "  (" + backup.folder + (backup.when.empty() ? "" : ", " + backup.when) + ", " +
         BackupStateText(backup.state) + ")";
}

std::vector<Backup> ListBackups(const std::string& backupFolder) {
  DiskActions disk;
  std::vector<Backup> backups;
  for (const BackupFolder& found : FindBackups(backupFolder, disk)) {
    Backup backup;
    backup.folder = found.name;
    backup.state = found.state;
    if (found.record) {
      backup.title = found.record->header.title;
      backup.when = found.record->header.started;
    }
    backups.push_back(std::move(backup));
  }
  // stable_sort keeps the order FindBackups gave among backups IsNewer finds equal, such as names
  // differing only in letter case at the same second.
  std::stable_sort(backups.begin(), backups.end(), IsNewer);
  return backups;
}

namespace {

std::optional<RecordedRemoval> RecordOf(const std::string& backupFolder,
                                        const std::string& folder) {
  DiskActions disk;
  try {
    // The record lies at backupFolder\folder\kRemovalRecordName; an FsError thrown while reading
    // gives nothing instead of an exception.
    return ReadRemovalRecord(
        disk.ReadFileBytes(backupFolder + "\\" + folder + "\\" + kRemovalRecordName));
  } catch (const platform::FsError&) {
    return std::nullopt;
  }
}

// The question before a restore names what comes back, and from where.
std::string RestoreQuestion(const std::string& backupFolder, const std::string& folder) {
  const auto record = RecordOf(backupFolder, folder);
  // When the record cannot be read or names no title, the fixed question is asked with the folder
  // name below it.
  if (!record || record->header.title.empty())
    return std::string(kConfirmRestoreQuestion) + "\n\n" + folder;
  return "Confirm to put the files of \"" + record->header.title +
         "\" back from the backup folder \"" + folder + "\"?";
}

}  // namespace

std::string AircraftFolderOfBackup(const std::string& backupFolder, const std::string& folder) {
  const auto record = RecordOf(backupFolder, folder);
  // A backup whose record cannot be read gives empty text rather than an error.
  return record ? record->header.aircraftFolder : "";
}

RestoreOutcome RestoreBackup(const std::string& backupFolder, const std::string& folder,
                             WindowInterface& windows, const RestoreOptions& options) {
  // The question is built only when RestoreFromBackup calls confirm, so the record is read at that
  // point, not beforehand.
  const auto confirm = [&] {
    return Agrees(options.confirm, RestoreQuestion(backupFolder, folder), windows);
  };
  if (options.dryRunLog) {
    DryRunActions dryRun(*options.dryRunLog);
    return RestoreFromBackup(backupFolder, folder, confirm, windows, dryRun);
  }
  // A dry run has already returned above and takes no lock; a lock not obtained refuses with
  // nothing changed, and otherwise the lock object lives until the restore returns.
  const auto backupFolderLock = LockBackupFolder(backupFolder, windows, "Nothing was restored.");
  if (!backupFolderLock) return RestoreOutcome::kRefused;
  DiskActions disk;
  return RestoreFromBackup(backupFolder, folder, confirm, windows, disk);
}

}  // namespace qm

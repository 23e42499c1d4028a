#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/restore_command.h"

// The list of backups: the newest first, so that the last removal is the first line.
namespace qm {
namespace {

TEST(BackupOrder, TheNewestFirst) {
  struct Case {
    const char* name;
    std::vector<Backup> backups;       // as listed on disk
    std::vector<std::string> folders;  // in the order shown
  };
  const auto made = [](const char* folder, const char* when) {
    return Backup{"t", folder, when, BackupFolderState::kComplete};
  };
  const Case cases[] = {
      {"ByTheTimeOfTheRemoval",
       {made("A", "2026-12-01 10:00:00 +0000"), made("B", "2026-12-02 09:00:00 +0000")},
       {"B", "A"}},
      {"TimesOfOtherZonesInUtc",  // 10:30 in UTC+0100 is 09:30 UTC, before 10:00 UTC
       {made("A", "2026-12-01 10:00:00 +0000"), made("B", "2026-12-01 10:30:00 +0100")},
       {"A", "B"}},
      {"ARunsOfOneSecondByTheirNumbers",
       {made("Pkg", "2026-12-01 10:00:00 +0000"), made("Pkg (10)", "2026-12-01 10:00:00 +0000"),
        made("Pkg (2)", "2026-12-01 10:00:00 +0000"), made("Pkg (9)", "2026-12-01 10:00:00 +0000")},
       {"Pkg (10)", "Pkg (9)", "Pkg (2)", "Pkg"}},
      {"WithoutARecordLast",
       {Backup{"", "Old", "", BackupFolderState::kUnrecorded},
        made("New", "2020-01-01 00:00:00 -0500")},
       {"New", "Old"}},
  };
  for (const Case& c : cases) {
    std::vector<Backup> backups = c.backups;
    std::stable_sort(backups.begin(), backups.end(), IsNewer);
    std::vector<std::string> folders;
    for (const Backup& backup : backups) folders.push_back(backup.folder);
    EXPECT_EQ(folders, c.folders) << c.name;
  }
}

}  // namespace
}  // namespace qm

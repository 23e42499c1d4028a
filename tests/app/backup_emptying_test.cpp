#include "app/backup_emptying.h"

#include <gtest/gtest.h>

#include "app/restore_command.h"
#include "support/tmpfs_mount.h"
#include "support/tree_snapshot.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

constexpr const char* kBackupFolder = "C:\\work\\Temp_Path";

TEST(EmptyBackupFolder, EmptiesTheFolderAndSaysSo) {
  test::WinePrefix prefix;
  const fs::path backup = prefix.work() / "Temp_Path";
  test::WriteFile(backup / "cessna" / "aircraft.cfg", "x");
  test::WriteFile(backup / "cessna" / "Gauges" / "a.gau", "g");
  test::WriteFile(backup / "vendor" / "c172" / "texture" / "t.bmp", "t");
  // The question names the backups; the second time the folder is empty already, and there
  // is nothing to ask about.
  const std::vector<std::string> emptying = {"Progress.Show", "Status Cleanning Temp",
                                             "Status.Refresh", "Progress.Unload",
                                             "ShowMessage 64: The Temporaly Folder is now empty"};
  for (int run = 0; run < 2; ++run) {
    test::WindowRecorder windows;
    windows.answers = {MessageAnswer::kYes};
    EXPECT_TRUE(EmptyBackupFolder(kBackupFolder, windows));
    EXPECT_EQ(test::Snapshot(backup), test::Tree{});
    EXPECT_TRUE(fs::is_directory(backup));
    std::vector<std::string> expected = emptying;
    if (run == 0) {
      expected.insert(expected.begin(),
                      "ShowMessage 4: Delete the 1 backup in the Temporaly Folder? They are the "
                      "only copies of what was removed, and cannot be restored afterwards.\n\n"
                      "cessna (no record)");
    }
    EXPECT_EQ(windows.events, expected);
  }
  fs::remove(backup);
  test::WindowRecorder windows;
  EXPECT_TRUE(EmptyBackupFolder(kBackupFolder, windows));
  EXPECT_FALSE(fs::exists(backup));
}

// No, or no one to ask: nothing is deleted. One backup can go on its own.
TEST(EmptyBackupFolder, AsksFirstAndDeletesOneBackupAlone) {
  test::WinePrefix prefix;
  const fs::path backup = prefix.work() / "Temp_Path";
  test::WriteFile(backup / "Cessna" / "Gauges" / "a.gau", "g");
  test::WriteFile(backup / "Cessna (2)" / "Gauges" / "b.gau", "b");
  test::WriteFile(backup / "Vendor" / "C172" / "Gauges" / "c.gau", "c");
  const test::Tree before = test::Snapshot(backup);
  test::WindowRecorder windows;
  EXPECT_FALSE(EmptyBackupFolder(kBackupFolder, windows));
  EXPECT_EQ(test::Snapshot(backup), before);
  ASSERT_EQ(windows.events.size(), 2u);
  EXPECT_TRUE(windows.events[0].starts_with("ShowMessage 4: Delete the 3 backups"))
      << windows.events[0];
  EXPECT_EQ(windows.events[1], "ShowMessage 64: Nothing was deleted.");

  EXPECT_FALSE(DeleteBackup(kBackupFolder, "cessna (2)", windows));  // No
  EXPECT_EQ(test::Snapshot(backup), before);
  EXPECT_TRUE(DeleteBackup(kBackupFolder, "cessna (2)", windows, Answer::kYes));
  EXPECT_TRUE(DeleteBackup(kBackupFolder, "Vendor\\C172", windows, Answer::kYes));
  EXPECT_EQ(test::Snapshot(backup),
            (test::Tree{{"Cessna/", ""}, {"Cessna/Gauges/", ""}, {"Cessna/Gauges/a.gau", "g"}}));
  EXPECT_FALSE(DeleteBackup(kBackupFolder, "Nothing", windows, Answer::kYes));
  EXPECT_EQ(windows.events.back(),
            "ShowMessage 48: There is no backup \"Nothing\" in the Temporaly Folder.");
}

// A backup whose deletion began (Empty Folder notes it in the record first) and was cut short
// lists as partly deleted, never as complete.
TEST(EmptyBackupFolder, ABackupWhoseDeletionWasCutShortListsAsPartlyDeleted) {
  test::WinePrefix prefix;
  const fs::path backup = prefix.work() / "Temp_Path";
  const std::string record =
      "Quillmoor removal record\r\n\r\ntitle: Cessna\r\nstarted: 2026-12-13 10:00:00 +0000\r\n"
      "end: completed at 2026-12-13 10:00:01 +0000\r\n";
  test::WriteFile(backup / "C172" / "quillmoor-removal.txt", record);
  test::WriteFile(backup / "C172" / "Gauges" / "a.gau", "g");
  ASSERT_EQ(ListBackups(kBackupFolder).at(0).state, BackupFolderState::kComplete);
  test::WriteFile(
      backup / "C172" / "quillmoor-removal.txt",
      record + "deleting: this backup folder, by hand, at 2026-12-13 11:00:00 +0000\r\n");
  const Backup left = ListBackups(kBackupFolder).at(0);
  EXPECT_EQ(left.state, BackupFolderState::kPartlyDeleted);
  EXPECT_STREQ(BackupStateText(left.state), "partly deleted");
}

TEST(EmptyBackupFolder, SaysWhatCouldNotBeDeleted) {
  test::WinePrefix prefix;
  const fs::path backup = prefix.work() / "Temp_Path";
  test::WriteFile(backup / "a" / "one.txt", "1");
  test::WriteFile(backup / "b" / ".hidden" / "two.txt", "2");  // keeps b from being removed
  test::WriteFile(backup / "c" / "three.txt", "3");
  test::WindowRecorder windows;
  EXPECT_FALSE(EmptyBackupFolder(kBackupFolder, windows));
  EXPECT_FALSE(fs::exists(backup / "a"));
  EXPECT_TRUE(fs::exists(backup / "b" / ".hidden" / "two.txt"));
  EXPECT_TRUE(fs::exists(backup / "c" / "three.txt"));
  ASSERT_EQ(windows.events.size(), 5u);
  EXPECT_TRUE(
      windows.events[4].starts_with("ShowMessage 48: The Temporaly Folder could not be emptied"))
      << windows.events[4];
  EXPECT_NE(windows.events[4].find("\"C:\\work\\Temp_Path\\b\""), std::string::npos)
      << windows.events[4];
}

#ifndef _WIN32
// Linux only: Wine cannot make symbolic links.
// A Temp_Path that is a link is not followed; a volume mounted inside it is not entered.
TEST(EmptyBackupFolder, NeverDeletesBehindALinkOrInAnotherVolume) {
  test::WinePrefix prefix;
  const fs::path elsewhere = prefix.driveC() / "Elsewhere";
  test::WriteFile(elsewhere / "precious.txt", "p");
  fs::create_directory_symlink(elsewhere, prefix.work() / "Temp_Path");
  test::WindowRecorder windows;
  EXPECT_FALSE(EmptyBackupFolder(kBackupFolder, windows));
  EXPECT_EQ(test::ReadFile(elsewhere / "precious.txt"), "p");
  ASSERT_EQ(windows.events.size(), 1u);
  EXPECT_TRUE(windows.events[0].starts_with("ShowMessage 64: The Temporaly Folder"))
      << windows.events[0];

  fs::remove(prefix.work() / "Temp_Path");
  test::WriteFile(prefix.work() / "Temp_Path" / "a" / "old.txt", "o");
  test::TmpfsMount mounted(prefix.work() / "Temp_Path" / "b", 1 << 20);
  if (!mounted.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  test::WriteFile(prefix.work() / "Temp_Path" / "b" / "other-volume.txt", "v");
  test::WindowRecorder again;
  EXPECT_FALSE(EmptyBackupFolder(kBackupFolder, again));
  EXPECT_FALSE(fs::exists(prefix.work() / "Temp_Path" / "a"));
  EXPECT_EQ(test::ReadFile(prefix.work() / "Temp_Path" / "b" / "other-volume.txt"), "v");
  EXPECT_NE(again.events.back().find("another volume is mounted there"), std::string::npos)
      << again.events.back();
}
#endif  // _WIN32

}  // namespace
}  // namespace qm

#include "app/backup_emptying.h"

#include <gtest/gtest.h>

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
  for (int run = 0; run < 2; ++run) {  // the second time the folder is empty already
    test::WindowRecorder windows;
    EXPECT_TRUE(EmptyBackupFolder(kBackupFolder, windows));
    EXPECT_EQ(test::Snapshot(backup), test::Tree{});
    EXPECT_TRUE(fs::is_directory(backup));
    EXPECT_EQ(windows.events,
              (std::vector<std::string>{"Progress.Show", "Status Cleanning Temp", "Status.Refresh",
                                        "Progress.Unload",
                                        "ShowMessage 64: The Temporaly Folder is now empty"}));
  }
  fs::remove(backup);
  test::WindowRecorder windows;
  EXPECT_TRUE(EmptyBackupFolder(kBackupFolder, windows));
  EXPECT_FALSE(fs::exists(backup));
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

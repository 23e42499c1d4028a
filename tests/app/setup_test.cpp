#include "app/setup.h"

#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/settings_file.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

TEST(Setup, FolderTextDropsTheSeparatorOfADriveRootOnly) {
  EXPECT_EQ(FolderTextOf("C:\\"), "C:");
  EXPECT_EQ(FolderTextOf("C:/"), "C:");
  EXPECT_EQ(FolderTextOf("C:\\FS"), "C:\\FS");
  EXPECT_EQ(FolderTextOf("C:\\A\\"), "C:\\A\\");
}

TEST(Setup, RefusesAFolderWithoutTheSimulator) {
  test::WinePrefix prefix;
  fs::create_directories(prefix.Host("C:\\Games"));
  Settings settings;
  settings.fsPath = "C:\\Games";
  test::WindowRecorder windows;
  EXPECT_FALSE(SaveSetup(settings, windows));
  EXPECT_EQ(windows.events,
            std::vector<std::string>{"MsgBox 48: " + std::string(kNotFsFolderMessage)});
  EXPECT_FALSE(fs::exists(prefix.work() / "quilmo_set.cfg"));
}

TEST(Setup, AcceptsAnyOfTheThreeExecutablesInAnyCase) {
  test::WinePrefix prefix;
  WriteFile(prefix.Host("C:\\FS98\\FS98.EXE"), "MZ");
  fs::create_directories(prefix.Host("C:\\FS98\\Aircraft"));
  Settings settings;
  settings.fsPath = "C:\\FS98";
  settings.fsVersion = 3;  // the check does not depend on the version
  test::WindowRecorder windows;
  EXPECT_TRUE(SaveSetup(settings, windows));
  EXPECT_TRUE(windows.events.empty());
  EXPECT_EQ(ReadFile(prefix.work() / "quilmo_set.cfg"), "C:\\FS98\r\n3");
  EXPECT_EQ(settings.aircraftPath, "C:\\FS98\\Aircraft");
  EXPECT_EQ(settings.gaugesPath, "C:\\FS98\\");
}

TEST(Setup, ADriveRootIsCheckedDirectlyUnderIt) {
  test::WinePrefix prefix;
  WriteFile(prefix.driveC() / "fs2002.exe", "MZ");
  Settings settings;
  settings.fsPath = FolderTextOf("C:\\");
  settings.fsVersion = 1;
  test::WindowRecorder windows;
  EXPECT_TRUE(SaveSetup(settings, windows));
  EXPECT_EQ(ReadFile(prefix.work() / "quilmo_set.cfg"), "C:\r\n1");
}

}  // namespace
}  // namespace qm

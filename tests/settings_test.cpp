/*
 * Tests the settings file, the folders derived from its path, the window startup chooses, and the
 * checks setup makes before saving. The file holds the simulator folder on its first line and the
 * version on its second. Each test builds a fresh prefix with its own work folder, where the
 * settings file and Temp_Path are looked for. Setup and startup report messages through a
 * WindowRecorder, whose events the tests compare.
 */
#include <gtest/gtest.h>

#include "app/module1.h"
#include "app/settings_file.h"
#include "app/setup.h"
#include "app/startup.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// 42 bytes: the 39-character path, CRLF, then "3", with no line end after the version.
TEST(SettingsFile, WrittenExactlyAsBytesWithoutAFinalLineEnd) {
  test::WinePrefix prefix;
  Module1 settings;
  settings.FsPath = "C:\\Program Files\\Microsoft Games\\FS2002";
  settings.FsVersion = 3;
  WriteSettingsFile(SettingsFilePath(), settings);
  const std::string bytes = ReadFile(prefix.work() / "quilmo_set.cfg");
  EXPECT_EQ(bytes.size(), 42u);
  EXPECT_EQ(bytes, "C:\\Program Files\\Microsoft Games\\FS2002\r\n3");

  Module1 read;
  ASSERT_TRUE(LoadSettingsFile(SettingsFilePath(), read));
  EXPECT_EQ(read.FsPath, settings.FsPath);
  EXPECT_EQ(read.FsVersion, 3);
}

// A refused file leaves the settings as they were, an empty path and version 0, so each case
// starts from a fresh Module1. The version is accepted from 0 to 255; 256, -1 and words are
// refused. Lines after the second are ignored, LF alone also ends a line, and a byte above 127 in
// the path is kept as it is.
TEST(SettingsFile, ReadingTrimsSpacesAndRefusesWhatCannotBeUsed) {
  test::WinePrefix prefix;
  struct Case {
    std::string bytes;
    bool usable;
    std::string fsPath;
    int version;
  };
  const Case cases[] = {
      {"  C:\\FS2002  \r\n 3 ", true, "C:\\FS2002", 3},
      {"C:\\FS2002\r\n1\r\nextra line\r\nmore", true, "C:\\FS2002", 1},
      {"\tC:\\FS2002\r\n2", true, "\tC:\\FS2002", 2},  // only spaces are trimmed
      {"C:\\FS2002\n255\n", true, "C:\\FS2002", 255},
      {"C:\\FS2\xC9\r\n0", true, "C:\\FS2\xC9", 0},
      {"C:\\FS2002", false, "", 0},
      {"C:\\FS2002\r\n", false, "", 0},
      {"C:\\FS2002\r\n\r\n", false, "", 0},
      {"C:\\FS2002\r\nthree", false, "", 0},
      {"C:\\FS2002\r\n256", false, "", 0},
      {"C:\\FS2002\r\n-1", false, "", 0},
      {"", false, "", 0},
  };
  for (const Case& c : cases) {
    WriteFile(prefix.work() / "quilmo_set.cfg", c.bytes);
    Module1 settings;
    EXPECT_EQ(LoadSettingsFile(SettingsFilePath(), settings), c.usable) << c.bytes;
    EXPECT_EQ(settings.FsPath, c.fsPath) << c.bytes;
    EXPECT_EQ(settings.FsVersion, c.version) << c.bytes;
  }
}

// The typed part of the path is kept as typed, while the subfolder takes its spelling on disk:
// "c:\fs2002" gives "c:\fs2002\GAUGES".
TEST(DeriveSimFolders, TakesTheOnDiskSpelling) {
  test::WinePrefix prefix;
  fs::create_directories(prefix.Host("C:\\FS2002\\GAUGES"));
  fs::create_directories(prefix.Host("C:\\FS2002\\aircraft"));
  fs::create_directories(prefix.Host("C:\\Gauges"));
  struct Case {
    std::string fsPath;
    std::string gauges;
    std::string aircraft;
  };
  const Case cases[] = {
      {"C:\\FS2002", "C:\\FS2002\\GAUGES", "C:\\FS2002\\aircraft"},
      {"c:\\fs2002", "c:\\fs2002\\GAUGES", "c:\\fs2002\\aircraft"},
      {"C:", "C:\\Gauges", "C:\\"},  // a drive root; no aircraft folder there
  };
  for (const Case& c : cases) {
    Module1 settings;
    settings.FsPath = c.fsPath;
    DeriveSimFolders(settings);
    EXPECT_EQ(settings.GaugesPath, c.gauges);
    EXPECT_EQ(settings.AircraftPath, c.aircraft);
  }
}

TEST(Startup, FirstStartMakesTheBackupFolderAndAsksForSetup) {
  test::WinePrefix prefix;
  Module1 settings;
  EXPECT_EQ(RunStartup(settings), StartWindow::kSetup);
  EXPECT_TRUE(fs::is_directory(prefix.work() / "Temp_Path"));
  EXPECT_EQ(settings.FsVersion, 0);
  EXPECT_TRUE(settings.FsPath.empty());
}

// The name matches in any case, and a file is enough. Startup then neither replaces it nor makes a
// Temp_Path folder beside it.
TEST(Startup, ABackupFileOfThatNameCountsAsPresent) {
  test::WinePrefix prefix;
  WriteFile(prefix.work() / "TEMP_PATH", "a file");
  Module1 settings;
  EXPECT_EQ(RunStartup(settings), StartWindow::kSetup);
  EXPECT_TRUE(fs::is_regular_file(prefix.work() / "TEMP_PATH"));
  EXPECT_FALSE(fs::exists(prefix.work() / "Temp_Path"));
}

// The settings file is found under an upper-case name, and the aircraft and gauges paths are
// derived from the folders on disk.
TEST(Startup, UsableSettingsLeadToTheMainWindow) {
  test::WinePrefix prefix;
  fs::create_directories(prefix.Host("C:\\FS2002\\Aircraft"));
  fs::create_directories(prefix.Host("C:\\FS2002\\Gauges"));
  WriteFile(prefix.work() / "QUILMO_SET.CFG", "C:\\FS2002\r\n3");
  Module1 settings;
  EXPECT_EQ(RunStartup(settings), StartWindow::kMain);
  EXPECT_EQ(settings.FsPath, "C:\\FS2002");
  EXPECT_EQ(settings.AircraftPath, "C:\\FS2002\\Aircraft");
  EXPECT_EQ(settings.GaugesPath, "C:\\FS2002\\Gauges");
  EXPECT_EQ(settings.FsVersion, 3);
}

TEST(Startup, UnusableSettingsLeadToSetup) {
  test::WinePrefix prefix;
  WriteFile(prefix.work() / "quilmo_set.cfg", "C:\\FS2002");
  Module1 settings;
  EXPECT_EQ(RunStartup(settings), StartWindow::kSetup);
  EXPECT_TRUE(settings.FsPath.empty());
}

// With the current folder at the drive root, startup reads the settings file there and makes
// Temp_Path there too.
TEST(Startup, WorksInADriveRoot) {
  test::WinePrefix prefix;
  fs::current_path(prefix.driveC());
  WriteFile(prefix.driveC() / "quilmo_set.cfg", "C:\\FS2002\r\n2");
  Module1 settings;
  EXPECT_EQ(RunStartup(settings), StartWindow::kMain);
  EXPECT_TRUE(fs::is_directory(prefix.driveC() / "Temp_Path"));
  EXPECT_EQ(settings.FsVersion, 2);
}

// Only a bare drive root loses its separator, with either slash. A trailing separator after a
// folder name is kept.
TEST(Setup, FolderTextDropsTheSeparatorOfADriveRootOnly) {
  EXPECT_EQ(FolderTextOf("C:\\"), "C:");
  EXPECT_EQ(FolderTextOf("C:/"), "C:");
  EXPECT_EQ(FolderTextOf("C:\\FS"), "C:\\FS");
  EXPECT_EQ(FolderTextOf("C:\\A\\"), "C:\\A\\");
}

// A refusal shows one message box of kind 48 and writes no settings file.
TEST(Setup, RefusesAFolderWithoutTheSimulator) {
  test::WinePrefix prefix;
  fs::create_directories(prefix.Host("C:\\Games"));
  Module1 settings;
  settings.FsPath = "C:\\Games";
  test::WindowRecorder windows;
  EXPECT_FALSE(SaveSetup(settings, windows));
  EXPECT_EQ(windows.events,
            std::vector<std::string>{"MsgBox 48: " + std::string(kNotFsFolderMessage)});
  EXPECT_FALSE(fs::exists(prefix.work() / "quilmo_set.cfg"));
}

// With no Gauges folder on disk, GaugesPath comes out as the simulator folder with a trailing
// separator.
TEST(Setup, AcceptsAnyOfTheThreeExecutablesInAnyCase) {
  test::WinePrefix prefix;
  WriteFile(prefix.Host("C:\\FS98\\FS98.EXE"), "MZ");
  fs::create_directories(prefix.Host("C:\\FS98\\Aircraft"));
  Module1 settings;
  settings.FsPath = "C:\\FS98";
  settings.FsVersion = 3;  // the check does not depend on the version
  test::WindowRecorder windows;
  EXPECT_TRUE(SaveSetup(settings, windows));
  EXPECT_TRUE(windows.events.empty());
  EXPECT_EQ(ReadFile(prefix.work() / "quilmo_set.cfg"), "C:\\FS98\r\n3");
  EXPECT_EQ(settings.AircraftPath, "C:\\FS98\\Aircraft");
  EXPECT_EQ(settings.GaugesPath, "C:\\FS98\\");
}

// The setup text "C:" is checked and saved as it is, so the saved path for a drive root is "C:".
TEST(Setup, ADriveRootIsCheckedDirectlyUnderIt) {
  test::WinePrefix prefix;
  WriteFile(prefix.driveC() / "fs2002.exe", "MZ");
  Module1 settings;
  settings.FsPath = FolderTextOf("C:\\");
  settings.FsVersion = 1;
  test::WindowRecorder windows;
  EXPECT_TRUE(SaveSetup(settings, windows));
  EXPECT_EQ(ReadFile(prefix.work() / "quilmo_set.cfg"), "C:\r\n1");
}

}  // namespace
}  // namespace qm

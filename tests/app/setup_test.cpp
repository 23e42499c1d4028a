/*
 * Covers the checks SaveSetup runs on the chosen simulator folder before it writes the settings
 * file. A refusal shows exactly one message of type 48 and writes no file. An accepted folder gets
 * the file written, its derived folders filled in, and shows nothing. TrimDriveRootSeparator
 * shapes the folder text that setup is given.
 */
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

// Only a bare drive root loses its separator, with either slash. A deeper path keeps a trailing
// separator.
TEST(Setup, FolderTextDropsTheSeparatorOfADriveRootOnly) {
  EXPECT_EQ(TrimDriveRootSeparator("C:\\"), "C:");
  EXPECT_EQ(TrimDriveRootSeparator("C:/"), "C:");
  EXPECT_EQ(TrimDriveRootSeparator("C:\\FS"), "C:\\FS");
  EXPECT_EQ(TrimDriveRootSeparator("C:\\A\\"), "C:\\A\\");
}

TEST(Setup, RefusesWhatItCannotUse) {
  test::WinePrefix prefix;
  // A directory named like an executable, a dot-prefixed name and a .bak copy must all fail to
  // count as the simulator's executable.
  fs::create_directories(prefix.Host("C:\\Games\\fs98.exe"));  // a folder of that name
  fs::create_directories(prefix.Host("C:\\Games\\.fs2000.exe"));
  WriteFile(prefix.Host("C:\\Games\\fs2002.exe.bak"), "MZ");
  struct Case {
    std::string fsPath;
    std::string message;
  };
  // A folder without an executable and a folder that does not exist are refused with the same
  // message.
  std::vector<Case> cases = {
      {"C:\\Games", kNotFsFolderMessage},
      {"C:\\Nowhere", kNotFsFolderMessage},
  };
#ifndef _WIN32  // Windows refuses "?" in a name
  WriteFile(prefix.Host("C:\\Odd?\\fs2002.exe"), "MZ");
  cases.push_back({"C:\\Odd?", kUnstorablePathMessage});  // a name the host could not give in ANSI
#endif
  for (const Case& c : cases) {
    Settings settings;
    settings.fsPath = c.fsPath;
    test::WindowRecorder windows;
    EXPECT_FALSE(SaveSetup(settings, windows)) << c.fsPath;
    // The single recorded event shows that nothing else happens on refusal, such as a success
    // message or folder derivation.
    EXPECT_EQ(windows.events, std::vector<std::string>{"ShowMessage 48: " + c.message}) << c.fsPath;
    EXPECT_FALSE(fs::exists(prefix.work() / "quilmo_set.cfg")) << c.fsPath;
  }
}

// Started inside the simulator's Aircraft folder, its backup folder would lie where removals
// delete: the setup refuses.
TEST(Setup, RefusesABackupFolderInsideTheSimulator) {
  test::WinePrefix prefix;
  WriteFile(prefix.Host("C:\\Sim\\fs2002.exe"), "MZ");
  fs::create_directories(prefix.Host("C:\\Sim\\Aircraft\\Here"));
  // BackupFolderPath() is derived from the current folder, so changing it first places the backup
  // folder under the simulator's Aircraft folder.
  fs::current_path(prefix.Host("C:\\Sim\\Aircraft\\Here"));
  Settings settings;
  settings.fsPath = "C:\\Sim";
  settings.backupFolder = BackupFolderPath();
  test::WindowRecorder windows;
  EXPECT_FALSE(SaveSetup(settings, windows));
  EXPECT_EQ(windows.events, std::vector<std::string>{std::string("ShowMessage 48: ") +
                                                     kBackupInsideSimulatorMessage});
  // The settings file is looked for in the current folder, so this shows nothing was written
  // there.
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\Sim\\Aircraft\\Here\\quilmo_set.cfg")));
}

// An upper-case FS98.EXE is accepted. The version written is the one given (3), not one taken from
// the executable. With no gauges folder, the gauges path ends in a separator.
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
  // "C:\" becomes "C:", so the executable is looked for directly in the drive's root, and the file
  // stores "C:".
  settings.fsPath = TrimDriveRootSeparator("C:\\");
  settings.fsVersion = 1;
  test::WindowRecorder windows;
  EXPECT_TRUE(SaveSetup(settings, windows));
  EXPECT_EQ(ReadFile(prefix.work() / "quilmo_set.cfg"), "C:\r\n1");
}

}  // namespace
}  // namespace qm

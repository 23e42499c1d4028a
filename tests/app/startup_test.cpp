/*
 * Covers what RunStartup does before any window opens. It makes the Temp_Path backup folder in the
 * work folder unless something of that name, in any letter case, is already there. It then loads
 * the settings file and returns kMain only when the file is usable, filling in the derived
 * folders. Otherwise it returns kSetup with the settings left at their defaults.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/settings_file.h"
#include "app/setup.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// With no settings file, the only change is the new backup folder; the settings keep version 0 and
// an empty path.
TEST(Startup, FirstStartMakesTheBackupFolderAndAsksForSetup) {
  test::WinePrefix prefix;
  Settings settings;
  EXPECT_EQ(RunStartup(settings), NextWindow::kSetup);
  EXPECT_TRUE(fs::is_directory(prefix.work() / "Temp_Path"));
  EXPECT_EQ(settings.fsVersion, 0);
  EXPECT_TRUE(settings.fsPath.empty());
}

TEST(Startup, ABackupFileOfThatNameCountsAsPresent) {
  test::WinePrefix prefix;
  // The name check ignores letter case and accepts a plain file. The file is left in place and no
  // folder is made beside it.
  WriteFile(prefix.work() / "TEMP_PATH", "a file");
  Settings settings;
  EXPECT_EQ(RunStartup(settings), NextWindow::kSetup);
  EXPECT_TRUE(fs::is_regular_file(prefix.work() / "TEMP_PATH"));
  EXPECT_FALSE(fs::is_directory(prefix.work() / "Temp_Path"));
}

TEST(Startup, UsableSettingsLeadToTheMainWindow) {
  test::WinePrefix prefix;
  fs::create_directories(prefix.Host("C:\\FS2002\\Aircraft"));
  fs::create_directories(prefix.Host("C:\\FS2002\\Gauges"));
  // An upper-case file name is still found, and the derived folders take the spelling found on
  // disk.
  WriteFile(prefix.work() / "QUILMO_SET.CFG", "C:\\FS2002\r\n3");
  Settings settings;
  EXPECT_EQ(RunStartup(settings), NextWindow::kMain);
  EXPECT_EQ(settings.fsPath, "C:\\FS2002");
  EXPECT_EQ(settings.aircraftPath, "C:\\FS2002\\Aircraft");
  EXPECT_EQ(settings.gaugesPath, "C:\\FS2002\\Gauges");
  EXPECT_EQ(settings.fsVersion, 3);
}

TEST(Startup, UnusableSettingsLeadToSetup) {
  test::WinePrefix prefix;
  // A path line without a version line is refused, so setup is asked for and the path stays empty.
  WriteFile(prefix.work() / "quilmo_set.cfg", "C:\\FS2002");
  Settings settings;
  EXPECT_EQ(RunStartup(settings), NextWindow::kSetup);
  EXPECT_TRUE(settings.fsPath.empty());
}

TEST(Startup, WorksInADriveRoot) {
  test::WinePrefix prefix;
  // With the current folder at the drive root, both the settings file and the backup folder are
  // found and made right at the root.
  fs::current_path(prefix.driveC());
  WriteFile(prefix.driveC() / "quilmo_set.cfg", "C:\\FS2002\r\n2");
  Settings settings;
  EXPECT_EQ(RunStartup(settings), NextWindow::kMain);
  EXPECT_TRUE(fs::is_directory(prefix.driveC() / "Temp_Path"));
  EXPECT_EQ(settings.fsVersion, 2);
}

#ifndef _WIN32
// Linux only: Windows has no FIFOs or device files.
TEST(Startup, ASettingsFileThatIsNotRegularLeadsToSetup) {
  // Each special kind of file is refused as a settings file even though an entry of that name
  // exists.
  for (const test::SpecialFile kind : test::kSpecialFiles) {
    test::WinePrefix prefix;
    test::MakeSpecialFile(prefix.work() / "quilmo_set.cfg", kind);
    Settings settings;
    EXPECT_EQ(RunStartup(settings), NextWindow::kSetup) << test::NameOf(kind);
  }
}
#endif  // _WIN32

}  // namespace
}  // namespace qm

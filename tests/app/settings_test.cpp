/*
 * Covers how DeriveSimFolders turns the simulator path into the gauges and aircraft folders, what
 * LoadAircraftList gives when there is no aircraft folder, and the wording of UnreadableFilesText.
 * DeriveSimFolders must run before LoadAircraftList because the load reads the folders it fills
 * in.
 */
#include "app/settings.h"

#include <gtest/gtest.h>

#include "app/commands.h"
#include "app/settings_file.h"
#include "app/setup.h"
#include "catalogue/records.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

TEST(DeriveSimFolders, TakesTheOnDiskSpelling) {
  test::WinePrefix prefix;
  fs::create_directories(prefix.Host("C:\\FS2002\\GAUGES"));
  fs::create_directories(prefix.Host("C:\\FS2002\\aircraft"));
  fs::create_directories(prefix.Host("C:\\Gauges"));
  WriteFile(prefix.Host("C:\\FS98\\AIRCRAFT"), "an ordinary file is taken as well");
  struct Case {
    std::string fsPath;
    std::string gauges;
    std::string aircraft;
  };
  // The lookup ignores letter case. The result keeps the caller's spelling of the simulator path
  // and appends the spelling found on disk. Without a gauges folder the gauges path is the
  // simulator path plus a separator.
  const Case cases[] = {
      {"C:\\FS2002", "C:\\FS2002\\GAUGES", "C:\\FS2002\\aircraft"},
      {"c:\\fs2002", "c:\\fs2002\\GAUGES", "c:\\fs2002\\aircraft"},
      {"C:", "C:\\Gauges", "C:\\"},  // a drive root; no aircraft folder there
      {"C:\\FS98", "C:\\FS98\\", "C:\\FS98\\AIRCRAFT"},
  };
  for (const Case& c : cases) {
    Settings settings;
    settings.fsPath = c.fsPath;
    DeriveSimFolders(settings);
    EXPECT_EQ(settings.gaugesPath, c.gauges);
    EXPECT_EQ(settings.aircraftPath, c.aircraft);
  }
}

// Without an Aircraft folder the list is empty, as the start says: not every aircraft.cfg
// below the simulator folder (another simulator's aircraft among them), nor the drive's.
TEST(LoadAircraftList, ASimulatorWithoutAnAircraftFolderListsNothing) {
  test::WinePrefix prefix;
  WriteFile(prefix.Host("C:\\Sim\\fs2002.exe"), "MZ");
  WriteFile(prefix.Host("C:\\Sim\\Other sim\\Aircraft\\A\\aircraft.cfg"),
            "[fltsim.0]\r\ntitle=A\r\n");
  WriteFile(prefix.Host("C:\\Old\\aircraft.cfg"), "[fltsim.0]\ntitle=B\n");
  // Both the simulator folder and the drive root hold aircraft.cfg files lower down, yet neither
  // may list them, and the load still reports success.
  for (const std::string fsPath : {"C:\\Sim", "C:"}) {
    Settings settings;
    settings.fsPath = fsPath;
    DeriveSimFolders(settings);
    Catalogue catalogue;
    test::WindowRecorder windows;
    EXPECT_TRUE(LoadAircraftList(settings, catalogue, windows));
    EXPECT_TRUE(catalogue.aircraft.empty()) << fsPath << ": " << catalogue.aircraft[0].title;
    EXPECT_TRUE(windows.listLines.empty()) << fsPath;
    // Even an empty load ends by taking down its progress display.
    EXPECT_EQ(windows.events.back(), "Progress.Unload");
  }
}

// Folders the load could not read are counted apart from files, and named.
TEST(UnreadableFilesText, SaysFoldersApartFromFiles) {
  // The entry whose path ends in a separator before the colon is counted as a folder, the other as
  // a file. With one of each the wording is singular, and every entry follows on its own line.
  EXPECT_EQ(UnreadableFilesText({"C:\\FS\\Aircraft\\B\\sound\\: Permission denied",
                                 "C:\\FS\\Aircraft\\C\\aircraft.cfg: Permission denied"}),
            "1 configuration file and 1 folder could not be read, so what they hold is not in "
            "the list (and no gauge of a panel is removed while a panel.cfg or a folder is "
            "unread):\nC:\\FS\\Aircraft\\B\\sound\\: Permission denied\n"
            "C:\\FS\\Aircraft\\C\\aircraft.cfg: Permission denied");
  // With two files and no folders the text uses the plural and has no folder part.
  EXPECT_TRUE(UnreadableFilesText({"C:\\A\\panel.cfg: x", "C:\\B\\panel.cfg: y"})
                  .starts_with("2 configuration files could not be read"));
}

}  // namespace
}  // namespace qm

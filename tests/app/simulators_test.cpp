// The later simulators: each recognised by its executable, set up with its own version number,
// and loaded from the places it reads its aircraft from.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/commands.h"
#include "app/main_window_commands.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "app/setup.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"
#include "view/version.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// What an executable's version resource holds for a major version (VS_FIXEDFILEINFO).
std::string ExecutableOfVersion(int major) {
  std::string bytes = "MZ";
  bytes += std::string("\xBD\x04\xEF\xFE\x00\x00\x01\x00\x07\x00", 10);
  bytes += static_cast<char>(major);
  bytes += std::string(5, '\0');
  return bytes;
}

TEST(Simulators, EachIsRecognisedByItsExecutableInAnyLetterCase) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> files;
    int version;
    std::string name;
  };
  const std::vector<Case> cases = {
      {{{"fs9.exe", "MZ"}}, 4, "Microsoft Flight Simulator 2004"},
      {{{"FSX.EXE", "MZ"}}, 5, "Microsoft Flight Simulator X"},
      {{{"fsx.exe", "MZ"}, {"steam_api.dll", "MZ"}},
       6,
       "Microsoft Flight Simulator X: Steam Edition"},
      {{{"Prepar3D.exe", ExecutableOfVersion(1)}}, 7, "Prepar3D v1"},
      {{{"prepar3d.EXE", ExecutableOfVersion(5)}}, 11, "Prepar3D v5"},
      // FS98 to FS2002 come first, as they always did.
      {{{"fs9.exe", "MZ"}, {"fs2000.exe", "MZ"}}, 2, "Microsoft Flight Simulator 2000"},
      {{{"fs9.exe.bak", "MZ"}}, 0, ""},
  };
  for (const Case& c : cases) {
    test::WinePrefix prefix;
    for (const auto& [name, bytes] : c.files) WriteFile(prefix.Host("C:\\Sim\\" + name), bytes);
    EXPECT_EQ(SimulatorVersionIn("C:\\Sim"), c.version) << c.files.front().first;
    Settings settings;
    settings.fsVersion = static_cast<std::uint8_t>(c.version);
    EXPECT_EQ(SimulatorNameOf(settings), c.name);
  }
}

#ifndef _WIN32  // the Wine prefix's own folders; Windows gives its real ones
TEST(Simulators, APrepar3dWithoutAVersionIsTheOneItsConfigurationFolderTells) {
  test::WinePrefix prefix;
  WriteFile(prefix.Host("C:\\Sim\\Prepar3D.exe"), "MZ without resources");
  fs::create_directories(prefix.Host("C:\\ProgramData\\Lockheed Martin\\Prepar3D v2"));
  fs::create_directories(prefix.Host("C:\\ProgramData\\Lockheed Martin\\Prepar3D v3"));
  EXPECT_EQ(SimulatorVersionIn("C:\\Sim"), 9);
}
#endif

// The option chosen stands for FS98 to FS2002; a later simulator's folder is set up as what
// it holds, and the message says which.
TEST(Simulators, SetupTakesTheLaterSimulatorItFindsAndSaysIt) {
  test::WinePrefix prefix;
  WriteFile(prefix.Host("C:\\FSX\\fsx.exe"), "MZ");
  fs::create_directories(prefix.Host("C:\\FSX\\SimObjects\\AIRPLANES"));
  Settings settings;
  settings.fsPath = "C:\\FSX";
  settings.fsVersion = 1;
  settings.backupFolder = BackupFolderPath();
  test::WindowRecorder windows;
  ASSERT_TRUE(CompleteSetup(settings, windows));
  EXPECT_EQ(windows.events,
            std::vector<std::string>{"ShowMessage 64: Settings file created successfully!\n\nThe "
                                     "folder holds Microsoft Flight Simulator X."});
  EXPECT_EQ(ReadFile(prefix.work() / "quilmo_set.cfg"), "C:\\FSX\r\n5");
  EXPECT_EQ(settings.aircraftPath, "C:\\FSX\\SimObjects\\AIRPLANES");

  Settings read;
  ASSERT_TRUE(LoadSettingsFile(SettingsFilePath(), read));
  EXPECT_EQ(read.fsVersion, 5);
  EXPECT_EQ(read.aircraftPath, "C:\\FSX\\SimObjects\\AIRPLANES");
  EXPECT_EQ(read.gaugesPath, "C:\\FSX\\");
}

// Started in SimObjects\Rotorcraft, its backups would be listed as aircraft, and removed with
// them: the setup refuses there as it does in Airplanes.
TEST(Simulators, SetupRefusesABackupFolderInAnyPlaceOfAircraft) {
  test::WinePrefix prefix;
  WriteFile(prefix.Host("C:\\FSX\\fsx.exe"), "MZ");
  fs::create_directories(prefix.Host("C:\\FSX\\SimObjects\\Airplanes"));
  fs::create_directories(prefix.Host("C:\\FSX\\SimObjects\\Rotorcraft\\Here"));
  fs::current_path(prefix.Host("C:\\FSX\\SimObjects\\Rotorcraft\\Here"));
  Settings settings;
  settings.fsPath = "C:\\FSX";
  settings.backupFolder = BackupFolderPath();
  test::WindowRecorder windows;
  EXPECT_FALSE(SaveSetup(settings, windows));
  EXPECT_EQ(windows.events, std::vector<std::string>{std::string("ShowMessage 48: ") +
                                                     kBackupInsideSimulatorMessage});
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\FSX\\SimObjects\\Rotorcraft\\Here\\quilmo_set.cfg")));
}

TEST(Simulators, TheAboutBannerNamesALaterSimulatorInUse) {
  Settings settings;
  settings.fsVersion = 3;
  EXPECT_EQ(AboutBanner(settings), kVersionBanner);
  settings.fsVersion = 10;
  EXPECT_EQ(AboutBanner(settings), std::string(kVersionBanner) + "\nIN USE: Prepar3D v4");
}

#ifndef _WIN32  // the prefix's registry tells where Wine keeps the user's application data
TEST(Simulators, TheLoadWalksEveryPlaceFsxCfgNamesAndSaysTheMissingOnes) {
  test::WinePrefix prefix;
  WriteFile(prefix.root() / "user.reg",
            "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
            "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] "
            "1700000000\n#time=1da\n\"AppData\"=\"C:\\\\users\\\\pilot\\\\Application Data\"\n"
            "\"Personal\"=\"C:\\\\users\\\\pilot\\\\My Documents\"\n\n");
  WriteFile(prefix.Host("C:\\users\\pilot\\Application Data\\Microsoft\\FSX\\fsx.cfg"),
            "[MAIN]\r\nSimObjectPaths.0=SimObjects\\Airplanes\r\nSimObjectPaths.1=D:\\Nowhere\r\n"
            "SimObjectPaths.2=C:\\More\\\r\n");
  WriteFile(prefix.Host("C:\\FSX\\fsx.exe"), "MZ");
  WriteFile(prefix.Host("C:\\FSX\\SimObjects\\Airplanes\\Cub\\aircraft.cfg"),
            "[fltsim.0]\ntitle=Cub\n");
  WriteFile(prefix.Host("C:\\FSX\\SimObjects\\Rotorcraft\\Bell\\aircraft.cfg"),
            "[fltsim.0]\ntitle=Bell\n");
  WriteFile(prefix.Host("C:\\More\\Cub\\aircraft.cfg"), "[fltsim.0]\ntitle=Cub\n");
  Settings settings;
  settings.fsPath = "C:\\FSX";
  settings.fsVersion = 5;
  settings.backupFolder = BackupFolderPath();
  DeriveSimFolders(settings);
  Catalogue catalogue;
  test::WindowRecorder windows;
  ASSERT_TRUE(LoadAircraftList(settings, catalogue, windows));
  std::vector<std::string> folders;
  for (const AircraftEntry& entry : catalogue.aircraft) folders.push_back(entry.folder);
  EXPECT_EQ(folders,
            (std::vector<std::string>{"C:\\FSX\\SimObjects\\Airplanes\\Cub",
                                      "C:\\FSX\\SimObjects\\Rotorcraft\\Bell", "C:\\More\\Cub"}));
  EXPECT_EQ(catalogue.placesNotRead,
            std::vector<std::string>{"D:\\Nowhere: the folder is not there"});
  // The window says it after the load, as it says the files it could not read.
  test::WindowRecorder mainWindow;
  MainWindowCommands commands(settings, mainWindow);
  commands.Load();
  const std::string said =
      "ShowMessage 48: The simulator's configuration names places of aircraft that could not be "
      "read, so what they hold is not in the list:\nD:\\Nowhere: the folder is not there";
  EXPECT_NE(std::find(mainWindow.events.begin(), mainWindow.events.end(), said),
            mainWindow.events.end());

  // Two folders named Cub: two backup folders, each named after its place.
  const std::vector<RemovalPlan> plans = PlanVariationRemovals(settings, catalogue, {0, 2});
  ASSERT_EQ(plans.size(), 2u);
  EXPECT_EQ(plans[0].backupName, "Cub");
  EXPECT_EQ(plans[1].backupName, "Cub (C-More)");
  EXPECT_EQ(plans[1].aircraftPlace, "C:\\More");

  // Removed from the configured place, the aircraft's folder is read again in place, within its
  // place: the list is the one a load gives.
  windows.events.clear();
  RemovalOptions options;
  options.confirm = Answer::kYes;
  options.gauges = Answer::kNo;
  ASSERT_EQ(RemoveVariations(settings, catalogue, {2}, windows, options),
            RemovalOutcome::kCompleted);
  EXPECT_EQ(std::count(windows.events.begin(), windows.events.end(), "List.Clear"), 0);
  Catalogue loaded;
  test::WindowRecorder loadedWindows;
  ASSERT_TRUE(LoadAircraftList(settings, loaded, loadedWindows));
  EXPECT_EQ(windows.listLines, loadedWindows.listLines);
  EXPECT_TRUE(catalogue.aircraft == loaded.aircraft);
}
#endif

}  // namespace
}  // namespace qm

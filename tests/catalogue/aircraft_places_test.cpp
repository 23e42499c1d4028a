// Where each simulator finds its aircraft: the places its own configuration names, each once.
#include "catalogue/aircraft_places.h"

#include <gtest/gtest.h>

#include "support/tree_snapshot.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
using test::Tree;

// The three user folders the lookup reads configuration from, as the trees show: AppData for
// fsx.cfg, add-ons.cfg and Prepar3D v2's simobjects.cfg, ProgramData for Prepar3D v3's
// simobjects.cfg, and Docs for add-on folders.
const platform::UserFolders kUserFolders{"C:\\Q\\AppData", "C:\\Q\\ProgramData", "C:\\Q\\Docs"};

struct PlacesCase {
  const char* name;
  Simulator simulator;
  Tree tree;                        // below C:\Q; the simulator in Sim
  std::vector<std::string> places;  // "FOLDER (LABEL)", the main one "FOLDER"
  // Configured places that were skipped, each as "FOLDER: reason".
  std::vector<std::string> notRead;
};

// Lets gtest print a failing case by its name alone instead of dumping the whole tree.
void PrintTo(const PlacesCase& c, std::ostream* out) {
  *out << c.name;
}

// Tree paths lie below C:\Q; an entry ending in "/" is a folder, any other is a file with that
// text. A label is the folder's path, taken relative to the simulator folder when it lies inside
// it, with ":" dropped and "\" turned into "-". So C:\Q\Outer gives "C-Q-Outer", and
// Sim\SimObjects\Rotorcraft gives "SimObjects-Rotorcraft". The main place has no label.
std::vector<PlacesCase> Cases() {
  return {
      {"Fs2004ReadsItsAircraftFolderAsSpelled",
       Simulator::kFs2004,
       {{"Sim/AIRCRAFT/", ""}, {"Sim/SimObjects/Airplanes/", ""}},
       {"C:\\Q\\Sim\\AIRCRAFT"},
       {}},
      {"FsxWithoutItsConfigurationFile",
       Simulator::kFsx,
       {{"Sim/SimObjects/Airplanes/", ""}, {"Sim/SimObjects/Rotorcraft/", ""}},
       {"C:\\Q\\Sim\\SimObjects\\Airplanes",
        "C:\\Q\\Sim\\SimObjects\\Rotorcraft (SimObjects-Rotorcraft)"},
       {}},
      {"PlacesInsideOthersAreWalkedWithThem",
       Simulator::kFsx,
       {{"Sim/SimObjects/Airplanes/Jets/", ""},
        {"Outer/Inner/", ""},
        {"AppData/Microsoft/FSX/fsx.cfg",
         "; written by FSX\r\n[Main]\r\nSimObjectPaths.0=SimObjects\\Airplanes\\Jets\r\n"
         "SimObjectPaths.1 = C:\\Q\\Outer\\Inner\r\nSimObjectPaths.2=\"C:\\Q\\Outer\"\r\n"
         "SimObjectPaths.3=c:\\q\\OUTER\\\r\n\r\n"}},
       {"C:\\Q\\Sim\\SimObjects\\Airplanes", "C:\\Q\\Outer (C-Q-Outer)"},
       {}},
      {"TheSteamEditionAloneKeepsFsxsConfiguration",
       Simulator::kFsxSteamEdition,
       {{"Sim/SimObjects/Airplanes/", ""},
        {"Steam/", ""},
        {"AppData/Microsoft/FSX/fsx.cfg", "[Main]\nSimObjectPaths.0=C:\\Q\\Steam\n"}},
       {"C:\\Q\\Sim\\SimObjects\\Airplanes", "C:\\Q\\Steam (C-Q-Steam)"},
       {}},
      {"TheSteamEditionBesideFsxKeepsItsOwn",
       Simulator::kFsxSteamEdition,
       {{"Sim/SimObjects/Airplanes/", ""},
        {"Steam/", ""},
        {"Boxed/", ""},
        {"AppData/Microsoft/FSX/fsx.cfg", "[Main]\nSimObjectPaths.0=C:\\Q\\Boxed\n"},
        {"AppData/Microsoft/FSX-SE/fsx.cfg", "[Main]\nSimObjectPaths.0=C:\\Q\\Steam\n"}},
       {"C:\\Q\\Sim\\SimObjects\\Airplanes", "C:\\Q\\Steam (C-Q-Steam)"},
       {}},
      {"Prepar3dV3PackagesOfBothKinds",
       Simulator::kPrepar3dV3,
       {{"Sim/SimObjects/Airplanes/", ""},
        {"ProgramData/Lockheed Martin/Prepar3D v3/simobjects.cfg",
         "[Entry.0]\nPath=SimObjects\\Airplanes\n[Entry.1]\nPath=SimObjects\\Avatars\n"
         "[Entry.2]\nPath=C:\\Q\\Missing\nRequired=False\n[Entry.3]\nPath=C:\\Q\\Lost\n"},
        {"Sim/SimObjects/Avatars/", ""},
        {"AppData/Lockheed Martin/Prepar3D v3/add-ons.cfg",
         "[Package.0]\nPATH=C:\\Q\\Pkgs\\Two\nACTIVE=true\n\n[Package.1]\nPATH=C:\\Q\\Pkgs\\Off\n"
         "ACTIVE=false\n"},
        {"Pkgs/Two/add-on.xml",
         "<AddOn.Component><Category>SimObjects</Category><Path>C:\\Q\\Pkgs\\Two\\Planes</Path>"
         "</AddOn.Component>"},
        {"Pkgs/Two/Planes/", ""},
        {"Pkgs/Off/add-on.xml",
         "<AddOn.Component><Category>SimObjects</Category><Path>Planes</Path>"
         "</AddOn.Component>"},
        {"Pkgs/Off/Planes/", ""},
        {"Docs/Prepar3D v3 Files/add-ons/One/add-on.xml",
         "<SimBase.Document>\n\t<addon.component>\n\t\t<CATEGORY> SimObjects </CATEGORY>\n"
         "\t\t<Path>Aircraft</Path>\n\t</addon.component>\n</SimBase.Document>\n"},
        {"Docs/Prepar3D v3 Files/add-ons/One/Aircraft/", ""}},
       {"C:\\Q\\Sim\\SimObjects\\Airplanes", "C:\\Q\\Pkgs\\Two\\Planes (C-Q-Pkgs-Two-Planes)",
        "C:\\Q\\Docs\\Prepar3D v3 Files\\add-ons\\One\\Aircraft "
        "(C-Q-Docs-Prepar3D v3 Files-add-ons-One-Aircraft)"},
       {"C:\\Q\\Lost: the folder is not there"}},
      {"Prepar3dV2HasNoPackages",
       Simulator::kPrepar3dV2,
       {{"Sim/SimObjects/Airplanes/", ""},
        {"AppData/Lockheed Martin/Prepar3D v2/simobjects.cfg", "[Entry.0]\nPath=..\\Extra\n"},
        {"Extra/", ""},
        {"Docs/Prepar3D v2 Add-ons/One/add-on.xml",
         "<AddOn.Component><Category>SimObjects</Category><Path>A</Path></AddOn.Component>"},
        {"Docs/Prepar3D v2 Add-ons/One/A/", ""}},
       {"C:\\Q\\Sim\\SimObjects\\Airplanes", "C:\\Q\\Extra (C-Q-Extra)"},
       {}},
  };
}

class AircraftPlacesTest : public ::testing::TestWithParam<PlacesCase> {};

// Plants the tree under the host folder that stands for C:\Q, then formats each place found as in
// PlacesCase::places.
TEST_P(AircraftPlacesTest, AreThoseTheSimulatorReads) {
  const PlacesCase& c = GetParam();
  test::WinePrefix prefix;
  test::Plant(prefix.Host("C:\\Q"), c.tree);
  const AircraftPlaces found = FindAircraftPlaces(c.simulator, "C:\\Q\\Sim", kUserFolders);
  std::vector<std::string> places;
  for (const AircraftPlace& place : found.places)
    places.push_back(place.folder + (place.label.empty() ? "" : " (" + place.label + ")"));
  EXPECT_EQ(places, c.places);
  EXPECT_EQ(found.notRead, c.notRead);
}

// Each instance is named after its case, so a failure names the rule that broke.
INSTANTIATE_TEST_SUITE_P(Simulators, AircraftPlacesTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm

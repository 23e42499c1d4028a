/*
 * Tests RefreshFolders, which reads again only the named folders of a loaded Catalogue and patches
 * its entries and the shown list in place. A fresh LoadCatalogue of the changed tree is the
 * reference. Aircraft, panels, unnamable folders, unreadable files (order aside), item folders and
 * list lines must all match it, and the list must never be cleared. The fixture writes a small
 * tree and changes it by rewriting files or by moving folders to a side folder and back. Other
 * tests show that folders not named keep their old entries, and that a folder is refreshed within
 * its own place when a load spans several places.
 */
#include "catalogue/folder_refresh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue_loading.h"
#include "support/sample_tree.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"

namespace qm {

namespace {
namespace fs = std::filesystem;
using test::WriteFile;

// Entries as a failure shows them.
std::vector<std::string> Shown(const std::deque<AircraftEntry>& aircraft) {
  // Turns entries into "folder [section] title" strings so a mismatch prints readably. The ==
  // checks below still compare every field.
  std::vector<std::string> shown;
  for (const AircraftEntry& entry : aircraft)
    shown.push_back(entry.folder + " [" + std::to_string(entry.section) + "] " + entry.title);
  return shown;
}
std::vector<std::string> Shown(const std::deque<PanelEntry>& panels) {
  std::vector<std::string> shown;
  for (const PanelEntry& entry : panels) shown.push_back(entry.folder + ": " + entry.gauges);
  return shown;
}

std::vector<std::string> ItemFolders(const Catalogue& catalogue) {
  std::vector<std::string> shown;
  for (const ListedItemFolder& folder : catalogue.itemFolders)
    shown.push_back(folder.folder + ": " + folder.configFile);
  return shown;
}

// Four variations, the third untitled and so absent from the list. kAlphaWithoutTwo drops
// fltsim.1, leaving the file's section numbers 0, 2, 3.
constexpr const char* kAlpha =
    "[fltsim.0]\r\ntitle=Alpha One\r\ntexture=1\r\n[fltsim.1]\r\ntitle=Alpha Two\r\ntexture=2\r\n"
    "[fltsim.2]\r\ntitle=\r\n[fltsim.3]\r\ntitle=Alpha Four\r\n";
constexpr const char* kAlphaWithoutTwo =
    "[fltsim.0]\r\ntitle=Alpha One\r\ntexture=1\r\n[fltsim.2]\r\ntitle=\r\n[fltsim.3]\r\n"
    "title=Alpha Four\r\n";

// A small simulator: folders whose listing order is not their byte order ("b-side" before
// "Bravo"), an aircraft folder inside another, panels inside and beside the aircraft.
class FolderRefreshTest : public ::testing::Test {
 public:  // to the table's cases too
  void SetUp() override {
    Write("Alpha\\aircraft.cfg", kAlpha);
    Write("Alpha\\panel\\panel.cfg", "gauge00=A!\r\n");
    // texture.2 matches Alpha Two's texture=2, and the case that removes that variation moves this
    // folder away as well.
    Write("Alpha\\texture.2\\t.bmp", "2");
    Write("Alpha\\Sound\\Sound.CFG", "[fltsim]\r\n");
    Write("b-side\\aircraft.cfg", "[fltsim.0]\r\ntitle=B Side\r\n");
    Write("b-side\\panel.cfg", "gauge00=B!\r\n");
    Write("Bravo\\aircraft.cfg", "[fltsim.0]\r\ntitle=Bravo\r\n[fltsim.1]\r\ntitle=Bravo 2\r\n");
    Write("Charlie\\aircraft.cfg", "[fltsim.0]\r\ntitle=Charlie\r\n");
    Write("Charlie\\Inner\\aircraft.cfg", "[fltsim.0]\r\ntitle=Charlie Inner\r\n");
    Write("Charlie\\Inner\\panel\\panel.cfg", "gauge00=C!\r\n");
    Write("Delta\\aircraft.cfg", "[fltsim.0]\r\ntitle=Delta\r\n[fltsim.1]\r\ntitle=Delta 2\r\n");
#ifndef _WIN32
    // Linux only: names no Windows path can hold, and a link to nothing, exist only there.
    WriteFile(Host("Bravo") / "back\\slash.txt", "passed over");
    WriteFile(Host("Delta") / "back\\slash.txt", "passed over");
    fs::create_directories(Host("Delta\\Broken"));
    // A link whose target is missing, met under Delta by both the load and the refresh.
    fs::create_symlink(Host("nowhere.cfg"), Host("Delta\\Broken\\aircraft.cfg"));
#endif
  }

  // Maps a path below the aircraft folder to the host file the prefix puts there.
  fs::path Host(const std::string& below) const {
    return prefix.Host(std::string(kAircraft) + "\\" + below);
  }
  void Write(const std::string& below, const std::string& text) const {
    WriteFile(Host(below), text);
  }
  // What a removal of a whole folder does: it goes, into the backup folder.
  void MoveAway(const std::string& below) const {
    fs::create_directories(prefix.work() / "away");
    // The folder leaves the tree whole, so a refresh finds no trace of it.
    fs::rename(Host(below), Away(below));
  }
  void MoveBack(const std::string& below) const {
    fs::rename(Away(below), Host(below));
  }
  // Where a folder moved away waits, side by side with the others.
  fs::path Away(std::string below) const {
    // Turning "\" into "+" puts "Charlie\Inner" straight into the away folder as "Charlie+Inner",
    // with no parent folders to create.
    std::replace(below.begin(), below.end(), '\\', '+');
    return prefix.work() / "away" / below;
  }

  // The catalogue after `change` and the refresh of `touched` is the one a load of the
  // changed tree gives, and so is the list, changed in place.
  void ExpectAsAFreshLoad(const std::function<void()>& change,
                          const std::vector<std::string>& touched) {
    Catalogue catalogue;
    test::WindowRecorder windows;
    sample::SettleFolderTimes(prefix.Host("C:\\FS"));
    ASSERT_TRUE(LoadCatalogue(catalogue, kAircraft, windows));
    change();
    // Clearing the events leaves only the refresh's window calls for the List.Clear check.
    windows.events.clear();
    RefreshFolders(catalogue, touched, windows);
    EXPECT_TRUE(std::none_of(windows.events.begin(), windows.events.end(),
                             [](const std::string& event) { return event == "List.Clear"; }));

    Catalogue expected;
    test::WindowRecorder loaded;
    ASSERT_TRUE(LoadCatalogue(expected, kAircraft, loaded));
    EXPECT_EQ(Shown(catalogue.aircraft), Shown(expected.aircraft));
    EXPECT_TRUE(catalogue.aircraft == expected.aircraft);
    EXPECT_EQ(Shown(catalogue.panels), Shown(expected.panels));
    EXPECT_TRUE(catalogue.panels == expected.panels);
    EXPECT_EQ(catalogue.unnamable.count(), expected.unnamable.count());
    EXPECT_EQ(catalogue.unnamable.firstFolder(), expected.unnamable.firstFolder());
    EXPECT_TRUE(catalogue.unnamable == expected.unnamable);
    // Unread files are said in the order the reading met them, which a refresh cannot know.
    std::sort(catalogue.unreadable.begin(), catalogue.unreadable.end());
    std::sort(expected.unreadable.begin(), expected.unreadable.end());
    EXPECT_EQ(catalogue.unreadable, expected.unreadable);
    EXPECT_EQ(ItemFolders(catalogue), ItemFolders(expected));
    EXPECT_TRUE(catalogue.itemFolders == expected.itemFolders);
    // The list, patched in place, must show the same lines a fresh load shows.
    EXPECT_EQ(windows.listLines, loaded.listLines);
  }

  static constexpr const char* kAircraft = "C:\\FS\\Aircraft";
  test::WinePrefix prefix;
};

// The Windows spelling of a folder below the aircraft folder, the form RefreshFolders takes.
std::string Folder(const char* below) {
  return std::string("C:\\FS\\Aircraft\\") + below;
}

TEST_F(FolderRefreshTest, TheCatalogueAfterwardsIsTheOneAFreshLoadGives) {
  struct Case {
    const char* name;
    std::function<void(FolderRefreshTest&)> before;  // before the load
    std::function<void(FolderRefreshTest&)> change;  // after it
    std::vector<std::string> touched;
  };
  // before runs ahead of the load and change after it. touched is what the refresh is given, and
  // may repeat a folder (Delta twice) or name a folder after one inside it.
  const Case cases[] = {
      {"a middle variation goes",
       nullptr,
       [](FolderRefreshTest& t) {
         t.Write("Alpha\\aircraft.cfg", kAlphaWithoutTwo);
         t.MoveAway("Alpha\\texture.2");
       },
       {Folder("Alpha")}},
      {"the last variation goes with its folder and panel",
       nullptr,
       [](FolderRefreshTest& t) { t.MoveAway("b-side"); },
       {Folder("b-side")}},
      {"an aircraft folder goes with the one inside it",
       nullptr,
       [](FolderRefreshTest& t) { t.MoveAway("Charlie"); },
       {Folder("Charlie")}},
      {"the inner aircraft folder goes, with its panel",
       nullptr,
       [](FolderRefreshTest& t) { t.MoveAway("Charlie\\Inner"); },
       {Folder("Charlie\\Inner")}},
      {"several from different folders in one run",
       nullptr,
       [](FolderRefreshTest& t) {
         t.Write("Delta\\aircraft.cfg", "[fltsim.0]\r\ntitle=Delta\r\n");
         t.MoveAway("Bravo");
         t.Write("Alpha\\aircraft.cfg", kAlphaWithoutTwo);
         t.MoveAway("Alpha\\panel");
       },
       {Folder("Delta"), Folder("Bravo"), Folder("Alpha"), Folder("Delta")}},
      {"a variation comes back",
       [](FolderRefreshTest& t) { t.Write("Alpha\\aircraft.cfg", kAlphaWithoutTwo); },
       [](FolderRefreshTest& t) { t.Write("Alpha\\aircraft.cfg", kAlpha); },
       {Folder("Alpha")}},
      {"a whole folder comes back, before one that sorts before it byte by byte",
       [](FolderRefreshTest& t) { t.MoveAway("b-side"); },
       [](FolderRefreshTest& t) { t.MoveBack("b-side"); },
       {Folder("b-side")}},
      {"a folder comes back, at the end",
       [](FolderRefreshTest& t) { t.MoveAway("Delta"); },
       [](FolderRefreshTest& t) { t.MoveBack("Delta"); },
       {Folder("Delta")}},
      {"the inner folder comes back",
       [](FolderRefreshTest& t) { t.MoveAway("Charlie\\Inner"); },
       [](FolderRefreshTest& t) { t.MoveBack("Charlie\\Inner"); },
       {Folder("Charlie\\Inner")}},
      {"a folder the catalogue knows and one inside it, read together",
       nullptr,
       [](FolderRefreshTest& t) {
         t.Write("Charlie\\aircraft.cfg", "[fltsim.0]\r\ntitle=Charlie New\r\n");
         t.Write("Charlie\\Inner\\aircraft.cfg", "[fltsim.0]\r\ntitle=Inner New\r\n");
       },
       {Folder("Charlie\\Inner"), Folder("Charlie")}},
  };
  // Each case removes the previous case's tree and away folder, then rebuilds the tree with SetUp,
  // so no case sees another's changes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(prefix.Host("C:\\FS"));
    fs::remove_all(prefix.work() / "away");
    SetUp();
    if (c.before) c.before(*this);
    ExpectAsAFreshLoad([&] { c.change(*this); }, c.touched);
  }
}

// Only the folders touched are read again: what changed elsewhere shows at the next load.
TEST_F(FolderRefreshTest, FoldersNotTouchedAreNotReadAgain) {
  Catalogue catalogue;
  test::WindowRecorder windows;
  ASSERT_TRUE(LoadCatalogue(catalogue, kAircraft, windows));
  Write("Delta\\aircraft.cfg", "[fltsim.0]\r\ntitle=Delta Edited Meanwhile\r\n");
  Write("Alpha\\aircraft.cfg", kAlphaWithoutTwo);
  windows.events.clear();
  // Only Alpha is named, so Delta's edited title is not read and the list still shows "Delta".
  RefreshFolders(catalogue, {Folder("Alpha")}, windows);
  EXPECT_EQ(windows.listLines,
            (std::vector<std::string>{"Alpha One", "Alpha Four", "B Side", "Bravo", "Bravo 2",
                                      "Charlie", "Charlie Inner", "Delta", "Delta 2"}));
  // The numbers agree with Alpha's three listed titles at the top of the list giving way to two.
  // No other call reaches the window.
  EXPECT_EQ(windows.events, std::vector<std::string>{"List.Replace 0 3 2"});
}

// The load walks a simulator's places in turn, and a place may sort before the main one
// ("C:\Add" before "C:\FS"): a folder read again takes the place of its own entries, within its
// place, in the main place as in another.
TEST(FolderRefreshInPlaces, AFolderIsReadAgainWithinItsPlace) {
  test::WinePrefix prefix;
  // The main place has an empty label. C:\Add sorts before C:\FS, so the refresh cannot place
  // entries by folder order alone.
  const std::vector<AircraftPlace> places{{"C:\\FS\\SimObjects\\Airplanes", ""},
                                          {"C:\\Add", "C-Add"}};
  WriteFile(prefix.Host("C:\\FS\\SimObjects\\Airplanes\\Alpha\\aircraft.cfg"),
            "[fltsim.0]\r\ntitle=Alpha One\r\n\r\n[fltsim.1]\r\ntitle=Alpha Two\r\n");
  for (const char* name : {"One", "Three", "Two"})
    WriteFile(prefix.Host("C:\\Add\\" + std::string(name) + "\\aircraft.cfg"),
              "[fltsim.0]\r\ntitle=Add " + std::string(name) + "\r\n");
  Catalogue catalogue;
  test::WindowRecorder windows;
  ASSERT_TRUE(LoadCatalogue(catalogue, places, windows));
  // Writes one file, refreshes its folder, then compares against a fresh load over the same
  // places.
  const auto change = [&](const char* path, const char* bytes, const std::string& folder) {
    WriteFile(prefix.Host(path), bytes);
    RefreshFolders(catalogue, {folder}, windows);
    Catalogue expected;
    test::WindowRecorder loaded;
    ASSERT_TRUE(LoadCatalogue(expected, places, loaded));
    EXPECT_EQ(Shown(catalogue.aircraft), Shown(expected.aircraft));
    EXPECT_EQ(windows.listLines, loaded.listLines);
  };
  // The first change removes a variation in the main place. The second retitles the add-on that
  // sits in the middle of its place.
  change("C:\\FS\\SimObjects\\Airplanes\\Alpha\\aircraft.cfg", "[fltsim.0]\r\ntitle=Alpha One\r\n",
         "C:\\FS\\SimObjects\\Airplanes\\Alpha");
  change("C:\\Add\\Three\\aircraft.cfg", "[fltsim.0]\r\ntitle=Add Three Again\r\n",
         "C:\\Add\\Three");
}

}  // namespace
}  // namespace qm

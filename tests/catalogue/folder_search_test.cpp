#include "catalogue/folder_search.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/odd_tree.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::WriteFile;

class FolderSearchTest : public ::testing::Test {
 protected:
  void Cfg(const char* windowsPath, const std::string& title) {
    WriteFile(prefix.Host(windowsPath), "[fltsim.0]\r\ntitle=" + title + "\r\n");
  }
  std::vector<std::string> Search(const std::string& folder) {
    catalogue.Reset();
    SearchFolder(folder, "aircraft.cfg", SearchMode::kReadAircraftCfg, catalogue, windows);
    std::vector<std::string> folders;
    for (const auto& e : catalogue.aircraft) folders.push_back(e.folder + "|" + e.title);
    return folders;
  }

  test::WinePrefix prefix;
  Catalogue catalogue;
  test::WindowRecorder windows;
};

TEST_F(FolderSearchTest, DepthFirstPreOrderInListingOrder) {
  Cfg("C:\\FS\\Aircraft\\aircraft.cfg", "Root");
  Cfg("C:\\FS\\Aircraft\\Alpha\\aircraft.cfg", "Alpha");
  Cfg("C:\\FS\\Aircraft\\Alpha\\Bravo\\aircraft.cfg", "Bravo");
  Cfg("C:\\FS\\Aircraft\\Delta\\Aircraft.CFG", "Delta");
  fs::create_directories(prefix.Host("C:\\FS\\Aircraft\\Echo\\aircraft.cfg"));  // a folder
  Cfg("C:\\FS\\Aircraft\\Echo\\aircraft.cfg\\aircraft.cfg", "Inside");
  EXPECT_EQ(Search("C:\\FS\\Aircraft"), (std::vector<std::string>{
                                            "C:\\FS\\Aircraft|Root",
                                            "C:\\FS\\Aircraft\\Alpha|Alpha",
                                            "C:\\FS\\Aircraft\\Alpha\\Bravo|Bravo",
                                            "C:\\FS\\Aircraft\\Delta|Delta",
                                            "C:\\FS\\Aircraft\\Echo\\aircraft.cfg|Inside",
                                        }));
  EXPECT_EQ(windows.listLines,
            (std::vector<std::string>{"Root", "Alpha", "Bravo", "Delta", "Inside"}));
  EXPECT_EQ(windows.yields.size(), 6u);  // once per folder visited
}

// Hidden means a name that begins with "."; no file named aircraft.cfg can be hidden, so
// only folders are left to show it.
TEST_F(FolderSearchTest, HiddenFoldersAreNotEntered) {
  Cfg("C:\\FS\\Aircraft\\.Hidden\\aircraft.cfg", "Hidden folder");
  Cfg("C:\\FS\\Aircraft\\Plain\\.deeper\\aircraft.cfg", "Hidden below");
  Cfg("C:\\FS\\Aircraft\\Plain\\Sub\\aircraft.cfg", "Seen");
  EXPECT_EQ(Search("C:\\FS\\Aircraft"),
            std::vector<std::string>{"C:\\FS\\Aircraft\\Plain\\Sub|Seen"});
}

TEST_F(FolderSearchTest, ATrailingBackslashChangesNothing) {
  Cfg("C:\\FS\\Aircraft\\Plain\\aircraft.cfg", "Seen");
  EXPECT_EQ(Search("C:\\FS\\Aircraft\\"), Search("C:\\FS\\Aircraft"));
}

// More entries than one read of a folder gives: the listing goes on to the last of them.
TEST_F(FolderSearchTest, AFolderOfManyEntriesIsListedToItsLast) {
  constexpr int kFolders = 1500;
  std::vector<std::string> expected;
  for (int i = 0; i < kFolders; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "An aircraft folder with a long name %04d", i);
    const std::string folder = std::string("C:\\FS\\Aircraft\\") + name;
    if (i % 500 == 0 || i == kFolders - 1) {
      Cfg((folder + "\\aircraft.cfg").c_str(), name);
      expected.push_back(folder + "|" + name);
    } else {
      fs::create_directories(prefix.Host(folder));
    }
  }
  EXPECT_EQ(Search("C:\\FS\\Aircraft"), expected);
  EXPECT_EQ(windows.yields.size(), kFolders + 1u);
}

#ifndef _WIN32
// Linux only: Wine cannot make symbolic links.
TEST_F(FolderSearchTest, LinkedFoldersAreCataloguedButEachRealFolderEnteredOnce) {
  Cfg("C:\\FS\\Aircraft\\Alpha\\aircraft.cfg", "Alpha");
  Cfg("C:\\Elsewhere\\Linked\\aircraft.cfg", "Linked");
  fs::create_symlink(prefix.Host("C:\\Elsewhere\\Linked"), prefix.Host("C:\\FS\\Aircraft\\Linked"));
  fs::create_symlink(prefix.Host("C:\\FS\\Aircraft\\Alpha"), prefix.Host("C:\\FS\\Aircraft\\Same"));
  fs::create_symlink(prefix.Host("C:\\FS\\Aircraft"), prefix.Host("C:\\FS\\Aircraft\\Alpha\\loop"));
  EXPECT_EQ(Search("C:\\FS\\Aircraft"), (std::vector<std::string>{
                                            "C:\\FS\\Aircraft\\Alpha|Alpha",
                                            "C:\\FS\\Aircraft\\Linked|Linked",
                                        }));
}
#endif  // _WIN32

#ifndef _WIN32
// Linux only: a dangling symbolic link, which Wine cannot make.
TEST_F(FolderSearchTest, UnreadableFilesAreSkipped) {
  Cfg("C:\\FS\\Aircraft\\Alpha\\aircraft.cfg", "Alpha");
  fs::create_directories(prefix.Host("C:\\FS\\Aircraft\\Broken"));
  fs::create_symlink(prefix.Host("C:\\nowhere.cfg"),
                     prefix.Host("C:\\FS\\Aircraft\\Broken\\aircraft.cfg"));
  Cfg("C:\\FS\\Aircraft\\Charlie\\aircraft.cfg", "Charlie");
  EXPECT_EQ(Search("C:\\FS\\Aircraft"), (std::vector<std::string>{
                                            "C:\\FS\\Aircraft\\Alpha|Alpha",
                                            "C:\\FS\\Aircraft\\Charlie|Charlie",
                                        }));
}
#endif  // _WIN32

#ifndef _WIN32
// Linux only: Windows has no FIFOs or device files.
TEST_F(FolderSearchTest, FilesThatAreNotRegularArePassedOver) {
  for (const test::SpecialFile kind : test::kSpecialFiles) {
    Catalogue fresh;
    catalogue = fresh;
    test::MakeSpecialFile(prefix.Host("C:\\FS\\Aircraft\\Special\\aircraft.cfg"), kind);
    Cfg("C:\\FS\\Aircraft\\Zulu\\aircraft.cfg", "Zulu");
    EXPECT_EQ(Search("C:\\FS\\Aircraft"), std::vector<std::string>{"C:\\FS\\Aircraft\\Zulu|Zulu"})
        << test::NameOf(kind);
    fs::remove_all(prefix.Host("C:\\FS\\Aircraft"));
  }
}
#endif  // _WIN32

#ifndef _WIN32
// Linux only: a name holding "\" cannot exist on Windows.
// A folder named "x\..\..\tmp\victim" would otherwise be read as a folder outside the
// tree; two names without an ANSI form would both read "??", one of them twice.
TEST_F(FolderSearchTest, NamesNoWindowsPathCanHoldAreNeitherEnteredNorRead) {
  const fs::path aircraft = prefix.Host("C:\\FS\\Aircraft");
  Cfg("C:\\Victim\\aircraft.cfg", "Outside");
  for (const char* name : {"x\\..\\..\\Victim", "\u65E5\u672C", "\u4E2D\u56FD"})
    WriteFile(aircraft / name / "aircraft.cfg", "[fltsim.0]\r\ntitle=Unnamable\r\n");
  Cfg("C:\\FS\\Aircraft\\Plain\\aircraft.cfg", "Plain");
  WriteFile(aircraft / "Plain" / "\u65E5.txt", "a file the walk does not read is counted too");
  EXPECT_EQ(Search("C:\\FS\\Aircraft"), std::vector<std::string>{"C:\\FS\\Aircraft\\Plain|Plain"});
  EXPECT_EQ(catalogue.unnamable.count, 4u);
  EXPECT_EQ(catalogue.unnamable.firstFolder, "C:\\FS\\Aircraft");
}
#endif  // _WIN32

// The panel search of a load replays the aircraft search's walk: it must find what a walk of
// its own would, in the same order, with one yield per folder.
TEST_F(FolderSearchTest, AReplayedWalkFindsWhatAWalkOfItsOwnWould) {
  test::WriteOddTree(prefix.Host("C:\\FS"));
  PanelsOnTheWalk panels;
  std::string aircraftPath = "C:\\FS\\Aircraft";
  SearchFolder(aircraftPath, "aircraft.cfg", SearchMode::kReadAircraftCfg, catalogue, windows,
               &panels);
  const std::size_t folders = windows.yields.size();
  Catalogue replayed;
  ReplayPanelSearch(panels, replayed, windows);
  EXPECT_EQ(windows.yields.size(), 2 * folders);

  Catalogue walked;
  test::WindowRecorder own;
  SearchFolder(aircraftPath, "panel.cfg", SearchMode::kReadPanelCfg, walked, own);
  EXPECT_EQ(own.yields.size(), folders);
  EXPECT_EQ(replayed.panels, walked.panels);
  EXPECT_GE(walked.panels.size(), 4u);
}

// A walk holds the folders it is in open only so deep; below, it opens them by their paths.
TEST_F(FolderSearchTest, ADeepTreeIsWalkedToItsBottom) {
  fs::path deep = prefix.Host("C:\\FS\\Aircraft");
  std::string windowsPath = "C:\\FS\\Aircraft";
  for (int level = 0; level < 300; ++level) {
    deep /= "d";
    windowsPath += "\\d";
  }
  WriteFile(deep / "aircraft.cfg", "[fltsim.0]\r\ntitle=Bottom\r\n");
  EXPECT_EQ(Search("C:\\FS\\Aircraft"), std::vector<std::string>{windowsPath + "|Bottom"});
  EXPECT_EQ(windows.yields.size(), 301u);
}

}  // namespace
}  // namespace qm

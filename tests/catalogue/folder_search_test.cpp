#include "catalogue/folder_search.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/ansi.h"
#include "platform/folder_stamp.h"
#include "support/odd_tree.h"
#include "support/sample_tree.h"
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
  EXPECT_EQ(catalogue.unnamable.count(), 4u);
  EXPECT_EQ(catalogue.unnamable.firstFolder(), "C:\\FS\\Aircraft");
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

#ifndef _WIN32
// Linux only: Windows keeps no stamps of folders (its lookups need no listing).
// The walk notes each sound and texture folder whose time lies in the past, with the sound.cfg
// or texture.cfg it holds as spelled; a folder changed a moment ago, or holding two spellings
// of the name, is left to a lookup on disk.
TEST_F(FolderSearchTest, SoundAndTextureFoldersAreNotedWithTheirConfigFile) {
  const std::string aircraft = "C:\\FS\\Aircraft\\A";
  Cfg("C:\\FS\\Aircraft\\A\\aircraft.cfg", "A");
  WriteFile(prefix.Host(aircraft + "\\Sound\\Sound.CFG"), "[fltsim]\r\n");
  WriteFile(prefix.Host(aircraft + "\\sound.loud\\a.wav"), "a");
  WriteFile(prefix.Host(aircraft + "\\texture.red\\TEXTURE.cfg"), "[fltsim]\r\n");
  WriteFile(prefix.Host(aircraft + "\\texture.twin\\texture.cfg"), "[fltsim]\r\n");
  WriteFile(prefix.Host(aircraft + "\\texture.twin\\Texture.cfg"), "[fltsim]\r\n");
  WriteFile(prefix.Host(aircraft + "\\soundtrack\\sound.cfg"), "not an item folder");
  WriteFile(prefix.Host(aircraft + "\\texture.new\\texture.cfg"), "[fltsim]\r\n");
  sample::SettleFolderTimes(prefix.Host("C:\\FS"));
  WriteFile(prefix.Host(aircraft + "\\texture.new\\t.bmp"), "changed a moment ago");

  Search("C:\\FS\\Aircraft");
  std::vector<std::string> noted;
  for (const ListedItemFolder& folder : catalogue.itemFolders) {
    noted.push_back(folder.folder + ": " + folder.configFile);
    EXPECT_EQ(platform::StampOf(folder.folder), folder.stamp) << folder.folder;
  }
  EXPECT_EQ(noted, (std::vector<std::string>{
                       aircraft + "\\Sound: Sound.CFG",
                       aircraft + "\\sound.loud: ", aircraft + "\\texture.red: TEXTURE.cfg"}));

  WriteFile(prefix.Host(aircraft + "\\sound.loud\\sound.cfg"), "[fltsim]\r\n");
  EXPECT_NE(platform::StampOf(aircraft + "\\sound.loud"), catalogue.itemFolders[1].stamp);

  catalogue.keepsItemFolders = false;  // a listing alone
  Search("C:\\FS\\Aircraft");
  EXPECT_TRUE(catalogue.itemFolders.empty());
}

// A planning stamps every noted folder from the aircraft folder, opened once: each path gets
// the stamp StampOf gives it, through links, in any spelling, inside the folder or not.
TEST_F(FolderSearchTest, AStamperGivesTheStampsStampOfGives) {
  const std::string aircraft = "C:\\FS\\Aircraft";
  WriteFile(prefix.Host(aircraft + "\\A\\Sound\\a.wav"), "a");
  WriteFile(prefix.Host(platform::AnsiToUtf8(aircraft + "\\A\\texture.\xE9t\xE9\\t.bmp")), "t");
  WriteFile(prefix.Host(aircraft + "\\A\\aircraft.cfg"), "[fltsim.0]\r\n");
  fs::create_directory_symlink(prefix.Host(aircraft + "\\A\\Sound"),
                               prefix.Host(aircraft + "\\A\\sound.link"));
  for (const std::string& folder : {aircraft, aircraft + "\\"}) {
    const platform::FolderStamper stamper(folder);
    const struct {
      std::string path;
      bool folder;
    } cases[] = {
        {aircraft + "\\A\\Sound", true},         {aircraft + "\\A\\texture.\xE9t\xE9", true},
        {aircraft + "\\A\\sound.link", true},    {aircraft + "\\A\\Sound\\..\\sound.link", true},
        {aircraft + "\\A\\\\Sound", true},       {"C:\\FS", true},
        {aircraft + "\\A\\SOUND", false},  // not as spelled on disk
        {aircraft + "\\A\\aircraft.cfg", false}, {aircraft + "\\A\\missing", false},
    };
    std::vector<std::string> many;  // enough to be shared out among threads
    for (const auto& c : cases) {
      const std::optional<platform::FolderStamp> stamp = stamper.StampsOf({c.path})[0];
      EXPECT_EQ(stamp, platform::StampOf(c.path)) << c.path;
      EXPECT_EQ(stamp.has_value(), c.folder) << c.path;
      many.insert(many.end(), 1000, c.path);
    }
    const std::vector<std::optional<platform::FolderStamp>> stamps = stamper.StampsOf(many);
    ASSERT_EQ(stamps.size(), many.size());
    for (std::size_t i = 0; i < many.size(); ++i)
      ASSERT_EQ(stamps[i], platform::StampOf(many[i])) << many[i] << " at " << i;
  }
}
#endif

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

#ifndef _WIN32
// Linux only: its calls take no path of PATH_MAX bytes or more, where Windows' long paths go on.
// A folder below such a path is walked all the same.
TEST_F(FolderSearchTest, AFolderBelowAPathTooLongForOneCallIsWalked) {
  const std::string name(120, 'n');
  constexpr int kLevels = 40;  // 4,840 bytes below Aircraft
  const fs::path saved = fs::current_path();
  fs::create_directories(prefix.Host("C:\\FS\\Aircraft"));
  fs::current_path(prefix.Host("C:\\FS\\Aircraft"));
  std::string windowsPath = "C:\\FS\\Aircraft";
  for (int level = 0; level < kLevels; ++level) {
    fs::create_directory(name);
    fs::current_path(name);
    windowsPath += "\\" + name;
  }
  std::ofstream("aircraft.cfg", std::ios::binary) << "[fltsim.0]\r\ntitle=Bottom\r\n";
  fs::current_path(saved);

  EXPECT_EQ(Search("C:\\FS\\Aircraft"), std::vector<std::string>{windowsPath + "|Bottom"});

  // Taken down a level at a time: no call of the test's own takes the whole path either.
  fs::current_path(prefix.Host("C:\\FS\\Aircraft"));
  for (int level = 0; level < kLevels; ++level) fs::current_path(name);
  fs::remove("aircraft.cfg");
  for (int level = 0; level < kLevels; ++level) {
    fs::current_path("..");
    fs::remove(name);
  }
  fs::current_path(saved);
}
#endif

// A tree of many folders, so that readers run far ahead of the walk and many at a time: the
// odd tree's cases, links to folders met before and after their own place and to a folder
// above, and configuration files that cannot be opened or read.
void WriteBusyTree(const fs::path& fsFolder) {
  test::WriteOddTree(fsFolder);
  const fs::path aircraft = fsFolder / "Aircraft";
  const auto plane = [&](const fs::path& folder, int i) {
    const std::string name = std::to_string(i);
    WriteFile(folder / "aircraft.cfg", "[fltsim.0]\r\ntitle=Plane " + name + "\r\n");
    WriteFile(folder / "panel" / "panel.cfg", "gauge00=G" + name + "!\r\n");
    WriteFile(folder / "texture" / "skin.bmp", "t");
    fs::create_directories(folder / "model");
  };
  for (int i = 0; i < 200; ++i) plane(aircraft / ("Plane " + std::to_string(i)), i);
  for (int i = 0; i < 100; ++i) plane(aircraft / "Pack" / ("Jet " + std::to_string(i)), i);
#ifndef _WIN32
  // Linux only: links (Wine cannot make them), FIFOs and devices (Windows has none).
  fs::create_directory_symlink(aircraft / "Plane 151", aircraft / "Plane 10" / "later");
  fs::create_directory_symlink(aircraft / "Plane 5", aircraft / "Plane 190" / "earlier");
  fs::create_directory_symlink(aircraft / "Pack", aircraft / "Pack" / "Jet 50" / "up");
  fs::create_directory_symlink(aircraft / "Plane 151" / "panel", aircraft / "Plane 20" / "its");
  for (int i = 3; i < 200; i += 7) {
    const fs::path cfg = aircraft / ("Plane " + std::to_string(i)) / "aircraft.cfg";
    fs::remove(cfg);
    if (i % 2) {
      fs::create_symlink(aircraft / "nowhere.cfg", cfg);
    } else {
      test::MakeSpecialFile(cfg, test::kSpecialFiles[i % std::size(test::kSpecialFiles)]);
    }
  }
#endif
}

// What a walk gave: the catalogue, the panels it passed, and what the window was told.
struct Walked {
  struct Windows : test::WindowRecorder {
    std::vector<std::pair<std::size_t, std::size_t>> shown;  // folders, files found
    std::atomic<bool>* stop = nullptr;
    std::size_t stopAt = 0;  // the folder shown when the stop is asked for
    void ShowSearchProgress(std::size_t folders, std::size_t found) override {
      shown.emplace_back(folders, found);
      if (folders == stopAt) *stop = true;
    }
  };
  Catalogue catalogue;
  PanelsOnTheWalk panels;
  Windows windows;
  bool completed = false;
};

void Walk(const std::string& folder, ReadAhead readAhead, Walked& walked,
          std::atomic<bool>* stop = nullptr) {
  walked.completed =
      SearchFolder(folder, "aircraft.cfg", SearchMode::kReadAircraftCfg, walked.catalogue,
                   walked.windows, &walked.panels, stop, readAhead);
}

// Readers reading ahead of the walk from its start.
ReadAhead FromTheStart(std::size_t readers) {
  return {readers, readers, std::chrono::microseconds(0)};
}

// A few readers that never find the disk slow: each reads on down the folders it begins.
ReadAhead WarmOnly(std::size_t readers) {
  return {8, readers, std::chrono::hours(1)};
}

void ExpectSame(const Walked& a, const Walked& b) {
  EXPECT_EQ(a.catalogue.aircraft, b.catalogue.aircraft);
  EXPECT_EQ(a.catalogue.panels, b.catalogue.panels);
  EXPECT_EQ(a.catalogue.unreadable, b.catalogue.unreadable);
  EXPECT_EQ(a.catalogue.unnamable.count(), b.catalogue.unnamable.count());
  EXPECT_EQ(a.catalogue.unnamable.firstFolder(), b.catalogue.unnamable.firstFolder());
  EXPECT_EQ(a.catalogue.unnamable.firstName(), b.catalogue.unnamable.firstName());
  ASSERT_EQ(a.panels.folders.size(), b.panels.folders.size());
  for (std::size_t i = 0; i < a.panels.folders.size(); ++i) {
    EXPECT_EQ(a.panels.folders[i].visitsUpToIt, b.panels.folders[i].visitsUpToIt) << i;
    EXPECT_EQ(a.panels.folders[i].panels, b.panels.folders[i].panels) << i;
  }
  EXPECT_EQ(a.panels.visitsAfterLast, b.panels.visitsAfterLast);
  EXPECT_EQ(a.windows.shown, b.windows.shown);
  EXPECT_EQ(a.windows.yields, b.windows.yields);
  EXPECT_EQ(a.windows.listLines, b.windows.listLines);
}

// Folders read ahead and many at a time must give what reading them one at a time, in the
// walk's order, gives: the same catalogue in the same order, each real folder entered where
// the walk meets it first, the same progress.
TEST_F(FolderSearchTest, ReadersAheadOfTheWalkFindWhatOneFolderAtATimeFinds) {
  WriteBusyTree(prefix.Host("C:\\FS"));
  Walked alone;
  Walk("C:\\FS\\Aircraft", FromTheStart(0), alone);
  ASSERT_TRUE(alone.completed);
  EXPECT_GE(alone.catalogue.aircraft.size(), 280u);
  EXPECT_GE(alone.panels.folders.size(), 280u);
#ifndef _WIN32
  EXPECT_GE(alone.catalogue.unreadable.size(), 28u);
  EXPECT_EQ(alone.catalogue.unnamable.count(), 2u);
  // Entered through the link met first, and passed over at its own place.
  std::vector<std::string> folders;
  for (const AircraftEntry& entry : alone.catalogue.aircraft) folders.push_back(entry.folder);
  EXPECT_EQ(std::count(folders.begin(), folders.end(), "C:\\FS\\Aircraft\\Plane 10\\later"), 1);
  EXPECT_EQ(std::count(folders.begin(), folders.end(), "C:\\FS\\Aircraft\\Plane 151"), 0);
#endif
  // All readers from the start; a few (or none) from the start and all once reads are slow,
  // never, as a load's (most likely not on this small tree) or once slower than 20 us (most
  // likely somewhere in the walk).
  const ReadAhead settings[] = {FromTheStart(1),
                                FromTheStart(3),
                                FromTheStart(8),
                                FromTheStart(32),
                                WarmOnly(1),
                                WarmOnly(3),
                                ReadAhead(),
                                ReadAhead{8, 2, std::chrono::microseconds(20)},
                                ReadAhead{8, 0, std::chrono::microseconds(20)}};
  for (const ReadAhead& readAhead : settings) {
    for (int run = 0; run < 3; ++run) {
      Walked ahead;
      Walk("C:\\FS\\Aircraft", readAhead, ahead);
      EXPECT_TRUE(ahead.completed);
      SCOPED_TRACE(std::to_string(readAhead.readers) + " readers, slow read " +
                   std::to_string(readAhead.slowRead.count()) + " us, run " + std::to_string(run));
      ExpectSame(ahead, alone);
    }
  }
}

#ifndef _WIN32
// Linux only: a limit on open files. Readers that run out of handles read again one at a
// time, once the others have let theirs go: nothing is passed over for it.
TEST_F(FolderSearchTest, ReadersShortOfHandlesLoseNothing) {
  WriteBusyTree(prefix.Host("C:\\FS"));
  Walked roomy;
  Walk("C:\\FS\\Aircraft", FromTheStart(8), roomy);
  for (const ReadAhead& readAhead : {FromTheStart(8), WarmOnly(3)}) {
    const auto openNow = std::distance(fs::directory_iterator("/proc/self/fd"), {});
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit tight{static_cast<rlim_t>(openNow + 3), limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    Walked tightly;
    Walk("C:\\FS\\Aircraft", readAhead, tightly);
    setrlimit(RLIMIT_NOFILE, &limit);
    SCOPED_TRACE(std::to_string(readAhead.warmReaders) + " warm readers");
    ExpectSame(tightly, roomy);
  }
}
#endif  // _WIN32

// A stop ends the walk at the folder where it was asked for, however far the readers have
// read ahead of it.
TEST_F(FolderSearchTest, AStopEndsTheWalkWhereItWasAskedFor) {
  WriteBusyTree(prefix.Host("C:\\FS"));
  for (const ReadAhead& readAhead : {FromTheStart(ReadAhead().readers), WarmOnly(2)}) {
    for (const std::size_t stopAt : {1, 2, 40, 400}) {
      std::atomic<bool> stop{false};
      Walked walked;
      walked.windows.stop = &stop;
      walked.windows.stopAt = stopAt;
      Walk("C:\\FS\\Aircraft", readAhead, walked, &stop);
      EXPECT_FALSE(walked.completed) << stopAt;
      EXPECT_EQ(walked.windows.shown.size(), stopAt);
      EXPECT_EQ(walked.windows.yields.size(), stopAt);
    }
  }
}

}  // namespace
}  // namespace qm

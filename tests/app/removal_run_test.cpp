#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "app/backup_emptying.h"
#include "app/commands.h"
#include "app/main_window_commands.h"
#include "app/restore_command.h"
#include "support/tmpfs_mount.h"
#include "support/tree_snapshot.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"
#include "view/questions.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::Tree;

// Three variations of one aircraft (each with a texture of its own) and one of another.
const Tree kSimulator = {
    {"fs2002.exe", "MZ"},
    {"Aircraft/X/aircraft.cfg",
     "[fltsim.0]\r\ntitle=X One\r\ntexture=1\r\n[fltsim.1]\r\ntitle=X Two\r\ntexture=2\r\n"
     "[fltsim.2]\r\ntitle=X Three\r\ntexture=3\r\n"},
    {"Aircraft/X/texture.1/t.bmp", "1"},
    {"Aircraft/X/texture.2/t.bmp", "2"},
    {"Aircraft/X/texture.3/t.bmp", "3"},
    {"Aircraft/Y/aircraft.cfg", "[fltsim.0]\r\ntitle=Y\r\n"},
    {"Aircraft/Y/Y.air", "y"},
};

// The test simulator planted in `prefix`, and settings that name it and a backup folder.
Settings PlantSimulator(const test::WinePrefix& prefix) {
  test::Plant(prefix.Host("C:\\FS"), kSimulator);
  fs::create_directories(prefix.work() / "Temp_Path");
  Settings settings;
  settings.fsPath = "C:\\FS";
  DeriveSimFolders(settings);
  settings.backupFolder = "C:\\work\\Temp_Path";
  return settings;
}

class RemovalRunTest : public ::testing::Test {
 protected:
  RemovalRunTest() {
    LoadAircraftList(settings, catalogue, windows);
    windows.events.clear();
  }
  // The run's events, up to its last message; the list's load follows them.
  std::vector<std::string> RunEvents() const {
    auto last = std::find_if(windows.events.rbegin(), windows.events.rend(),
                             [](const std::string& e) { return e.starts_with("ShowMessage"); });
    return {windows.events.begin(), last.base()};
  }
  std::vector<std::string> Statuses() const {
    std::vector<std::string> statuses;
    for (const std::string& event : RunEvents())
      if (event.starts_with("Status ")) statuses.push_back(event);
    return statuses;
  }
  std::size_t Count(const std::string& event) const {
    const std::vector<std::string> events = RunEvents();
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
  }

  test::WinePrefix prefix;
  Settings settings = PlantSimulator(prefix);
  Catalogue catalogue;
  test::WindowRecorder windows;
};

// The text of `message` between `before` and `after`; empty when it has neither.
std::string Between(const std::string& message, const std::string& before,
                    const std::string& after) {
  const std::size_t start = message.rfind(before);
  const std::size_t end = message.rfind(after);
  if (start == std::string::npos || end == std::string::npos || end < start) return "";
  return message.substr(start + before.size(), end - start - before.size());
}

// Several variations: one confirmation naming them with what they take in all, one gauge
// question, one progress window whose captions say which of them is under way, a backup folder
// each, and one message that counts what went as the question counted it.
TEST_F(RemovalRunTest, SeveralShareOneConfirmationOneProgressWindowAndOneMessage) {
  windows.answers = {MessageAnswer::kYes, MessageAnswer::kYes};
  EXPECT_EQ(RemoveVariations(settings, catalogue, {0, 2, 3}, windows, {}),
            RemovalOutcome::kCompleted);
  ASSERT_GE(windows.events.size(), 2u);
  const std::string question = windows.events.front();
  EXPECT_TRUE(question.starts_with(
      "ShowMessage 4: Confirm to delete the files of these 3 aircraft?\n\nX One\nX Three\nY\n\n"
      "In all 6 files, "))
      << question;
  EXPECT_TRUE(question.ends_with(" bytes, go into the backup folder.")) << question;
  EXPECT_EQ(Count(std::string("ShowMessage 4: ") + kGaugeQuestion), 1u);
  EXPECT_EQ(Count("Progress.Show"), 1u);
  const std::vector<std::string> statuses = Statuses();
  EXPECT_EQ(statuses.front(), "Status Gathering Information (1 of 3)");
  EXPECT_NE(
      std::find(statuses.begin(), statuses.end(), "Status Deleting Aircraft's Folder (3 of 3)"),
      statuses.end());
  const std::string end = RunEvents().back();
  EXPECT_TRUE(end.starts_with("ShowMessage 64: Remove process completed. 3 of 3 aircraft removed."))
      << end;
  // The textures, Y.air, and each aircraft.cfg: X's copied twice, Y's whole; as the plan counts.
  EXPECT_NE(end.find("6 files"), std::string::npos) << end;
  EXPECT_EQ(Between(question, "In all ", ", go into the backup folder."),
            Between(end, "\n\n", ", went into the backup folder."));

  const Tree backup = test::Snapshot(prefix.work() / "Temp_Path");
  EXPECT_EQ(backup.at("X/texture.1/t.bmp"), "1");
  EXPECT_EQ(backup.at("X (2)/texture.3/t.bmp"), "3");
  EXPECT_EQ(backup.at("Y/Y.air"), "y");
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\FS\\Aircraft\\X\\aircraft.cfg")),
            "[fltsim.0]\r\ntitle=X Two\r\ntexture=2\r\n");
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\Y")));
}

// The run's one progress window goes across the whole run once: its bar does not start again
// with each removal, and the files shown count on from those moved before, of all the run's.
TEST_F(RemovalRunTest, TheProgressOfARunCountsTheWholeRun) {
  for (int i = 0; i < 5; ++i) {
    test::WriteFile(
        prefix.Host("C:\\FS\\Aircraft\\X\\texture.1\\more" + std::to_string(i) + ".bmp"), "11");
    test::WriteFile(
        prefix.Host("C:\\FS\\Aircraft\\X\\texture.3\\more" + std::to_string(i) + ".bmp"), "33");
  }
  windows.answers = {MessageAnswer::kYes, MessageAnswer::kNo};
  EXPECT_EQ(RemoveVariations(settings, catalogue, {0, 2, 3}, windows, {}),
            RemovalOutcome::kCompleted);
  std::vector<float> values;
  for (const std::string& event : RunEvents()) {
    if (event.starts_with("Progress.Max ")) {
      EXPECT_EQ(event, "Progress.Max 21");  // 7 each
    }
    if (event.starts_with("Progress.Value ")) values.push_back(std::stof(event.substr(15)));
  }
  ASSERT_FALSE(values.empty());
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_GE(values.back(), 20.0f);

  // Six textures and a copy of aircraft.cfg each from X One and X Three; Y.air and Y's
  // aircraft.cfg.
  const std::vector<test::WindowRecorder::FileProgress>& files = windows.fileProgress;
  ASSERT_GE(files.size(), 12u);
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i].total, 16u);
    if (i == 0) continue;
    EXPECT_GT(files[i].done, files[i - 1].done);
    EXPECT_GT(files[i].bytes, files[i - 1].bytes);
  }
  EXPECT_LE(files.back().done, 16u);
  EXPECT_GE(files.back().done, 15u);
}

// While several wait for their answer, the plan the question counts is the one carried out:
// the backup folder is the run's from its plan on, and another Quillmoor's emptying waits.
TEST_F(RemovalRunTest, WhileSeveralAreAskedAboutTheBackupFolderIsTheRuns) {
  struct AskedWhile : test::WindowRecorder {
    std::function<void()> whileAsked;
    MessageAnswer ShowMessage(const std::string& text, MessageStyle style) override {
      if (style == MessageStyle::kYesNo && whileAsked) std::exchange(whileAsked, nullptr)();
      return WindowRecorder::ShowMessage(text, style);
    }
  } asked;
  test::WriteFile(prefix.work() / "Temp_Path" / "Old" / "a.bmp", "a");
  test::WindowRecorder other;
  asked.whileAsked = [&] {
    EXPECT_EQ(EmptyBackupFolder(settings.backupFolder, other, Answer::kYes),
              EmptyingOutcome::kRefused);
  };
  asked.answers = {MessageAnswer::kYes};
  asked.listLines = windows.listLines;
  EXPECT_EQ(RemoveVariations(settings, catalogue, {0, 3}, asked, {}), RemovalOutcome::kCompleted);
  EXPECT_TRUE(
      asked.events.front().starts_with("ShowMessage 4: Confirm to delete the files of "
                                       "these 2 aircraft?"))
      << asked.events.front();
  EXPECT_EQ(test::ReadFile(prefix.work() / "Temp_Path" / "Old" / "a.bmp"), "a");
  EXPECT_EQ(test::ReadFile(prefix.work() / "Temp_Path" / "Y" / "Y.air"), "y");
}

// Removals of one run from one folder restore on their own, in either order: the second
// found its section among renumbered headers, and its record says where it stood. Last-first
// gives the folder back byte for byte; first-first every file and every title.
TEST_F(RemovalRunTest, TheRemovalsOfOneRunRestoreInEitherOrder) {
  const Tree before = test::Snapshot(prefix.Host("C:\\FS"));
  for (const bool firstFirst : {false, true}) {
    SCOPED_TRACE(firstFirst ? "first first" : "last first");
    LoadAircraftList(settings, catalogue, windows);
    EXPECT_EQ(RemoveVariations(settings, catalogue, {0, 1}, windows, {Answer::kYes, Answer::kNo}),
              RemovalOutcome::kCompleted);
    for (const char* backup : firstFirst ? std::vector<const char*>{"X", "X (2)"}
                                         : std::vector<const char*>{"X (2)", "X"}) {
      EXPECT_EQ(RestoreBackup(settings.backupFolder, backup, windows, {Answer::kYes}),
                RestoreOutcome::kCompleted)
          << windows.events.back();
    }
    if (!firstFirst) {
      EXPECT_EQ(test::Snapshot(prefix.Host("C:\\FS")), before);
    } else {
      EXPECT_EQ(test::Minus(test::Snapshot(prefix.Host("C:\\FS")), {"Aircraft/X/aircraft.cfg"}),
                test::Minus(before, {"Aircraft/X/aircraft.cfg"}));
      LoadAircraftList(settings, catalogue, windows);
      std::vector<std::string> titles = windows.listLines;
      std::sort(titles.begin(), titles.end());
      EXPECT_EQ(titles, (std::vector<std::string>{"X One", "X Three", "X Two", "Y"}));
    }
  }
}

// A removal that stops ends the run: what went before it stays removed (and restorable), the
// ones after it are not touched, and the message says which is which.
TEST_F(RemovalRunTest, AFailureInTheMiddleEndsTheRun) {
  test::WriteFile(
      prefix.Host("C:\\FS\\Aircraft\\X\\aircraft.cfg"),
      "[fltsim.0]\r\ntitle=X One\r\ntexture=1\r\n[fltsim.1]\r\ntitle=X Two\r\ntexture=22\r\n"
      "[fltsim.2]\r\ntitle=X Three\r\ntexture=3\r\n");  // X Two changed since the load
  windows.answers = {MessageAnswer::kYes};
  // One went before the run stopped: the run as a whole is incomplete, not "nothing changed".
  EXPECT_EQ(RemoveVariations(settings, catalogue, {0, 1, 3}, windows, {}),
            RemovalOutcome::kIncomplete);
  const std::string end = RunEvents().back();
  EXPECT_TRUE(end.starts_with("ShowMessage 48: 1 of 3 aircraft removed.")) << end;
  EXPECT_NE(end.find("Removed, each into a backup folder of its own:\nX One\n"), std::string::npos)
      << end;
  EXPECT_NE(end.find("\"X Two\": The section of the selected aircraft was not found"),
            std::string::npos)
      << end;
  EXPECT_NE(end.find("The run ended there; not removed:\nY"), std::string::npos) << end;
  EXPECT_TRUE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\Y\\Y.air")));
  EXPECT_EQ(test::ReadFile(prefix.work() / "Temp_Path" / "X" / "texture.1" / "t.bmp"), "1");
  EXPECT_FALSE(fs::exists(prefix.work() / "Temp_Path" / "X (2)"));
  EXPECT_EQ(windows.listLines, (std::vector<std::string>{"X Two", "X Three", "Y"}));  // loaded anew
}

// A long run cut short: its lists show a few titles and how many more, and the count comes
// again last, where a terminal leaves it in view.
TEST_F(RemovalRunTest, ALongRunsEndKeepsItsCountInView) {
  std::string config = "; a package\n";
  for (int i = 0; i < 12; ++i)
    config += "[fltsim." + std::to_string(i) + "]\ntitle=Z " + std::to_string(i) + "\n\n";
  test::Plant(prefix.Host("C:\\FS"), {{"Aircraft/Z/aircraft.cfg", config + "\n"},
                                      {"Aircraft/W/aircraft.cfg", "[fltsim.0]\ntitle=W\n"}});
  LoadAircraftList(settings, catalogue, windows);
  std::vector<std::size_t> run;
  for (const std::string& title : {"Y", "W"}) {
    run.push_back(static_cast<std::size_t>(
        std::find_if(catalogue.aircraft.begin(), catalogue.aircraft.end(),
                     [&](const AircraftEntry& e) { return e.title == title; }) -
        catalogue.aircraft.begin()));
  }
  for (std::size_t i = 0; i < catalogue.aircraft.size(); ++i) {
    if (catalogue.aircraft[i].title.starts_with("Z ")) run.push_back(i);
  }
  ASSERT_EQ(run.size(), 14u);
  test::WriteFile(prefix.Host("C:\\FS\\Aircraft\\W\\aircraft.cfg"),
                  "[fltsim.0]\ntitle=W\nmodel=edited\n");  // since the load
  windows.events.clear();
  windows.answers = {MessageAnswer::kYes, MessageAnswer::kYes};
  EXPECT_EQ(RemoveVariations(settings, catalogue, run, windows, {}), RemovalOutcome::kIncomplete);
  const std::string end = RunEvents().back();
  EXPECT_TRUE(end.starts_with("ShowMessage 48: 1 of 14 aircraft removed.\n\n\"W\": ")) << end;
  EXPECT_NE(end.find("The run ended there; not removed:\nZ 0\nZ 1\n"), std::string::npos) << end;
  EXPECT_NE(end.find("\nZ 9\n... and 2 more\n\n"), std::string::npos) << end;
  EXPECT_EQ(end.find("Z 10"), std::string::npos) << end;
  EXPECT_TRUE(
      end.ends_with("\n\n1 of 14 aircraft removed; 2 files, 22 bytes, went into the "
                    "backup folder."))
      << end;
}

// A run whose first removal is refused: nothing changed, its message ends the run, and the
// progress window is closed before it.
TEST_F(RemovalRunTest, ARunWhoseFirstRemovalIsRefusedEndsWithItsMessage) {
  const Tree before = test::Snapshot(prefix.Host("C:\\FS"));
  test::WriteFile(prefix.Host("C:\\FS\\Aircraft\\X\\aircraft.cfg"),
                  "[fltsim.0]\r\ntitle=X One\r\ntexture=11\r\n");  // changed since the load
  windows.answers = {MessageAnswer::kYes};
  EXPECT_EQ(RemoveVariations(settings, catalogue, {0, 3}, windows, {}), RemovalOutcome::kStopped);
  const std::vector<std::string> events = RunEvents();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "Progress.Unload");
  EXPECT_TRUE(events.back().starts_with("ShowMessage 48: 0 of 2 aircraft removed."))
      << events.back();
  EXPECT_NE(events.back().find("\"X One\": The section of the selected aircraft was not found"),
            std::string::npos);
  EXPECT_EQ(std::count(events.begin(), events.end(), "Progress.Unload"), 1);
  EXPECT_TRUE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\Y\\Y.air")));
  EXPECT_EQ(test::Minus(test::Snapshot(prefix.Host("C:\\FS")), {"Aircraft/X/aircraft.cfg"}),
            test::Minus(before, {"Aircraft/X/aircraft.cfg"}));
}

// A backup folder held in memory (tmpfs) would lose every removed file at a restart: the
// removal says so before anything goes, and No changes nothing.
TEST_F(RemovalRunTest, ABackupFolderInMemoryIsSaidBeforeAnythingGoes) {
  test::TmpfsMount memory(prefix.work() / "Temp_Path", 1 << 20);
  if (!memory.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const Tree before = test::Snapshot(prefix.Host("C:\\FS"));
  windows.answers = {MessageAnswer::kYes, MessageAnswer::kNo};
  EXPECT_EQ(RemoveVariations(settings, catalogue, {3}, windows, {}), RemovalOutcome::kCancelled);
  ASSERT_EQ(windows.events.size(), 3u);
  EXPECT_TRUE(
      windows.events[1].starts_with("ShowMessage 4: The backup folder \"C:\\work\\Temp_Path\" "
                                    "lies on a file system held in memory"))
      << windows.events[1];
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\FS")), before);
  windows.answers = {MessageAnswer::kYes, MessageAnswer::kYes};
  EXPECT_EQ(RemoveVariations(settings, catalogue, {3}, windows, {}), RemovalOutcome::kCompleted);
}

// Not confirmed: nothing at all happens, and no progress window shows.
TEST_F(RemovalRunTest, NoChangesNothing) {
  const Tree before = test::Snapshot(prefix.Host("C:\\FS"));
  EXPECT_EQ(RemoveVariations(settings, catalogue, {0, 3}, windows, {}), RemovalOutcome::kCancelled);
  EXPECT_EQ(Count("Progress.Show"), 0u);
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\FS")), before);
  EXPECT_EQ(RemoveVariations(settings, catalogue, {}, windows, {}),
            RemovalOutcome::kNothingSelected);
}

// The main window's commands on the test simulator, its list loaded.
struct WindowOnTheSimulator {
  WindowOnTheSimulator() { commands.Load(); }
  test::WinePrefix prefix;
  Settings settings = PlantSimulator(prefix);
  test::WindowRecorder windows;
  MainWindowCommands commands{settings, windows};
};

// The window's removals and restores read again only the folders they touched: the list
// changes in place, with no load, and the catalogue is the one a load of the tree gives.
TEST(MainWindowRemovalAndRestore, LeaveTheCatalogueAFreshLoadGives) {
  struct Case {
    const char* name;
    std::vector<int> lines;  // of "X One", "X Two", "X Three", "Y"
  };
  const Case cases[] = {
      {"a middle variation", {1}},
      {"the last variation of its folder", {3}},
      {"several, from two folders", {0, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowOnTheSimulator window;
    auto& [prefix, settings, windows, commands] = window;
    const std::vector<std::string> loaded = windows.listLines;
    const auto expectAsLoaded = [&] {
      EXPECT_EQ(std::count(windows.events.begin(), windows.events.end(), "List.Clear"), 0);
      Catalogue fresh;
      test::WindowRecorder freshWindows;
      LoadAircraftList(settings, fresh, freshWindows);
      EXPECT_TRUE(commands.catalogue().aircraft == fresh.aircraft);
      EXPECT_TRUE(commands.catalogue().panels == fresh.panels);
      EXPECT_EQ(windows.listLines, freshWindows.listLines);
    };

    windows.events.clear();
    windows.answers = {MessageAnswer::kYes, MessageAnswer::kYes, MessageAnswer::kYes};
    commands.RemoveSelected(c.lines);
    EXPECT_EQ(windows.listLines.size(), loaded.size() - c.lines.size());
    expectAsLoaded();

    for (const Backup& backup : ListBackups(settings.backupFolder)) {
      windows.events.clear();
      windows.answers = {MessageAnswer::kYes};
      commands.Restore(backup.folder);
      expectAsLoaded();
    }
    std::vector<std::string> lines = windows.listLines;
    std::sort(lines.begin(), lines.end());
    std::vector<std::string> expected = loaded;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
  }
}

// A record edited to name a folder that climbs out of the Aircraft folder is never read into
// the list: the restore refuses it, and the list is loaded whole.
TEST(MainWindowRemovalAndRestore, ARecordNamingAFolderOutsideIsNotReadIntoTheList) {
  WindowOnTheSimulator window;
  auto& [prefix, settings, windows, commands] = window;
  test::WriteFile(prefix.Host("C:\\FS\\Outside\\aircraft.cfg"), "[fltsim.0]\r\ntitle=Outside\r\n");
  windows.answers = {MessageAnswer::kYes, MessageAnswer::kYes, MessageAnswer::kYes};
  commands.RemoveSelected({3});  // "Y", its folder's only variation
  const fs::path record = prefix.work() / "Temp_Path" / "Y" / "quillmoor-removal.txt";
  std::string text = test::ReadFile(record);
  for (std::size_t at; (at = text.find("C:\\FS\\Aircraft\\Y")) != std::string::npos;)
    text.replace(at, 17, "C:\\FS\\Aircraft\\..\\Outside");
  test::WriteFile(record, text);

  windows.answers = {MessageAnswer::kYes};
  commands.Restore("Y");
  EXPECT_EQ(windows.listLines, (std::vector<std::string>{"X One", "X Two", "X Three"}));
  for (const AircraftEntry& entry : commands.catalogue().aircraft)
    EXPECT_EQ(entry.folder, "C:\\FS\\Aircraft\\X");
}

}  // namespace
}  // namespace qm

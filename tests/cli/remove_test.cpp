#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "cli/cli_support.h"
#include "support/sample_tree.h"
#include "support/tmpfs_mount.h"
#include "support/tree_snapshot.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::Cli;
using test::Lines;

class CliRemoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sample::WriteSampleTree(prefix.Host("C:\\FS2002"), {.aircraft = 12, .seed = 3});
    ASSERT_EQ(Cli({"setup", "C:\\FS2002", "--version", "3"}).exitCode, 0);
  }
  test::Tree Simulator() const { return test::Snapshot(prefix.Host("C:\\FS2002")); }

  // The host path of a Windows path the dry run printed.
  fs::path Host(const std::string& windowsPath) const { return prefix.Host(windowsPath); }

  test::WinePrefix prefix;
};

// The dry run is the removal's plan: every file it says goes arrives in the backup folder
// with the bytes it had and is gone from its place, every folder it says goes is gone, and
// the total is the sum of what goes.
TEST_F(CliRemoveTest, TheDryRunIsThePlanTheRemovalCarriesOut) {
  const test::Tree before = Simulator();
  const auto dryRun = Cli({"remove", "Beech 1002 Variation 0", "--gauges", "--dry-run", "--json"});
  ASSERT_EQ(dryRun.exitCode, 0) << dryRun.err;
  EXPECT_EQ(Simulator(), before);
  EXPECT_FALSE(fs::exists(prefix.work() / "Temp_Path" / "Beech 1002"));
  const auto run = nlohmann::json::parse(dryRun.out);
  ASSERT_EQ(run["removals"].size(), 1u);
  const auto plan = run["removals"][0];
  EXPECT_EQ(plan["title"], "Beech 1002 Variation 0");
  EXPECT_EQ(run["total_size"], plan["total_size"]);

  std::vector<nlohmann::json> goes(plan["goes"].begin(), plan["goes"].end());
  goes.insert(goes.end(), plan["gauges"]["goes"].begin(), plan["gauges"]["goes"].end());
  ASSERT_FALSE(goes.empty());
  std::map<std::string, std::string> original;  // of each file that goes, by its backup copy
  std::uint64_t total = plan["configuration_file"]["size"];
  for (const auto& step : goes) {
    if (step["kind"] != "file") continue;
    const std::string bytes = test::ReadFile(Host(step["path"]));
    EXPECT_EQ(bytes.size(), step["size"]) << step;
    original[step["backup_copy"]] = bytes;
    total += bytes.size();
  }
  EXPECT_EQ(plan["total_size"], total);

  const auto removal = Cli({"remove", "Beech 1002 Variation 0", "--yes", "--gauges"});
  ASSERT_EQ(removal.exitCode, 0) << removal.err;
  EXPECT_NE(removal.err.find("Remove process completed."), std::string::npos);
  for (const auto& [copy, bytes] : original) EXPECT_EQ(test::ReadFile(Host(copy)), bytes) << copy;
  for (const auto& step : goes) EXPECT_FALSE(fs::exists(Host(step["path"]))) << step;
  EXPECT_EQ(fs::exists(Host(plan["configuration_file"]["path"])),
            !plan["configuration_file"]["goes_whole"].get<bool>());
  for (const std::string& title : Lines(Cli({"list"}).out))
    EXPECT_NE(title, "Beech 1002 Variation 0");
}

// The dry run of a whole aircraft folder is one document of the run as it will go: every
// removal but the last keeps the folder, the last takes it; the run then does just that.
TEST_F(CliRemoveTest, TheDryRunOfAWholeFolderIsTheRun) {
  std::size_t variations = 0;
  for (const std::string& title : Lines(Cli({"list"}).out))
    variations += title.starts_with("Beech 1002 ");
  ASSERT_GT(variations, 1u);
  const auto dryRun = Cli({"remove", "--match", "Beech 1002 *", "--dry-run", "--json"});
  ASSERT_EQ(dryRun.exitCode, 0) << dryRun.err;
  const auto run = nlohmann::json::parse(dryRun.out);
  ASSERT_EQ(run["removals"].size(), variations);
  const std::string folder = "C:\\FS2002\\Aircraft\\Beech 1002";
  const auto goesWhole = [&](const nlohmann::json& plan) {
    return std::any_of(plan["goes"].begin(), plan["goes"].end(), [&](const nlohmann::json& step) {
      return step["kind"] == "folder" && step["path"] == folder;
    });
  };
  for (std::size_t i = 0; i + 1 < variations; ++i) {
    EXPECT_FALSE(run["removals"][i]["configuration_file"]["goes_whole"]) << i;
    EXPECT_FALSE(goesWhole(run["removals"][i])) << i;
  }
  const auto& last = run["removals"][variations - 1];
  EXPECT_TRUE(last["configuration_file"]["goes_whole"]);
  EXPECT_TRUE(goesWhole(last)) << last.dump(2);
  std::uint64_t total = 0;
  for (const auto& plan : run["removals"]) total += plan["total_size"].get<std::uint64_t>();
  EXPECT_EQ(run["total_size"], total);

  const auto removal = Cli({"remove", "--match", "Beech 1002 *", "--yes"});
  ASSERT_EQ(removal.exitCode, 0) << removal.err;
  EXPECT_FALSE(fs::exists(Host(folder)));
  for (const auto& plan : run["removals"]) {
    for (const auto& step : plan["goes"]) {
      if (step["kind"] == "file")
        EXPECT_EQ(test::ReadFile(Host(step["backup_copy"])).size(), step["size"]) << step;
    }
  }
}

// Without a terminal to ask and without --yes: the dry run asks nothing, prints what goes and
// what stays, never says it completed, and says that it changed nothing.
TEST_F(CliRemoveTest, TheDryRunAsksNothingAndSaysSo) {
  const test::Tree before = Simulator();
  const auto dryRun = Cli({"remove", "Piper 1001 Variation 0", "--dry-run"});
  ASSERT_EQ(dryRun.exitCode, 0) << dryRun.err;
  EXPECT_EQ(Simulator(), before);
  const std::vector<std::string> lines = Lines(dryRun.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.front().starts_with("The removal of \"Piper 1001 Variation 0\" from "))
      << lines.front();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("goes \"C:\\FS2002\\Aircraft\\Piper 1001\\");
  })) << dryRun.out;
  EXPECT_TRUE(lines.back().starts_with("In all ")) << lines.back();
  EXPECT_EQ(dryRun.out.find("Remove process completed."), std::string::npos);
  EXPECT_EQ(dryRun.err.find("[y/N]"), std::string::npos) << dryRun.err;
  EXPECT_EQ(Lines(dryRun.err).back(), "That was a dry run: nothing was changed.");
  EXPECT_NE(Cli({"remove", "Piper 1001 Variation 0", "--json"}).exitCode, 0);  // only a plan
}

// Several titles and patterns in one run, each variation with a backup folder of its own; a
// pattern that matches nothing stops the command before anything changes.
TEST_F(CliRemoveTest, SeveralTitlesAndPatternsInOneRun) {
  const test::Tree before = Simulator();
  const auto none = Cli({"remove", "Piper 1001 Variation 0", "--match", "nothing like *", "--yes"});
  EXPECT_EQ(none.exitCode, 3);
  EXPECT_NE(none.err.find("no aircraft variation's title matches \"nothing like *\""),
            std::string::npos)
      << none.err;
  EXPECT_EQ(Simulator(), before);

  std::size_t beeches = 0;
  for (const std::string& title : Lines(Cli({"list"}).out))
    beeches += title.starts_with("Beech 1002 ");
  ASSERT_GT(beeches, 1u);
  const auto run = Cli({"remove", "--match", "beech 1002 *", "Piper 1001 Variation 0", "--yes"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string count = std::to_string(beeches + 1);
  EXPECT_NE(
      run.err.find("Remove process completed. " + count + " of " + count + " aircraft removed."),
      std::string::npos)
      << run.err;
  for (const std::string& title : Lines(Cli({"list"}).out)) {
    EXPECT_FALSE(title.starts_with("Beech 1002 ")) << title;
    EXPECT_NE(title, "Piper 1001 Variation 0");
  }
  EXPECT_TRUE(fs::exists(prefix.work() / "Temp_Path" / "Beech 1002"));
  EXPECT_TRUE(
      fs::exists(prefix.work() / "Temp_Path" / ("Beech 1002 (" + std::to_string(beeches) + ")")));
  EXPECT_EQ(Lines(Cli({"restore"}).out).size(), beeches + 1);
}

// A title in another letter case is found; one that names nothing says which titles are near.
TEST_F(CliRemoveTest, TitlesAreFoundInAnyLetterCaseOrNearlySo) {
  EXPECT_EQ(Cli({"remove", "piper 1001 VARIATION 0", "--dry-run"}).exitCode, 0);
  const auto typo = Cli({"remove", "Piper 1001 Variaton 0", "--yes"});
  EXPECT_EQ(typo.exitCode, 3);
  EXPECT_NE(typo.err.find("the nearest titles:\n  Piper 1001 Variation 0"), std::string::npos)
      << typo.err;
}

// The sample tree's Borrower uses Cessna 1000's panel and sound (alias=) and falls back to its
// texture folder: removing every variation of Cessna 1000 keeps those, and says who uses them.
TEST_F(CliRemoveTest, WhatAnotherAircraftBorrowsStays) {
  std::vector<std::string> titles;
  for (const std::string& title : Lines(Cli({"list"}).out))
    if (title.starts_with("Cessna 1000 ")) titles.push_back(title);
  ASSERT_FALSE(titles.empty());
  std::string said;
  for (auto title = titles.rbegin(); title != titles.rend(); ++title) {
    fs::remove_all(prefix.work() / "Temp_Path" / "Cessna 1000");
    const auto removal = Cli({"remove", *title, "--yes"});
    EXPECT_EQ(removal.exitCode, 0) << removal.err;
    said += removal.err;
  }
  const fs::path lender = prefix.Host("C:\\FS2002\\Aircraft\\Cessna 1000");
  for (const char* kept : {"panel", "sound", "texture"}) {
    EXPECT_TRUE(fs::is_directory(lender / kept)) << kept;
    EXPECT_NE(said.find("\\Cessna 1000\\" + std::string(kept) + "\" was kept"), std::string::npos)
        << kept << "\n"
        << said;
  }
  EXPECT_FALSE(fs::exists(lender / "aircraft.cfg"));
  EXPECT_FALSE(fs::exists(lender / "model"));
}

TEST_F(CliRemoveTest, AnswersComeFromTheFlagsAndTheExitStatusSaysHowItEnded) {
  const test::Tree before = Simulator();
  const auto unconfirmed = Cli({"remove", "Piper 1001 Variation 0"});  // no terminal: No
  EXPECT_EQ(unconfirmed.exitCode, 1);
  EXPECT_NE(unconfirmed.err.find("The process was canceled by user."), std::string::npos);
  const auto unknown = Cli({"remove", "No Such Aircraft", "--yes"});
  EXPECT_EQ(unknown.exitCode, 3);
  EXPECT_NE(unknown.err.find("No Such Aircraft"), std::string::npos);
  EXPECT_EQ(Simulator(), before);

  const std::string cfg =
      test::ReadFile(prefix.Host("C:\\FS2002\\Aircraft\\Piper 1001\\aircraft.cfg"));
  ASSERT_EQ(Cli({"remove", "Piper 1001 Variation 0", "--yes"}).exitCode, 0);
  const fs::path backup = prefix.work() / "Temp_Path" / "Piper 1001";
  EXPECT_EQ(test::ReadFile(backup / "aircraft.cfg"), cfg);  // ready to be put back by hand
  EXPECT_TRUE(test::Snapshot(backup / "Gauges").empty());   // --gauges not given: none taken

  const auto unasked = Cli({"empty-backup"});  // no terminal to ask: No
  EXPECT_EQ(unasked.exitCode, 1);
  EXPECT_NE(unasked.err.find("Delete the 1 backup in the Temporaly Folder?"), std::string::npos)
      << unasked.err;
  EXPECT_TRUE(fs::exists(backup / "aircraft.cfg"));
  const auto emptied = Cli({"empty-backup", "--yes"});
  EXPECT_EQ(emptied.exitCode, 0);
  EXPECT_EQ(emptied.err, "The Temporaly Folder is now empty\n");
  EXPECT_TRUE(fs::is_directory(prefix.work() / "Temp_Path"));
  EXPECT_TRUE(test::Snapshot(prefix.work() / "Temp_Path").empty());

  fs::remove(prefix.work() / "quilmo_set.cfg");
  EXPECT_EQ(Cli({"remove", "Cessna 1000 Variation 0", "--yes"}).exitCode, 2);
}

// The exit status says how a removal ended: 0 complete, 3 something was left behind, 1
// stopped before anything changed.
TEST(CliRemoveOutcome, TheExitStatusSaysHowTheRemovalEnded) {
  test::WinePrefix prefix;
  test::WriteFile(prefix.Host("C:\\FS\\fs2002.exe"), "MZ");
  test::WriteFile(prefix.Host("C:\\FS\\Aircraft\\A\\aircraft.cfg"), "[fltsim.0]\r\ntitle=A\r\n");
  test::WriteFile(prefix.Host("C:\\FS\\Aircraft\\A\\texture\\t.bmp"), "t");
  test::WriteFile(prefix.Host("C:\\FS\\Aircraft\\B\\aircraft.cfg"), "[fltsim.0]\r\ntitle=B\r\n");
  // A file the removal cannot take: on Linux one no Windows path can name, on Windows one
  // another program holds open.
#ifdef _WIN32
  const fs::path left = prefix.Host("C:\\FS\\Aircraft\\A\\texture\\held.bmp");
  test::WriteFile(left, "held open");
  std::ofstream holder(left, std::ios::app);
#else
  const fs::path left = prefix.Host("C:\\FS\\Aircraft\\A\\texture\\bad\xff.bmp");
  test::WriteFile(left, "no Windows name");
#endif

  const auto incomplete = Cli({"--fs", "C:\\FS", "remove", "A", "--yes"});
  EXPECT_EQ(incomplete.exitCode, 3) << incomplete.err;
  EXPECT_NE(incomplete.err.find("The removal was incomplete"), std::string::npos);
  EXPECT_EQ(test::ReadFile(prefix.work() / "Temp_Path" / "A" / "texture" / "t.bmp"), "t");
  EXPECT_TRUE(fs::exists(left));

  // An aircraft.cfg in the Aircraft folder itself: removing it would empty every aircraft.
  test::WriteFile(prefix.Host("C:\\FS\\Aircraft\\aircraft.cfg"), "[fltsim.0]\r\ntitle=Root\r\n");
  const auto stopped = Cli({"--fs", "C:\\FS", "remove", "Root", "--yes"});
  EXPECT_EQ(stopped.exitCode, 1) << stopped.err;
  EXPECT_TRUE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\aircraft.cfg")));
  EXPECT_TRUE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\B\\aircraft.cfg")));

  const auto complete = Cli({"--fs", "C:\\FS", "remove", "B", "--yes"});
  EXPECT_EQ(complete.exitCode, 0) << complete.err;
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\B")));
}

#ifndef _WIN32  // Wine cannot make symbolic links
// A run that removed some and then stopped changed the simulator's folders: exit 3, and the
// message names what went. Run again, it says which of its titles went already.
TEST(CliRemoveOutcome, ARunStoppedHalfWayExitsThreeAndItsRerunSaysWhatWent) {
  test::WinePrefix prefix;
  test::WriteFile(prefix.Host("C:\\FS\\fs2002.exe"), "MZ");
  for (const char* name : {"A", "Z"}) {
    test::WriteFile(prefix.Host(std::string("C:\\FS\\Aircraft\\") + name + "\\aircraft.cfg"),
                    std::string("[fltsim.0]\r\ntitle=") + name + "\r\ntexture=\r\n\r\n");
    test::WriteFile(prefix.Host(std::string("C:\\FS\\Aircraft\\") + name + "\\texture\\t.bmp"),
                    "t");
  }
  // The removal refuses to work through a link, so the run stops at M.
  test::WriteFile(prefix.Host("C:\\Elsewhere\\M\\aircraft.cfg"), "[fltsim.0]\r\ntitle=M\r\n");
  fs::create_directory_symlink(prefix.Host("C:\\Elsewhere\\M"), prefix.Host("C:\\FS\\Aircraft\\M"));

  const auto run = Cli({"--fs", "C:\\FS", "remove", "A", "M", "Z", "--yes"});
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_NE(run.err.find("1 of 3 aircraft removed."), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Removed, each into a backup folder of its own:\nA\n"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("not removed:\nZ"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\A")));
  EXPECT_TRUE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\Z\\texture\\t.bmp")));

  fs::remove(prefix.Host("C:\\FS\\Aircraft\\M"));
  const auto again = Cli({"--fs", "C:\\FS", "remove", "A", "Z", "--yes"});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_NE(again.err.find("\"A\" was removed already: its files are in the backup folder "
                           "\"C:\\work\\Temp_Path\\A\""),
            std::string::npos)
      << again.err;
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\Z")));
  const auto nothingLeft = Cli({"--fs", "C:\\FS", "remove", "A", "--yes"});
  EXPECT_EQ(nothingLeft.exitCode, 0) << nothingLeft.err;
  EXPECT_NE(nothingLeft.err.find("\"A\" was removed already"), std::string::npos);
}
#endif

// Answers given by flags are said with their questions: the warning about a backup folder in
// memory is printed under --yes too, and why the gauge question was not asked.
TEST(CliRemoveOutcome, GivenAnswersAreSaidWithTheirQuestions) {
  test::WinePrefix prefix;
  test::WriteFile(prefix.Host("C:\\FS\\fs2002.exe"), "MZ");
  test::WriteFile(prefix.Host("C:\\FS\\Gauges\\Own.gau"), "g");
  for (const char* name : {"A", "B"}) {
    test::WriteFile(prefix.Host(std::string("C:\\FS\\Aircraft\\") + name + "\\aircraft.cfg"),
                    std::string("[fltsim.0]\r\ntitle=") + name + "\r\n");
    test::WriteFile(prefix.Host(std::string("C:\\FS\\Aircraft\\") + name + "\\panel\\panel.cfg"),
                    "[Window00]\r\ngauge00=Own!Needle, 1, 2\r\n");
  }
  fs::remove(prefix.Host("C:\\FS\\Aircraft\\B\\panel\\panel.cfg"));
  const auto withoutGauges = Cli({"--fs", "C:\\FS", "remove", "A", "--yes"});
  EXPECT_EQ(withoutGauges.exitCode, 0) << withoutGauges.err;
  EXPECT_NE(withoutGauges.err.find(
                "will not delete any gauges files. No (not asked: pass --gauges to remove unshared "
                "gauges)\n"),
            std::string::npos)
      << withoutGauges.err;
  EXPECT_TRUE(fs::exists(prefix.Host("C:\\FS\\Gauges\\Own.gau")));

  test::TmpfsMount memory(prefix.work() / "Temp_Path", 1 << 20);
  if (!memory.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const auto inMemory = Cli({"--fs", "C:\\FS", "remove", "B", "--yes"});
  EXPECT_EQ(inMemory.exitCode, 0) << inMemory.err;
  EXPECT_NE(inMemory.err.find("lies on a file system held in memory"), std::string::npos)
      << inMemory.err;
  EXPECT_NE(inMemory.err.find("Remove all the same? Yes (answered by --yes)"), std::string::npos)
      << inMemory.err;
}

// A full disk where aircraft.cfg lies: the file stays whole, nothing is removed, exit 1.
TEST(CliRemoveOutcome, AFullDiskKeepsTheConfigurationFileWhole) {
  test::WinePrefix prefix;
  test::TmpfsMount volume(prefix.Host("C:\\FS"), 1 << 20);
  if (!volume.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const std::string cfg = "[fltsim.0]\r\ntitle=Keep\r\ndescription=" + std::string(300000, 'k') +
                          "\r\n[fltsim.1]\r\ntitle=Go\r\ntexture=go\r\n";
  test::WriteFile(prefix.Host("C:\\FS\\fs2002.exe"), "MZ");
  test::WriteFile(prefix.Host("C:\\FS\\Aircraft\\A\\aircraft.cfg"), cfg);
  test::WriteFile(prefix.Host("C:\\FS\\Aircraft\\A\\texture.go\\t.bmp"), "t");
  volume.FillUpTo(100000);
  const auto result = Cli({"--fs", "C:\\FS", "remove", "Go", "--yes"});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_NE(result.err.find("No space left on device"), std::string::npos) << result.err;
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\FS\\Aircraft\\A\\aircraft.cfg")), cfg);
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\FS\\Aircraft\\A\\texture.go\\t.bmp")), "t");
  EXPECT_FALSE(fs::exists(prefix.work() / "Temp_Path" / "A"));
}

}  // namespace
}  // namespace qm

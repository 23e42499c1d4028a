/*
 * Runs quillmoor-cli as a separate process through Cli, which puts the program path before the
 * arguments and hands them to RunProcess, inside a WinePrefix that maps Windows paths such as
 * C:\Sim to host folders and gives a work folder holding the settings file quilmo_set.cfg. Each
 * test plants files through WriteFile and prefix.Host, runs the program, then compares the exit
 * status, standard output, error output and the files left on disk. The statuses seen here are 0
 * for success, 1 for a refusal, 2 for usage or settings errors and 3 for a failed file operation.
 * TitlesInWalkOrder works out the expected list order from the tree itself, apart from the
 * program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "cli/cli_support.h"
#include "support/odd_tree.h"
#include "support/run_process.h"
#include "support/sample_tree.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::Cli;
using test::Lines;
using test::ReadFile;
using test::WriteFile;

// The refusal text, compared whole with one trailing LF both by setup and by --fs, so both paths
// must print it word for word as written here.
const char* const kNotFsFolder =
    "The directory or path that you selected is not your currently FS main folder, because this "
    "program didn't found the *.EXE file (example: FS98.exe, FS2000.exe or FS2002.exe) of your "
    "FS game. Please try again.";

// Gives each test a prefix of its own, so a settings file or tree planted by one test is not seen
// by the next.
class CliTest : public ::testing::Test {
 protected:
  test::WinePrefix prefix;
};

// Without a terminal to ask and without --yes, empty-backup deletes nothing, not even what is
// not a backup; it says that --yes is needed, and its exit status says nothing was done.
TEST_F(CliTest, EmptyBackupWithoutATerminalNeedsYes) {
  // Temp_Path under the work folder is where empty-backup looks; notes.txt is not a backup and
  // old.bak is, so the test shows that neither kind is deleted without --yes.
  const fs::path backup = prefix.work() / "Temp_Path";
  WriteFile(backup / "notes.txt", "Which Cessna did I remove?\r\n");
  WriteFile(backup / "old.bak", "[fltsim.0]\ntitle=Old\n");
  const auto unasked = Cli({"empty-backup"});
  EXPECT_EQ(unasked.exitCode, 1);
  EXPECT_NE(unasked.err.find("notes.txt (not a backup)"), std::string::npos) << unasked.err;
  EXPECT_NE(unasked.err.find("--yes"), std::string::npos) << unasked.err;
  // The absence of "now empty" confirms no deleting step ran, not only that the files survived.
  EXPECT_EQ(unasked.err.find("now empty"), std::string::npos) << unasked.err;
  EXPECT_EQ(ReadFile(backup / "notes.txt"), "Which Cessna did I remove?\r\n");
  EXPECT_EQ(ReadFile(backup / "old.bak"), "[fltsim.0]\ntitle=Old\n");

  // fs::is_empty throws on a missing path, so this also requires that --yes empties the folder but
  // keeps the folder itself.
  const auto emptied = Cli({"empty-backup", "--yes"});
  EXPECT_EQ(emptied.exitCode, 0) << emptied.err;
  EXPECT_TRUE(fs::is_empty(backup));
}

// The message names the settings file as C:\work\quilmo_set.cfg, so the prefix's work folder is
// the process's current folder, seen as a Windows path.
TEST_F(CliTest, WithoutSettingsItSaysHowToSetUp) {
  const auto result = Cli({"list"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(result.out.empty());
  EXPECT_TRUE(result.err.starts_with(
      "quillmoor-cli: no usable settings file \"C:\\work\\quilmo_set.cfg\".\n"))
      << result.err;
  EXPECT_NE(result.err.find("quillmoor-cli setup FOLDER"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("--fs"), std::string::npos) << result.err;
}

TEST_F(CliTest, SetupRefusesAFolderWithoutTheSimulator) {
  fs::create_directories(prefix.Host("C:\\Games"));
  const auto result = Cli({"setup", "C:\\Games"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, std::string(kNotFsFolder) + "\n");
  // A refused setup must leave no settings file behind, not even a partial one.
  EXPECT_FALSE(fs::exists(prefix.work() / "quilmo_set.cfg"));
}

TEST_F(CliTest, SetupWritesTheSettingsFileThenListUsesIt) {
  WriteFile(prefix.Host("C:\\FS2002\\FS2002.EXE"), "MZ");
  WriteFile(prefix.Host("C:\\FS2002\\Aircraft\\Cessna\\aircraft.cfg"),
            "[fltsim.0]\r\ntitle=Cessna 172\r\n[fltsim.1]\r\ntitle=Cessna Floats\r\n");
  // The host path ends in a separator (the empty last element) and --version is given, yet the
  // stored folder is C:\FS2002 with no trailing backslash, then CR LF, then the version with no
  // line end.
  const auto setup = Cli({"setup", (prefix.driveC() / "FS2002" / "").string(), "--version", "3"});
  EXPECT_EQ(setup.exitCode, 0) << setup.err;
  EXPECT_EQ(setup.out, "Settings file created successfully!\n");
  EXPECT_EQ(ReadFile(prefix.work() / "quilmo_set.cfg"), "C:\\FS2002\r\n3");

  const auto list = Cli({"list"});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_EQ(list.out, "Cessna 172\nCessna Floats\n");
  // Progress goes to error output only on a terminal, so under RunProcess it must stay empty.
  EXPECT_TRUE(list.err.empty()) << "no progress without a terminal: " << list.err;
}

// Without --sim, the version is that of the executable the folder holds.
TEST_F(CliTest, SetupTakesTheVersionFromTheExecutableFound) {
  // Executable names in mixed case still map to versions 1, 2 and 3.
  const std::pair<const char*, const char*> cases[] = {
      {"fs98.exe", "1"}, {"FS2000.EXE", "2"}, {"fs2002.exe", "3"}};
  for (const auto& [executable, version] : cases) {
    // The folder is cleared before each case so it holds exactly one executable and the version
    // cannot come from an earlier case's file.
    fs::remove_all(prefix.Host("C:\\Sim"));
    WriteFile(prefix.Host("C:\\Sim") / executable, "MZ");
    const auto setup = Cli({"setup", "C:\\Sim"});
    EXPECT_EQ(setup.exitCode, 0) << setup.err;
    EXPECT_EQ(ReadFile(prefix.work() / "quilmo_set.cfg"), std::string("C:\\Sim\r\n") + version)
        << executable;
  }
  // The folder still holds fs2002.exe (version 3) from the last case, so storing 1 shows --sim
  // wins over the executable.
  ASSERT_EQ(Cli({"setup", "C:\\Sim", "--sim", "1"}).exitCode, 0);
  EXPECT_EQ(ReadFile(prefix.work() / "quilmo_set.cfg"), "C:\\Sim\r\n1");  // as asked
}

TEST_F(CliTest, FsTakesAHostPathOrAWindowsPathAsTheSetupWindowWouldGiveIt) {
  WriteFile(prefix.Host("C:\\Sim\\fs2000.exe"), "MZ");
  WriteFile(prefix.Host("C:\\Sim\\Aircraft\\A\\aircraft.cfg"), "[fltsim.0]\r\ntitle=A\r\n");
  fs::create_directories(prefix.Host("C:\\Sim\\Gauges"));
  const std::string host = (prefix.driveC() / "Sim").string();
  // Six spellings of one folder: other case, forward slashes, trailing separators, and . and ..
  // steps, both as Windows paths and as host paths; each must resolve to C:\Sim.
  for (const std::string& folder :
       {std::string("c:\\SIM\\"), std::string("c:/sim/"), std::string("C:\\x\\..\\.\\Sim"), host,
        host + "/", host + "/../Sim/."}) {
    const auto result = Cli({"--fs", folder, "list", "--json"});
    ASSERT_EQ(result.exitCode, 0) << folder << ": " << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["fs_path"], "C:\\Sim") << folder;
    EXPECT_EQ(json["gauges_path"], "C:\\Sim\\Gauges") << folder;
    EXPECT_EQ(json["aircraft"][0]["folder"], "C:\\Sim\\Aircraft\\A") << folder;
  }
  // A folder that does not exist is a usage error (2), unlike a folder without the simulator (1),
  // and the message names the folder asked for.
  const auto missing = Cli({"--fs", "C:\\Nowhere", "list"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("C:\\Nowhere"), std::string::npos);
}

TEST_F(CliTest, FsRefusesAFolderWithoutTheSimulatorAsSetupDoes) {
  WriteFile(prefix.Host("C:\\Games\\Aircraft\\A\\aircraft.cfg"), "[fltsim.0]\r\ntitle=A\r\n");
  // fs98.exe is created as a folder, so a name match alone is not enough for the folder to be
  // accepted as the simulator's.
  fs::create_directories(prefix.Host("C:\\Games\\fs98.exe"));  // a folder, not the program
  for (const char* folder : {"C:\\Games", "/"}) {
    const auto result = Cli({"--fs", folder, "list"});
    EXPECT_EQ(result.exitCode, 1) << folder;
    EXPECT_EQ(result.err, std::string(kNotFsFolder) + "\n") << folder;
    EXPECT_TRUE(result.out.empty()) << folder;
  }
}

// C:\fs98.exe sits at the drive root so that the cases naming C: alone find version 1.
TEST_F(CliTest, SetupStoresTheFolderAsTheSetupWindowWouldGiveIt) {
  WriteFile(prefix.Host("C:\\FS2002\\fs2002.exe"), "MZ");
  WriteFile(prefix.Host("C:\\fs98.exe"), "MZ");
  // A name with letters past ASCII, named on the command line as the host's terminal gives it:
  // UTF-8 on Linux, the ANSI code page on Windows.
#ifdef _WIN32
  WriteFile(prefix.Host("C:\\Sim \xC9t\xE9\\FS2000.EXE"), "MZ");
  const std::string nonAscii = "C:\\sim \xE9t\xE9";
#else
  WriteFile(prefix.Host("C:\\Sim \xC3\x89t\xC3\xA9\\FS2000.EXE"), "MZ");
  // The argument is spelled in lower case, while the stored value in the cases below has the
  // capital letters the folder has on disk and is held in single-byte form on either system.
  const std::string nonAscii = "C:\\sim \xC3\xA9t\xC3\xA9";
#endif
  struct Case {
    std::string folder;
    std::string stored;
    const char* version;  // of the executable it holds
  };
  const Case cases[] = {
      {"C:/FS2002/", "C:\\FS2002", "3"},
      {"c:\\fs2002\\..\\FS2002\\.", "C:\\FS2002", "3"},
      {(prefix.driveC() / "fs2002").string() + "/", "C:\\FS2002", "3"},
      {"C:\\", "C:", "1"},
      {"c:", "C:", "1"},
      {nonAscii, "C:\\Sim \xC9t\xE9", "2"},
  };
  for (const Case& c : cases) {
    const auto result = Cli({"setup", c.folder});
    EXPECT_EQ(result.exitCode, 0) << c.folder << ": " << result.err;
    EXPECT_EQ(ReadFile(prefix.work() / "quilmo_set.cfg"), c.stored + "\r\n" + c.version)
        << c.folder;
  }
}

// Every case here is a usage error: an empty folder, an unknown command or flag, a missing folder,
// a version or sim number out of range, and an empty --fs before or after the subcommand; each
// must give status 2 and some error text.
TEST_F(CliTest, EveryErrorEndsInAMessageAndAnExitStatus) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  const Case cases[] = {
      {{"setup", ""}, 2},
      {{"bogus"}, 2},
      {{"list", "--bogus"}, 2},
      {{"setup"}, 2},
      {{"setup", "C:\\", "--version", "4"}, 2},
      {{"setup", "C:\\", "--sim", "0"}, 2},
      {{"--fs", "", "list"}, 2},
      {{"list", "--fs", ""}, 2},
  };
  for (const Case& c : cases) {
    const auto result = Cli(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.args[0];
    EXPECT_FALSE(result.err.empty()) << c.args[0];
  }
  // --version alone succeeds on its own, needing no settings file, and the text checked for must
  // appear in its output.
  const auto version = Cli({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_NE(version.out.find("3.1"), std::string::npos);
}

TEST_F(CliTest, UsageErrorsNameWhatWasNotUnderstood) {
  // A misspelled command gets one exact line naming all six commands.
  const auto unknown = Cli({"lsit"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.err,
            "quillmoor-cli: \"lsit\" is not a command; the commands are setup, list, check, "
            "remove, restore and empty-backup ('quillmoor-cli --help' says more)\n");
  const auto none = Cli({});
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_NE(none.err.find("A subcommand is required"), std::string::npos) << none.err;

  // Help goes to standard output with status 0, unlike the usage errors above.
  const auto help = Cli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("The command-line companion")) << help.out;
  EXPECT_NE(help.out.find("Usage: quillmoor-cli [OPTIONS] SUBCOMMAND"), std::string::npos)
      << help.out;
  const auto setupHelp = Cli({"setup", "--help"});
  EXPECT_NE(setupHelp.out.find("Usage: quillmoor-cli setup"), std::string::npos) << setupHelp.out;
  EXPECT_NE(setupHelp.out.find("--sim"), std::string::npos) << setupHelp.out;
  EXPECT_NE(setupHelp.out.find("--version N after setup means the same"), std::string::npos)
      << setupHelp.out;
}

TEST_F(CliTest, SetupTakesTheSimulatorAsSimOrAsVersion) {
  WriteFile(prefix.Host("C:\\FS2002\\fs2002.exe"), "MZ");
  struct Case {
    std::vector<std::string> args;
    std::string stored;
  };
  // The folder and --sim may come in either order, --version is taken as --sim, and with neither
  // the executable decides.
  const Case cases[] = {
      {{"setup", "C:\\FS2002", "--sim", "3"}, "C:\\FS2002\r\n3"},
      {{"setup", "--sim", "2", "C:\\FS2002"}, "C:\\FS2002\r\n2"},
      {{"setup", "C:\\FS2002", "--version", "3"}, "C:\\FS2002\r\n3"},
      {{"setup", "C:\\FS2002"}, "C:\\FS2002\r\n3"},  // the executable's
  };
  for (const Case& c : cases) {
    const auto result = Cli(c.args);
    EXPECT_EQ(result.exitCode, 0) << c.args.back() << ": " << result.err;
    EXPECT_EQ(ReadFile(prefix.work() / "quilmo_set.cfg"), c.stored) << c.args.back();
  }
}

TEST_F(CliTest, FsMayComeAfterTheSubcommand) {
  WriteFile(prefix.Host("C:\\Sim\\fs2002.exe"), "MZ");
  WriteFile(prefix.Host("C:\\Sim\\Aircraft\\A\\aircraft.cfg"), "[fltsim.0]\r\ntitle=A\r\n");
  // --fs is accepted before the subcommand, after it, and in --fs=VALUE form; args[1] labels each
  // case in failure messages.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--fs", "C:\\Sim", "list"},
                                               {"list", "--fs", "C:\\Sim"},
                                               {"list", "--json", "--fs=C:\\Sim"}}) {
    const auto result = Cli(args);
    EXPECT_EQ(result.exitCode, 0) << args[1] << ": " << result.err;
    EXPECT_NE(result.out.find('A'), std::string::npos) << args[1];
  }
  // remove takes --fs after its operand too; --dry-run keeps the tree as it is.
  const auto removal = Cli({"remove", "A", "--fs", "C:\\Sim", "--dry-run"});
  EXPECT_EQ(removal.exitCode, 0) << removal.err;
}

// An empty list is still a success (0) with nothing on standard output; only the error output says
// why.
TEST_F(CliTest, AnEmptyListSaysWhereNothingWasFound) {
  WriteFile(prefix.Host("C:\\Sim\\fs2002.exe"), "MZ");
  const auto noFolder = Cli({"--fs", "C:\\Sim", "list"});
  EXPECT_EQ(noFolder.exitCode, 0);
  EXPECT_TRUE(noFolder.out.empty());
  EXPECT_EQ(noFolder.err,
            "quillmoor-cli: there is no Aircraft folder in the simulator folder \"C:\\Sim\", so "
            "there is no aircraft to list\n");

  // With an Aircraft folder that holds no aircraft.cfg at any depth, the message changes to name
  // that folder.
  WriteFile(prefix.Host("C:\\Sim\\Aircraft\\Empty\\readme.txt"), "");
  const auto noAircraft = Cli({"--fs", "C:\\Sim", "list"});
  EXPECT_EQ(noAircraft.exitCode, 0);
  EXPECT_TRUE(noAircraft.out.empty());
  EXPECT_EQ(noAircraft.err,
            "quillmoor-cli: no aircraft.cfg was found below the Aircraft folder "
            "\"C:\\Sim\\Aircraft\"\n");
}

#ifndef _WIN32
// Linux only: Windows cannot delete a process's current folder.
TEST_F(CliTest, ADeletedCurrentFolderEndsInAMessage) {
  WriteFile(prefix.Host("C:\\Sim\\fs2002.exe"), "MZ");
  fs::create_directories(prefix.work() / "gone");
  // The process starts in a folder deleted just before, so relative paths and the settings file in
  // the current folder both fail.
  fs::current_path(prefix.work() / "gone");
  fs::remove(prefix.work() / "gone");
  // A folder named relative to it names nothing (2); without it there is no settings file
  // to read (3, the file operation failed).
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"--fs", "relative", "list"}, 2}, {{"list"}, 3}, {{"setup", "."}, 2}};
  for (const auto& [args, exitCode] : cases) {
    const auto result = Cli(args);
    EXPECT_EQ(result.exitCode, exitCode) << args[0];
    EXPECT_TRUE(result.err.starts_with("quillmoor-cli: ")) << result.err;
  }
  // The current folder is set back so that later tests and the prefix's cleanup do not run in a
  // deleted folder.
  fs::current_path(prefix.work());
}
#endif  // _WIN32

TEST_F(CliTest, ASettingsFileNamingNoFolderSaysSo) {
  // The length argument keeps the embedded NUL and the bytes after it, which constructing from the
  // plain literal would cut off at the NUL; both values must be reported as a folder that does not
  // exist.
  for (const std::string& stored : {std::string("C:\\Gone"), std::string("C:\\Sim\0x", 9)}) {
    WriteFile(prefix.Host("C:\\Sim\\fs2002.exe"), "MZ");
    WriteFile(prefix.work() / "quilmo_set.cfg", stored + "\r\n3");
    const auto result = Cli({"list"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("does not exist"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
  }
}

TEST_F(CliTest, ListSaysWhatItPassedOver) {
  WriteFile(prefix.Host("C:\\Sim\\fs2002.exe"), "MZ");
  // Two names that no Windows path or ANSI code page can hold on this system, beside one plain
  // name, so only A is listed.
  for (const char8_t* name : {u8"\u65E5\u672C", u8"\u4E2D\u56FD", u8"A"})
    WriteFile(prefix.Host("C:\\Sim\\Aircraft") / fs::path(name) / "aircraft.cfg",
              "[fltsim.0]\r\ntitle=" + fs::path(name).string() + "\r\n");
  const auto result = Cli({"--fs", "C:\\Sim", "list"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "A\n");
  // In words true on each system: on Windows the path is good, the code page is what fails.
#ifdef _WIN32
  const std::string why = "the system's ANSI code page cannot hold its name";
#else
  const std::string why = "no Windows path can hold its name";
#endif
  // Passed-over entries are counted and the first is named, on error output, while the status
  // stays 0.
  EXPECT_EQ(result.err, "quillmoor-cli: passed over 2 entries: " + why +
                            "; the first is \"C:\\Sim\\Aircraft\\\u4E2D\u56FD\"\n");
}

#ifndef _WIN32
// A list that could not be written (a full disk, here /dev/full) is no list: the exit status
// and the error output say so, with the system's reason.
TEST_F(CliTest, AListThatCannotBeWrittenFails) {
  WriteFile(prefix.Host("C:\\Sim\\fs2002.exe"), "MZ");
  WriteFile(prefix.Host("C:\\Sim\\Aircraft\\A\\aircraft.cfg"), "[fltsim.0]\r\ntitle=A\r\n");
  for (const std::string json : {"", " --json"}) {
    // sh runs the program through exec with QUILLMOOR_CLI as $0, so the program's own standard
    // output is /dev/full and every write to it fails.
    const auto result = test::RunProcess(
        {"sh", "-c", "exec \"$0\" --fs 'C:\\Sim' list" + json + " >/dev/full", QUILLMOOR_CLI});
    // Both the plain and the JSON list must report the write failure as status 3 with the system's
    // reason text.
    EXPECT_EQ(result.exitCode, 3) << json;
    EXPECT_EQ(result.err,
              "quillmoor-cli: the output could not be written: No space left on device\n")
        << json;
  }
}
#endif

class OddTreeTest : public CliTest {
 protected:
  // The odd tree is planted before each test of this fixture, after the prefix is made.
  void SetUp() override { test::WriteOddTree(prefix.Host("C:\\FS")); }
};

#ifndef _WIN32
// Linux only: the odd tree's links, case twins and unnamable names are in what it checks.
TEST_F(OddTreeTest, ListsTheTitlesInWalkOrder) {
  const auto result = Cli({"--fs", "C:\\FS", "list"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // Fifteen titles in the order of the walk, including those reached through links and those with
  // odd line ends.
  EXPECT_EQ(
      Lines(result.out),
      (std::vector<std::string>{"Beech Baron", "Beech \u00C9t\u00E9", "Lower-case twin", "Brackets",
                                "After", "CR only", "Inside", "LF CR", "Linked", "First", "Second",
                                "Third see [fltsim.2]", "Fourth", "Unix Lines", "Deep"}));
}
#endif  // _WIN32

#ifndef _WIN32
// Linux only: the odd tree's links, case twins and unnamable names are in what it checks.
TEST_F(OddTreeTest, JsonHoldsTheWholeCatalogue) {
  // The folder is given in lower case, yet fs_path comes back as C:\FS; the gauges folder keeps
  // the spelling found on disk.
  const auto result = Cli({"--fs", "c:\\fs", "list", "--json"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto json = nlohmann::json::parse(result.out);
  EXPECT_EQ(json["fs_path"], "C:\\FS");
  EXPECT_EQ(json["aircraft_path"], "C:\\FS\\Aircraft");
  EXPECT_EQ(json["gauges_path"], "C:\\FS\\gauges");  // as spelled on disk
  const auto& aircraft = json["aircraft"];
  ASSERT_EQ(aircraft.size(), 15u);
  const auto& baron = aircraft[0];
  EXPECT_EQ(baron["folder"], "C:\\FS\\Aircraft\\Beech");
  EXPECT_EQ(baron["sim"], "Baron");
  // section_text is the section as read, header and key case kept, with CR LF line ends.
  EXPECT_EQ(baron["section_text"], "[FLTSIM.0]\r\nTitle=Beech Baron\r\nsim=Baron\r\n");
  for (const char* field : {"folder", "title", "sim", "model", "panel", "sound", "texture",
                            "checklist", "kb_checklists", "kb_reference", "section_text"})
    EXPECT_TRUE(baron.contains(field)) << field;
  EXPECT_EQ(aircraft[1]["texture"], "\u00E9");
  EXPECT_EQ(aircraft[5]["sim"], "cr");  // CR-only line ends
  EXPECT_EQ(aircraft[7]["section_text"], "[fltsim.0]\r\n\r\ntitle=LF CR\r\n\r\nmodel=m\r\n");
  // A repeated header begins a section of its own; a header's text inside a value is none.
  EXPECT_EQ(aircraft[9]["section_text"], "[fltsim.0]\r\ntitle=First\r\n");
  EXPECT_EQ(aircraft[10]["section_text"], "[fltsim.0]\r\ntitle=Second\r\n");
  EXPECT_EQ(aircraft[11]["title"], "Third see [fltsim.2]");
  // The last section of a file without a final line end has none in section_text either.
  EXPECT_EQ(aircraft[13]["section_text"], "[fltsim.0]\r\ntitle=Unix Lines\r\nsim=unix");

  const auto& panels = json["panels"];
  ASSERT_EQ(panels.size(), 5u);
  // Each panel gives its folder, its gauge list text and whether it uses an alias.
  EXPECT_EQ(panels[0], nlohmann::json({{"folder", "C:\\FS\\Aircraft\\Beech\\Panel"},
                                       {"gauges", "Baron!\r\nCommon,\r\n-end of list-"},
                                       {"uses_alias", false}}));
  EXPECT_EQ(panels[1]["gauges"], "Cr!\r\nCr2,\r\n-end of list-");
  EXPECT_EQ(panels[2]["gauges"], "");
  EXPECT_EQ(panels[3]["uses_alias"], true);
  EXPECT_EQ(panels[4]["gauges"], "Hundred!\r\n-end of list-");
}
#endif  // _WIN32

// The titles of a generated tree (ASCII names, CR LF lines), read in the order of the walk:
// a folder's aircraft.cfg before its sub-folders, which come by their upper-cased names.
void TitlesInWalkOrder(const fs::path& folder, std::vector<std::string>& titles) {
  // Subfolders are kept with their upper-cased names as sort keys, so they sort case-blind, as the
  // program walks them.
  std::vector<std::pair<std::string, fs::path>> subfolders;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string upper = entry.path().filename().string();
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (entry.is_directory()) subfolders.emplace_back(upper, entry.path());
  }
  // A folder's own aircraft.cfg is read before any subfolder is visited, matching the walk order.
  if (fs::exists(folder / "aircraft.cfg")) {
    const std::string text = ReadFile(folder / "aircraft.cfg");
    // Titles are found by "\ntitle=" and end at the next CR, which holds only for CR LF files
    // whose title line is not the first; in "...\r\ntitle=Cub\r\n", at points at the LF, at + 7 at
    // the C, and the length runs to the CR.
    for (std::size_t at = text.find("\ntitle="); at != std::string::npos;
         at = text.find("\ntitle=", at + 1))
      titles.push_back(text.substr(at + 7, text.find('\r', at) - at - 7));
  }
  // Pairs sort by the upper-cased name first, then by path only when two names differ just in
  // case.
  std::sort(subfolders.begin(), subfolders.end());
  for (const auto& [upper, path] : subfolders) TitlesInWalkOrder(path, titles);
}

TEST_F(CliTest, ListsAGeneratedTreeCompletelyInWalkOrder) {
  sample::WriteSampleTree(prefix.Host("C:\\FS2002"), {.aircraft = 30, .seed = 4});
  std::vector<std::string> titles;
  TitlesInWalkOrder(prefix.Host("C:\\FS2002\\Aircraft"), titles);
  const auto result = Cli({"--fs", "C:\\FS2002", "list"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(Lines(result.out), titles);
  // More titles than aircraft shows some folders hold several variations, so the comparison covers
  // more than one section per file.
  EXPECT_GT(titles.size(), 30u);
}

}  // namespace
}  // namespace qm

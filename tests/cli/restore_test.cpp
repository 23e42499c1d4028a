#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "cli/cli_support.h"
#include "support/sample_tree.h"
#include "support/tree_snapshot.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::Cli;
using test::Lines;

class CliRestoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sample::WriteSampleTree(prefix.Host("C:\\FS2002"), {.aircraft = 12, .seed = 3});
    ASSERT_EQ(Cli({"setup", "C:\\FS2002", "--sim", "3"}).exitCode, 0);
  }
  test::Tree Simulator() const { return test::Snapshot(prefix.Host("C:\\FS2002")); }
  test::Tree Backups() const { return test::Snapshot(prefix.work() / "Temp_Path"); }

  test::WinePrefix prefix;
};

TEST_F(CliRestoreTest, ListsTheBackupsAndPutsOneBack) {
  const test::Tree before = Simulator();
  const auto none = Cli({"restore"});
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "quillmoor-cli: there is no backup in \"C:\\work\\Temp_Path\" to restore\n");

  ASSERT_EQ(Cli({"remove", "Beech 1002 Variation 1", "--yes", "--gauges"}).exitCode, 0);
  ASSERT_EQ(Cli({"remove", "Cessna 1000 Variation 0", "--yes", "--gauges"}).exitCode, 0);
  const auto listed = Cli({"restore"});
  EXPECT_EQ(listed.exitCode, 0);
  const std::vector<std::string> lines = Lines(listed.out);
  ASSERT_EQ(lines.size(), 2u) << listed.out;
  // The newest first.
  EXPECT_TRUE(lines[0].starts_with("Cessna 1000 Variation 0\tCessna 1000\t20")) << lines[0];
  EXPECT_TRUE(lines[0].ends_with("\tcomplete")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("Beech 1002 Variation 1\tBeech 1002\t")) << lines[1];

  const test::Tree removed = Simulator();
  const test::Tree backups = Backups();
  const auto unknown = Cli({"restore", "No Such Aircraft", "--yes"});
  EXPECT_EQ(unknown.exitCode, 3);
  EXPECT_NE(unknown.err.find("'quillmoor-cli restore' lists them"), std::string::npos);
  const auto unconfirmed = Cli({"restore", "Beech 1002 Variation 1"});  // no terminal: No
  EXPECT_EQ(unconfirmed.exitCode, 1);
  EXPECT_NE(unconfirmed.err.find("The process was canceled by user."), std::string::npos);
  const auto dryRun = Cli({"restore", "Beech 1002 Variation 1", "--dry-run"});
  EXPECT_EQ(dryRun.exitCode, 0) << dryRun.err;
  EXPECT_NE(dryRun.out.find("move-back \"C:\\work\\Temp_Path\\Beech 1002\\"), std::string::npos)
      << dryRun.out;
  EXPECT_NE(dryRun.out.find("replace \"C:\\FS2002\\Aircraft\\Beech 1002\\aircraft.cfg\"\n"),
            std::string::npos)
      << dryRun.out;
  EXPECT_EQ(Lines(dryRun.err).back(), "That was a dry run: nothing was changed.");
  EXPECT_NE(dryRun.err.find("The restore would put \"Beech 1002 Variation 1\" back in"),
            std::string::npos)
      << dryRun.err;
  for (const char* never : {"completed", "The backup folder is deleted."})
    EXPECT_EQ(dryRun.err.find(never), std::string::npos) << never;
  EXPECT_EQ(Simulator(), removed);
  EXPECT_EQ(Backups(), backups);

  // By title, and by folder.
  const auto restored = Cli({"restore", "Beech 1002 Variation 1", "--yes"});
  EXPECT_EQ(restored.exitCode, 0) << restored.err;
  EXPECT_NE(restored.err.find("Restore process completed."), std::string::npos) << restored.err;
  EXPECT_EQ(Cli({"restore", "cessna 1000/", "--yes"}).exitCode, 0);
  EXPECT_EQ(Simulator(), before);
  EXPECT_EQ(Backups(), test::Tree{});
}

// A file at its place now stays, and the exit status says that not everything went back.
TEST_F(CliRestoreTest, AFileInTheWayIsLeftAloneAndTheExitStatusSaysSo) {
  ASSERT_EQ(Cli({"remove", "Piper 1001 Variation 0", "--yes"}).exitCode, 0);  // the only one
  const fs::path folder = prefix.Host("C:\\FS2002\\Aircraft\\Piper 1001");
  const fs::path air = folder / "Piper 1001.air";
  const fs::path backupAir = prefix.work() / "Temp_Path" / "Piper 1001" / "Piper 1001.air";
  ASSERT_TRUE(fs::exists(backupAir));
  test::WriteFile(air, "a newer flight model");
  const auto result = Cli({"restore", "Piper 1001 Variation 0", "--yes"});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_NE(result.err.find("The restore was incomplete"), std::string::npos) << result.err;
  EXPECT_EQ(test::ReadFile(air), "a newer flight model");
  EXPECT_TRUE(fs::exists(backupAir));
  EXPECT_TRUE(fs::exists(folder / "aircraft.cfg"));
}

// A file the record names that is gone from the backup folder (deleted by hand) is said, the
// exit status says that not everything went back, and the record stays to say it again.
TEST_F(CliRestoreTest, ARecordedFileMissingFromTheBackupIsSaidAndTheRecordStays) {
  ASSERT_EQ(Cli({"remove", "Piper 1001 Variation 0", "--yes"}).exitCode, 0);
  const fs::path backup = prefix.work() / "Temp_Path" / "Piper 1001";
  ASSERT_TRUE(fs::remove(backup / "Piper 1001.air"));
  for (int run = 1; run <= 2; ++run) {
    const auto result = Cli({"restore", "Piper 1001 Variation 0", "--yes"});
    EXPECT_EQ(result.exitCode, 3) << run;
    EXPECT_NE(result.err.find("\"C:\\FS2002\\Aircraft\\Piper 1001\\Piper 1001.air\": its copy "
                              "\"C:\\work\\Temp_Path\\Piper 1001\\Piper 1001.air\" is not there"),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(fs::exists(backup / "quillmoor-removal.txt"));
  }
  EXPECT_TRUE(fs::exists(prefix.Host("C:\\FS2002\\Aircraft\\Piper 1001\\aircraft.cfg")));
}

// What a killed removal or restore leaves is finished by the command the program advises: the
// title while the record is there, else the folder the list of backups shows; unfinished files
// of the program's own in the aircraft folder go too.
TEST_F(CliRestoreTest, LeftoversOfAKilledRunAreFinishedByTheAdvisedCommand) {
  const test::Tree before = Simulator();
  ASSERT_EQ(Cli({"remove", "Piper 1001 Variation 0", "--yes"}).exitCode, 0);
  const fs::path backup = prefix.work() / "Temp_Path" / "Piper 1001";
  const std::string record = test::ReadFile(backup / "quillmoor-removal.txt");
  // A removal killed while it wrote the new aircraft.cfg of another folder of the same name.
  test::WriteFile(prefix.Host("C:\\FS2002\\Aircraft\\Piper 1001\\.quillmoor-4242-0.tmp"), "half");
  ASSERT_EQ(Cli({"restore", "Piper 1001 Variation 0", "--yes"}).exitCode, 0);
  EXPECT_EQ(Simulator(), before);

  struct Case {
    const char* name;
    test::Tree left;  // below Temp_Path
    const char* which;
    const char* listed;
  };
  const Case cases[] = {
      {"ARestoreKilledBeforeTheRecordWent",
       {{"Piper 1001/quillmoor-removal.txt", record}, {"Piper 1001/Gauges/", ""}},
       "Piper 1001 Variation 0",
       "Piper 1001 Variation 0\tPiper 1001\t"},
      {"ARestoreKilledAfterTheRecordWent",
       {{"Piper 1001/", ""}},
       "Piper 1001",
       "(no record)\tPiper 1001\t-\tnothing copied"},
      {"ARemovalKilledWhileItWroteItsRecord",
       {{"Piper 1001/Gauges/", ""}, {"Piper 1001/.quillmoor-77-0.tmp", "Quillmoor removal"}},
       "Piper 1001",
       "(no record)\tPiper 1001\t-\tnothing copied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Plant(prefix.work() / "Temp_Path", c.left);
    const auto listed = Cli({"restore"});
    EXPECT_TRUE(listed.out.starts_with(c.listed)) << listed.out;
    const auto restored = Cli({"restore", c.which, "--yes"});
    EXPECT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_EQ(Backups(), test::Tree{});
    EXPECT_EQ(Simulator(), before);
  }
}

// Two backups of one title: restore and empty-backup by that title take neither, say which
// folders hold them and change nothing; by folder, each goes alone.
TEST_F(CliRestoreTest, TwoBackupsOfOneTitleAreNeverChosenSilently) {
  for (const char* folder : {"Twin A", "Twin B"}) {
    test::Plant(
        prefix.Host("C:\\FS2002\\Aircraft") / folder,
        {{"aircraft.cfg", "[fltsim.0]\r\ntitle=Same Title\r\nsim=twin\r\n"}, {"twin.air", folder}});
  }
  const test::Tree before = Simulator();
  ASSERT_EQ(Cli({"remove", "Same Title", "--yes"}).exitCode, 0);
  ASSERT_EQ(Cli({"remove", "Same Title", "--yes"}).exitCode, 0);
  const auto listed = Cli({"restore"});
  ASSERT_EQ(Lines(listed.out).size(), 2u) << listed.out;
  const test::Tree removed = Simulator();
  const test::Tree backups = Backups();
  for (const char* command : {"restore", "empty-backup"}) {
    SCOPED_TRACE(command);
    const auto result = Cli({command, "Same Title", "--yes"});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(result.err,
              "quillmoor-cli: 2 backups are titled \"Same Title\"; name one by its folder:\n"
              "  Twin A\n  Twin B\n");
    EXPECT_EQ(Simulator(), removed);
    EXPECT_EQ(Backups(), backups);
  }
  EXPECT_EQ(Cli({"restore", "Twin B", "--yes"}).exitCode, 0);
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\FS2002\\Aircraft\\Twin B\\twin.air")), "Twin B");
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS2002\\Aircraft\\Twin A")));
  // One backup of the title is left: now the title names it.
  EXPECT_EQ(Cli({"restore", "Same Title", "--yes"}).exitCode, 0);
  EXPECT_EQ(Simulator(), before);
  EXPECT_EQ(Backups(), test::Tree{});
}

// An aircraft folder inside another's (Vendor, and Vendor\Inner), both removed in one run:
// each backup is listed and restores alone. Backups an earlier version put one inside the other
// are listed each too; deleting the outer one leaves the inner one whole.
TEST_F(CliRestoreTest, NestedAircraftFoldersHaveBackupsOfTheirOwn) {
  const fs::path vendor = prefix.Host("C:\\FS2002\\Aircraft\\Vendor");
  test::Plant(vendor, {{"aircraft.cfg", "[fltsim.0]\r\ntitle=Vendor Top\r\nsim=top\r\n"},
                       {"top.air", "top"},
                       {"Inner/aircraft.cfg", "[fltsim.0]\r\ntitle=Inner\r\nsim=inner\r\n"},
                       {"Inner/inner.air", "inner"}});
  const test::Tree before = Simulator();
  const fs::path temp = prefix.work() / "Temp_Path";
  for (const bool asAnEarlierVersion : {false, true}) {
    SCOPED_TRACE(asAnEarlierVersion ? "one inside the other" : "as made");
    ASSERT_EQ(Cli({"remove", "Vendor Top", "Inner", "--yes"}).exitCode, 0);
    std::map<std::string, std::string> folderOf;  // title -> backup folder
    for (const std::string& line : Lines(Cli({"restore"}).out))
      folderOf[line.substr(0, line.find('\t'))] = line.substr(
          line.find('\t') + 1, line.find('\t', line.find('\t') + 1) - line.find('\t') - 1);
    ASSERT_EQ(folderOf.size(), 2u);
    ASSERT_TRUE(folderOf.contains("Inner") && folderOf.contains("Vendor Top"));
    EXPECT_FALSE(folderOf["Inner"].starts_with(folderOf["Vendor Top"] + "\\"));
    if (!asAnEarlierVersion) {
      const auto inner = Cli({"restore", "Inner", "--yes"});
      EXPECT_EQ(inner.exitCode, 0) << inner.err;
      EXPECT_EQ(test::ReadFile(vendor / "Inner" / "inner.air"), "inner");
      EXPECT_FALSE(fs::exists(vendor / "top.air"));
      EXPECT_EQ(Cli({"restore", "Vendor Top", "--yes"}).exitCode, 0);
      EXPECT_EQ(Simulator(), before);
      EXPECT_EQ(Backups(), test::Tree{});
      continue;
    }
    std::replace(folderOf["Inner"].begin(), folderOf["Inner"].end(), '\\', '/');
    fs::rename(temp / folderOf["Inner"], prefix.work() / "Inner aside");
    for (fs::path level = fs::path(folderOf["Inner"]).parent_path(); !level.empty();
         level = level.parent_path()) {
      std::error_code notEmpty;
      fs::remove(temp / level, notEmpty);  // only when empty
    }
    fs::rename(temp / folderOf["Vendor Top"], temp / "Legacy");
    fs::rename(prefix.work() / "Inner aside", temp / "Legacy" / "Inner");
    const auto listed = Cli({"restore"});
    const std::vector<std::string> lines = Lines(listed.out);
    ASSERT_EQ(lines.size(), 2u) << listed.out;
    EXPECT_TRUE(lines[0].starts_with("Inner\tLegacy\\Inner\t")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("Vendor Top\tLegacy\t")) << lines[1];

    const test::Tree inner = test::Snapshot(temp / "Legacy" / "Inner");
    const auto deleted = Cli({"empty-backup", "Vendor Top", "--yes"});
    EXPECT_EQ(deleted.exitCode, 0) << deleted.err;
    EXPECT_EQ(test::Snapshot(temp / "Legacy" / "Inner"), inner);
    const auto restored = Cli({"restore", "Inner", "--yes"});
    EXPECT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_EQ(test::Minus(Simulator(), {"Aircraft/Vendor/aircraft.cfg", "Aircraft/Vendor/top.air"}),
              test::Minus(before, {"Aircraft/Vendor/aircraft.cfg", "Aircraft/Vendor/top.air"}));
    EXPECT_EQ(Backups(), test::Tree{});
  }
}

#ifndef _WIN32
// Linux only: the test sends SIGINT to a forked child.
// Ctrl-C in the terminal during a removal: it ends after the file under way, says what it
// did and how to put it back, exits 130, and restore puts everything back.
TEST_F(CliRestoreTest, CtrlCStopsARemovalThatRestorePutsBack) {
  const fs::path big = prefix.Host("C:\\FS2002\\Aircraft") / "Big";
  test::WriteFile(big / "aircraft.cfg", "[fltsim.0]\r\ntitle=Big\r\n");
  fs::create_directories(big / "texture");
  for (int i = 0; i < 20000; ++i)
    test::WriteFile(big / "texture" / (std::to_string(i) + ".bmp"), "t");
  const test::Tree before = Simulator();

  std::FILE* err = std::tmpfile();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(fileno(err), STDERR_FILENO);
    execl(QUILLMOOR_CLI, QUILLMOOR_CLI, "remove", "Big", "--yes", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Once the record names a texture file moved, the removal is under way.
  const fs::path record = prefix.work() / "Temp_Path" / "Big" / "quillmoor-removal.txt";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline &&
         (!fs::exists(record) || test::ReadFile(record).find("\\texture\\") == std::string::npos))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  kill(child, SIGINT);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  std::string messages(4096, '\0');
  messages.resize(pread(fileno(err), messages.data(), messages.size(), 0));
  std::fclose(err);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130) << messages;
  EXPECT_NE(messages.find("The removal was stopped before its end. Done before the stop: "
                          "\"C:\\FS2002\\Aircraft\\Big\\aircraft.cfg\" and "),
            std::string::npos)
      << messages;
  EXPECT_NE(messages.find("quillmoor-cli restore \"Big\""), std::string::npos) << messages;
  EXPECT_NE(test::ReadFile(record).find("end: stopped by the user at "), std::string::npos);
  const std::size_t moved = test::Snapshot(prefix.work() / "Temp_Path" / "Big" / "texture").size();
  EXPECT_GT(moved, 0u);
  EXPECT_LT(moved, 20000u);

  const auto listed = Cli({"restore"});
  EXPECT_TRUE(listed.out.ends_with("\tinterrupted\n")) << listed.out;
  const auto restored = Cli({"restore", "Big", "--yes"});
  EXPECT_EQ(restored.exitCode, 0) << restored.err;
  EXPECT_EQ(Simulator(), before);
  EXPECT_EQ(Backups(), test::Tree{});
}

// Linux only: the test pauses a forked child with SIGSTOP.
// Two Quillmoor programs started in different folders (each with its own backup folder): while
// one is half-way through a variation's files, the other cannot take the folder's last
// variation, though aircraft.cfg was replaced meanwhile; the first completes, and its restore
// puts back every file.
TEST_F(CliRestoreTest, AnotherQuillmoorWaitsForTheAircraftFolder) {
  const fs::path big = prefix.Host("C:\\FS2002\\Aircraft") / "Big";
  test::WriteFile(big / "aircraft.cfg",
                  "[fltsim.0]\r\ntitle=Big One\r\ntexture=1\r\n\r\n"
                  "[fltsim.1]\r\ntitle=Big Two\r\ntexture=2\r\n");
  test::WriteFile(big / "texture.2" / "two.bmp", "2");
  for (int i = 0; i < 3000; ++i)
    test::WriteFile(big / "texture.1" / (std::to_string(i) + ".bmp"), std::to_string(i));
  const test::Tree before = Simulator();
  const fs::path otherFolder = prefix.driveC() / "other";
  fs::create_directories(otherFolder / "Temp_Path");
  fs::copy_file(prefix.work() / "quilmo_set.cfg", otherFolder / "quilmo_set.cfg");

  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execl(QUILLMOOR_CLI, QUILLMOOR_CLI, "remove", "Big One", "--yes", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Once the record names a texture file moved, aircraft.cfg is a new file already.
  const fs::path record = prefix.work() / "Temp_Path" / "Big" / "quillmoor-removal.txt";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline &&
         (!fs::exists(record) || test::ReadFile(record).find("\\texture.1\\") == std::string::npos))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  kill(first, SIGSTOP);
  fs::current_path(otherFolder);
  const auto second = Cli({"remove", "Big Two", "--yes"});
  fs::current_path(prefix.work());
  kill(first, SIGCONT);
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  EXPECT_EQ(second.exitCode, 1) << second.err;
  EXPECT_NE(second.err.find("Another Quillmoor is changing the aircraft folder "
                            "\"C:\\FS2002\\Aircraft\\Big\""),
            std::string::npos)
      << second.err;
  EXPECT_TRUE(test::Snapshot(otherFolder / "Temp_Path").empty());
  EXPECT_EQ(test::Snapshot(prefix.work() / "Temp_Path" / "Big" / "texture.1").size(), 3000u);
  const auto restored = Cli({"restore", "Big One", "--yes"});
  EXPECT_EQ(restored.exitCode, 0) << restored.err;
  EXPECT_EQ(Simulator(), before);
}
#endif  // _WIN32

#ifdef _WIN32
// Windows only (Linux kills its removals with signals in the tests above and in removal/):
// a removal killed outright half-way (TerminateProcess, as the task manager ends a program)
// leaves a backup that restore lists as interrupted and puts back byte for byte.
TEST_F(CliRestoreTest, ARemovalKilledHalfWayIsPutBack) {
  const fs::path big = prefix.Host("C:\\FS2002\\Aircraft") / "Big";
  test::WriteFile(big / "aircraft.cfg", "[fltsim.0]\r\ntitle=Big\r\n");
  for (int i = 0; i < 3000; ++i)
    test::WriteFile(big / "texture" / (std::to_string(i) + ".bmp"), std::to_string(i));
  const test::Tree before = Simulator();

  std::string commandLine = std::string("\"") + QUILLMOOR_CLI + "\" remove Big --yes";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(QUILLMOOR_CLI, commandLine.data(), nullptr, nullptr, FALSE,
                             CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process));
  // Once the record names the fifth texture file, the first ones have moved.
  const fs::path record = prefix.work() / "Temp_Path" / "Big" / "quillmoor-removal.txt";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline &&
         (!fs::exists(record) ||
          test::ReadFile(record).find("\\texture\\1000.bmp") == std::string::npos))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const bool killed = TerminateProcess(process.hProcess, 9);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  ASSERT_TRUE(killed) << "the removal ended before it could be killed";

  const std::size_t moved = test::Snapshot(prefix.work() / "Temp_Path" / "Big" / "texture").size();
  EXPECT_GT(moved, 0u);
  EXPECT_LT(moved, 3000u);
  const auto listed = Cli({"restore"});
  EXPECT_TRUE(listed.out.ends_with("\tinterrupted\n")) << listed.out;
  const auto restored = Cli({"restore", "Big", "--yes"});
  EXPECT_EQ(restored.exitCode, 0) << restored.err;
  EXPECT_EQ(Simulator(), before);
  EXPECT_EQ(Backups(), test::Tree{});
}
#endif  // _WIN32

}  // namespace
}  // namespace qm

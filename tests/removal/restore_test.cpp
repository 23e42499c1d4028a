#include <gtest/gtest.h>

#include "removal/restore_from_backup.h"
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>

#include "catalogue/catalogue_loading.h"
#include "platform/fs_error.h"
#include "removal/backups.h"
#include "removal/disk_actions.h"
#include "removal/removal.h"
#include "removal/removal_record.h"
#include "support/tree_snapshot.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"
#include "view/questions.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::Tree;
constexpr MessageAnswer kYes = MessageAnswer::kYes;
constexpr MessageAnswer kNo = MessageAnswer::kNo;

const std::string kC172Cfg =
    "[fltsim.0]\r\ntitle=C172 One\r\nsim=c172\r\ntexture=1\r\n\r\n"
    "[fltsim.1]\r\ntitle=C172 Two\r\nsim=c172\r\ntexture=2\r\nmodel=2\r\npanel=2\r\n\r\n"
    "[fltsim.2]\r\ntitle=C172 Three\r\nsim=c172\r\ntexture=3\r\n\r\n"
    "[General]\r\natc_type=Cessna\n";  // the last line with its own line end

// Three aircraft: one with three variations (the middle one with its own model, panel and
// gauges, and files with odd names), one alone in its folder with whatever an aircraft folder
// holds besides its items, and one a level deeper.
// A name that a record must write and read back as it is; Windows allows no quote or line
// end in a name, so there the odd bytes are a percent sign, a blank before the dot and others.
#ifdef _WIN32
constexpr const char* kWeirdName = "we'ird %41 name ;,.bmp";
constexpr const char* kWeirdNameInRecord = "we'ird %2541 name ;,.bmp";
#else
constexpr const char* kWeirdName = "we\"ird %41 name\n.bmp";
constexpr const char* kWeirdNameInRecord = "we%22ird %2541 name%0A.bmp";
#endif

const Tree kSimulator = {
    {"fs2002.exe", "MZ"},
    {"Gauges/Alpha.gau", "alpha"},
    {"Gauges/LVLD/B767.gau", "b767"},
    {"Gauges/Shared.gau", "shared"},
    {"Aircraft/C172/aircraft.cfg", kC172Cfg},
    {"Aircraft/C172/c172.air", "air"},
    {"Aircraft/C172/texture.1/one.bmp", "1"},
    {"Aircraft/C172/texture.2/two.bmp", "2"},
    {std::string("Aircraft/C172/texture.2/") + kWeirdName, "odd"},
    {"Aircraft/C172/texture.3/three.bmp", "3"},
    {"Aircraft/C172/model.2/m.mdl", "m"},
    {"Aircraft/C172/panel.2/panel.cfg",
     "[Window00]\r\ngauge00=Alpha!Speed, 1\r\ngauge01=LVLD\\B767!ADI, 2\r\ngauge02=Shared, 3"},
    {"Aircraft/Solo/aircraft.cfg", "[fltsim.0]\ntitle=Solo\nsim=solo\ntexture=\n"},
    {"Aircraft/Solo/solo.air", "solo air"},
    {"Aircraft/Solo/texture/t.bmp", "t"},
    {"Aircraft/Solo/Readme.txt", "read me"},
    {"Aircraft/Solo/docs/manual.txt", "manual"},
    {"Aircraft/Solo/empty/", ""},
    {"Aircraft/Solo/.hidden", "hidden"},
    {"Aircraft/Vendor/Deep/aircraft.cfg", "[fltsim.0]\r\ntitle=Deep\r\nmodel=\r\n"},
    {"Aircraft/Vendor/Deep/model/d.mdl", "d"},
    {"Aircraft/Other/aircraft.cfg", "[fltsim.0]\r\ntitle=Other\r\n"},
    {"Aircraft/Other/panel/panel.cfg", "gauge00=Shared, 1"},
};

// The simulator planted in `prefix`, with an empty backup folder.
void PlantSimulator(const test::WinePrefix& prefix) {
  fs::create_directories(prefix.work() / "Temp_Path");
  test::Plant(prefix.Host("C:\\FS"), kSimulator);
}

// The disk, with a look at each operation that changes it before it is made.
class WatchedActions : public DiskActions {
 public:
  std::function<void(const std::string& operation)> before = [](const std::string&) {};

  void MakeFolder(const std::string& path) override {
    before("make-folder");
    DiskActions::MakeFolder(path);
  }
  void CopyToBackup(const std::string& file, const std::string& copy) override {
    before("copy");
    DiskActions::CopyToBackup(file, copy);
  }
  std::uint64_t MoveToBackup(const std::string& file, const std::string& copy) override {
    before("move");
    return DiskActions::MoveToBackup(file, copy);
  }
  // One file at a time, each through MoveToBackup, so that each move is seen.
  void MoveAllToBackup(const std::string& folder, const std::string& backupFolder,
                       const std::vector<platform::NamedMove>& moves,
                       platform::MoveObserver& observer) override {
    FileActions::MoveAllToBackup(folder, backupFolder, moves, observer);
  }
  std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes) override {
    before("replace");
    return DiskActions::ReplaceFile(path, bytes);
  }
  void RemoveFolder(const std::string& path) override {
    before("remove-folder");
    DiskActions::RemoveFolder(path);
  }
  void DiscardBackupCopy(const std::string& copy) override {
    before("discard");
    DiskActions::DiscardBackupCopy(copy);
  }
  void CreateRecord(const std::string& path, std::string_view text) override {
    before("record");
    DiskActions::CreateRecord(path, text);
  }
  void AppendToRecord(const std::string& path, std::string_view text, bool flush) override {
    before("append");
    DiskActions::AppendToRecord(path, text, flush);
  }
  void MoveBack(const std::string& copy, const std::string& place) override {
    placesWritten.push_back(place);
    before("move-back");
    DiskActions::MoveBack(copy, place);
  }

  std::vector<std::string> placesWritten;  // by MoveBack, each before its move
};

class RestoreTest : public ::testing::Test {
 protected:
  RestoreTest() {
    PlantSimulator(prefix);
    fs::permissions(prefix.Host("C:\\FS\\Aircraft\\C172\\texture.2\\two.bmp"),
                    fs::perms::owner_write, fs::perm_options::remove);
#ifndef _WIN32  // Wine cannot make symbolic links
    fs::create_directory_symlink("../../Gauges", prefix.Host("C:\\FS\\Aircraft\\Solo\\gauges"));
#endif
  }

  // The first variation of `title` removed as the command line removes it: confirmed by the
  // first answer, the gauge question answered by the next.
  RemovalOutcome Remove(const std::string& title, std::vector<MessageAnswer> answers,
                        const std::atomic<bool>* stop = nullptr) {
    LoadCatalogue(catalogue, folders.aircraftPath, windows);
    windows.answers.assign(answers.begin(), answers.end());
    windows.events.clear();
    const auto entry = std::find_if(catalogue.aircraft.begin(), catalogue.aircraft.end(),
                                    [&](const AircraftEntry& e) { return e.title == title; });
    if (!Answered(kConfirmRemovalQuestion)) return RemovalOutcome::kCancelled;
    const RemovalPlan plan = PlanRemoval(
        catalogue, static_cast<std::size_t>(entry - catalogue.aircraft.begin()), folders, actions);
    return CarryOutRemoval(
               plan, [&] { return Answered(kGaugeQuestion); }, windows, actions, stop)
        .outcome;
  }
  RestoreOutcome Restore(const std::string& name, MessageAnswer answer = kYes) {
    windows.answers = {answer};
    windows.events.clear();
    return RestoreFromBackup(
        folders.backupFolder, name, [&] { return Answered(kConfirmRestoreQuestion); }, windows,
        actions);
  }
  bool Answered(const char* question) {
    return windows.ShowMessage(question, MessageStyle::kYesNo) == kYes;
  }
  std::string LastMessage() const {
    for (auto event = windows.events.rbegin(); event != windows.events.rend(); ++event) {
      if (event->starts_with("ShowMessage")) return *event;
    }
    return "";
  }
  Tree Simulator() const {
    return test::Snapshot(prefix.Host("C:\\FS"));
  }
  Tree Backup() const {
    return test::Snapshot(prefix.work() / "Temp_Path");
  }
  fs::path Host(const std::string& windowsPath) const {
    return prefix.Host(windowsPath);
  }

  test::WinePrefix prefix;
  RemovalFolders folders{"C:\\FS\\Aircraft", "C:\\FS\\Gauges", "C:\\work\\Temp_Path"};
  Catalogue catalogue;
  test::WindowRecorder windows;
  WatchedActions actions;
};

// Whatever a removal took, its restore gives back: the simulator folder is as it was, byte for
// byte (aircraft.cfg, its headers and line ends included), and the backup folder is gone.
TEST_F(RestoreTest, RemoveThenRestoreGivesBackTheSimulatorByteForByte) {
  const Tree before = Simulator();
  struct Case {
    const char* title;
    const char* backup;
  };
  const Case cases[] = {{"C172 Two", "C172"}, {"Solo", "Solo"}, {"Deep", "Vendor\\Deep"}};
  for (const Case& c : cases) {
    ASSERT_EQ(Remove(c.title, {kYes, kYes}), RemovalOutcome::kCompleted)
        << c.title << LastMessage();
    EXPECT_NE(Simulator(), before) << c.title;
    EXPECT_EQ(Restore(c.backup), RestoreOutcome::kCompleted) << c.title;
    EXPECT_EQ(LastMessage(), "ShowMessage 64: Restore process completed. \"" +
                                 std::string(c.title) + "\" is back in \"C:\\FS\\Aircraft\\" +
                                 c.backup + "\". The backup folder is deleted.");
    EXPECT_EQ(Simulator(), before) << c.title;
    EXPECT_EQ(Backup(), Tree{}) << c.title;
  }
  // All three at once, put back in another order.
  for (const Case& c : cases) ASSERT_EQ(Remove(c.title, {kYes, kYes}), RemovalOutcome::kCompleted);
  for (const char* backup : {"Solo", "Vendor\\Deep", "C172"})
    EXPECT_EQ(Restore(backup), RestoreOutcome::kCompleted) << backup;
  EXPECT_EQ(Simulator(), before);
  EXPECT_EQ(Backup(), Tree{});
#ifndef _WIN32  // Wine cannot make symbolic links
  EXPECT_FALSE(fs::is_symlink(prefix.Host("C:\\FS\\Gauges")));
  EXPECT_TRUE(fs::is_symlink(prefix.Host("C:\\FS\\Aircraft\\Solo\\gauges")));
#endif
}

// The record is plain text a person can read: what was removed, from where, and each step.
TEST_F(RestoreTest, TheRecordSaysWhatWentWhere) {
  ASSERT_EQ(Remove("C172 Two", {kYes, kYes}), RemovalOutcome::kCompleted);
  const std::string record =
      test::ReadFile(prefix.work() / "Temp_Path" / "C172" / kRemovalRecordName);
  for (const std::string& line : std::vector<std::string>{
           "title: C172 Two\r\n", "aircraft folder: \"C:\\FS\\Aircraft\\C172\"\r\n",
           "simulator's Gauges folder: \"C:\\FS\\Gauges\"\r\n",
           "| [fltsim.1]\r\n| title=C172 Two\r\n| sim=c172\r\n",
           "copy \"C:\\FS\\Aircraft\\C172\\aircraft.cfg\" -> "
           "\"C:\\work\\Temp_Path\\C172\\aircraft.cfg\"\r\n",
           "replace \"C:\\FS\\Aircraft\\C172\\aircraft.cfg\"\r\n",
           "move \"C:\\FS\\Gauges\\LVLD\\B767.gau\" -> "
           "\"C:\\work\\Temp_Path\\C172\\Gauges\\LVLD\\B767.gau\"\r\n",
           std::string("move \"C:\\FS\\Aircraft\\C172\\texture.2\\") + kWeirdNameInRecord +
               "\" -> ",
           "remove-folder \"C:\\FS\\Aircraft\\C172\\texture.2\"\r\n", "end: completed at "})
    EXPECT_NE(record.find(line), std::string::npos) << line << "\n" << record;

  const RecordedRemoval read = ReadRemovalRecord(record);
  EXPECT_EQ(read.header.title, "C172 Two");
  EXPECT_EQ(read.header.sectionText,
            "[fltsim.1]\r\ntitle=C172 Two\r\nsim=c172\r\ntexture=2\r\nmodel=2\r\npanel=2\r\n\r\n");
  EXPECT_EQ(read.end, RemovalRecordEnd::kCompleted);
  EXPECT_TRUE(std::any_of(read.moves.begin(), read.moves.end(), [](const auto& move) {
    return move.first == std::string("C:\\FS\\Aircraft\\C172\\texture.2\\") + kWeirdName;
  }));
}

// A section comes back into the aircraft.cfg that is there now: when it has changed since the
// removal, at its place among the sections there, the headers numbered anew; every other
// byte stays as it is.
TEST_F(RestoreTest, TheSectionGoesBackAtItsPlaceInAnAircraftCfgChangedSince) {
  ASSERT_EQ(Remove("C172 Two", {kYes, kNo}), RemovalOutcome::kCompleted);
  const fs::path cfg = Host("C:\\FS\\Aircraft\\C172\\aircraft.cfg");
  test::WriteFile(cfg, test::ReadFile(cfg) + "[fltsim.2]\r\ntitle=Added Since\r\n");
  EXPECT_EQ(Restore("C172"), RestoreOutcome::kCompleted);
  EXPECT_EQ(test::ReadFile(cfg),
            "[fltsim.0]\r\ntitle=C172 One\r\nsim=c172\r\ntexture=1\r\n\r\n"
            "[fltsim.1]\r\ntitle=C172 Two\r\nsim=c172\r\ntexture=2\r\nmodel=2\r\npanel=2\r\n\r\n"
            "[fltsim.2]\r\ntitle=C172 Three\r\nsim=c172\r\ntexture=3\r\n\r\n"
            "[General]\r\natc_type=Cessna\n[fltsim.3]\r\ntitle=Added Since\r\n");
  EXPECT_EQ(test::ReadFile(Host("C:\\FS\\Aircraft\\C172\\texture.2\\two.bmp")), "2");
  EXPECT_EQ(Backup(), Tree{});
}

// An edit another program makes after restore read aircraft.cfg and before the file with the
// section back takes its name is never lost: what the file held then is kept in the backup
// folder, the restore ends incomplete saying so.
TEST_F(RestoreTest, AnEditWhileTheSectionGoesBackIsKept) {
  ASSERT_EQ(Remove("C172 Two", {kYes, kNo}), RemovalOutcome::kCompleted);
  const fs::path cfg = Host("C:\\FS\\Aircraft\\C172\\aircraft.cfg");
  const std::string edited = test::ReadFile(cfg) + "[fltsim.2]\r\ntitle=Added Meanwhile\r\n";
  actions.before = [&](const std::string& operation) {
    if (operation == "replace") test::WriteFile(cfg, edited);
  };
  EXPECT_EQ(Restore("C172"), RestoreOutcome::kIncomplete);
  actions.before = [](const std::string&) {};
  EXPECT_EQ(Backup().at("C172/aircraft.cfg (changed during the restore)"), edited);
  EXPECT_NE(LastMessage().find("another program wrote to it while the section was put back"),
            std::string::npos)
      << LastMessage();
  EXPECT_NE(test::ReadFile(cfg).find("title=C172 Two"), std::string::npos);
  EXPECT_EQ(test::ReadFile(Host("C:\\FS\\Aircraft\\C172\\texture.2\\two.bmp")), "2");

  // The next restore finishes: the kept file goes beside aircraft.cfg, where the user merges it.
  const std::string withSection = test::ReadFile(cfg);
  EXPECT_EQ(Restore("C172"), RestoreOutcome::kCompleted);
  EXPECT_EQ(test::ReadFile(cfg), withSection);
  EXPECT_EQ(
      test::ReadFile(Host("C:\\FS\\Aircraft\\C172\\aircraft.cfg (changed during the restore)")),
      edited);
  EXPECT_EQ(Backup(), Tree{});
}

// A removal that ended leaving a file in place says so in the list of backups, and what it
// did take goes back.
TEST_F(RestoreTest, AnIncompleteRemovalIsListedAsSuchAndRestored) {
  const Tree before = Simulator();
  int moves = 0;
  actions.before = [&](const std::string& operation) {
    if (operation == "move" && ++moves == 2)
      throw platform::FsError("move", "C:\\FS", "No space left on device");
  };
  ASSERT_EQ(Remove("C172 Two", {kYes, kYes}), RemovalOutcome::kIncomplete);
  actions.before = [](const std::string&) {};
  const BackupFolder found = DescribeBackup(folders.backupFolder, "C172", actions);
  EXPECT_EQ(found.state, BackupFolderState::kIncomplete);
  EXPECT_EQ(Restore("C172"), RestoreOutcome::kCompleted) << LastMessage();
  EXPECT_EQ(Simulator(), before);
}

// A file that is at a place now is never replaced: its backup copy stays, and the message
// says so. Once it is out of the way, a second restore puts the rest back, the section once.
TEST_F(RestoreTest, RestoreNeverOverwritesAFileThatIsThere) {
  const Tree before = Simulator();
  ASSERT_EQ(Remove("C172 Two", {kYes, kYes}), RemovalOutcome::kCompleted);
  const fs::path cfg = Host("C:\\FS\\Aircraft\\C172\\aircraft.cfg");
  test::WriteFile(cfg, test::ReadFile(cfg) + "; edited since\r\n");
  test::WriteFile(Host("C:\\FS\\Gauges\\Alpha.gau"), "a new alpha");
  test::WriteFile(Host("C:\\FS\\Aircraft\\C172\\texture.2\\TWO.BMP"), "new");

  EXPECT_EQ(Restore("C172"), RestoreOutcome::kIncomplete);
  EXPECT_EQ(LastMessage(),
            "ShowMessage 48: The restore was incomplete: not everything could go back.\n\nStill "
            "in the backup folder:\n"
            "\"C:\\FS\\Gauges\\Alpha.gau\": a file of that name is there now; it was left alone\n"
            "\"C:\\FS\\Aircraft\\C172\\texture.2\\two.bmp\": a file of that name is there now; it "
            "was left alone\n\n"
            "The backup folder \"C:\\work\\Temp_Path\\C172\" is kept with its record and what did "
            "not go back; the rest is in its place again.");
  EXPECT_EQ(test::ReadFile(Host("C:\\FS\\Gauges\\Alpha.gau")), "a new alpha");
  EXPECT_EQ(test::ReadFile(Host("C:\\FS\\Aircraft\\C172\\texture.2\\TWO.BMP")), "new");
  EXPECT_EQ(test::ReadFile(Host("C:\\FS\\Aircraft\\C172\\model.2\\m.mdl")), "m");
  const Tree backup = Backup();
  EXPECT_EQ(backup.at("C172/Gauges/Alpha.gau"), "alpha");
  EXPECT_EQ(backup.at("C172/texture.2/two.bmp"), "2");
  EXPECT_FALSE(backup.contains("C172/aircraft.cfg"));

  fs::remove(Host("C:\\FS\\Gauges\\Alpha.gau"));
  fs::remove(Host("C:\\FS\\Aircraft\\C172\\texture.2\\TWO.BMP"));
  EXPECT_EQ(Restore("C172"), RestoreOutcome::kCompleted);
  EXPECT_EQ(Backup(), Tree{});
  Tree expected = before;
  expected["Aircraft/C172/aircraft.cfg"] = test::ReadFile(cfg);
  EXPECT_EQ(Simulator(), expected);
  const std::string restored = test::ReadFile(cfg);
  EXPECT_EQ(std::count(restored.begin(), restored.end(), '['), 4) << restored;  // not twice
}

// The last variation took aircraft.cfg whole; when another one is there now, the section
// joins it at its place. The old file goes from the backup folder only when every line of it
// stands in the new one; else it stays there, and the section is not added twice.
TEST_F(RestoreTest, AnAircraftCfgPutInPlaceOfOneTakenWholeGetsTheSection) {
  ASSERT_EQ(Remove("Solo", {kYes, kNo}), RemovalOutcome::kCompleted);
  const fs::path cfg = Host("C:\\FS\\Aircraft\\Solo\\aircraft.cfg");
  test::WriteFile(cfg, "[fltsim.0]\r\ntitle=Newcomer\r\n");
  EXPECT_EQ(Restore("Solo"), RestoreOutcome::kCompleted) << LastMessage();
  EXPECT_EQ(test::ReadFile(cfg),
            "[fltsim.0]\ntitle=Solo\nsim=solo\ntexture=\n[fltsim.1]\r\ntitle=Newcomer\r\n");
  EXPECT_EQ(test::ReadFile(Host("C:\\FS\\Aircraft\\Solo\\Readme.txt")), "read me");
  EXPECT_EQ(Backup(), Tree{});

  test::WriteFile(cfg, "[fltsim.0]\ntitle=Solo\nsim=solo\ntexture=\n");
  ASSERT_EQ(Remove("Solo", {kYes, kNo}), RemovalOutcome::kCompleted);
  test::WriteFile(cfg, "[General]\r\nkept=by the newcomer\r\n");
  const std::string old = test::ReadFile(prefix.work() / "Temp_Path" / "Solo" / "aircraft.cfg");
  test::WriteFile(prefix.work() / "Temp_Path" / "Solo" / "aircraft.cfg", old + "[Extra]\n");
  EXPECT_EQ(Restore("Solo"), RestoreOutcome::kIncomplete);
  EXPECT_TRUE(fs::exists(prefix.work() / "Temp_Path" / "Solo" / "aircraft.cfg"));
  const std::string once = test::ReadFile(cfg);
  EXPECT_EQ(Restore("Solo"), RestoreOutcome::kIncomplete);  // the section is not added twice
  EXPECT_EQ(test::ReadFile(cfg), once);
}

#ifndef _WIN32
// Linux only: the removal runs in a forked child that kills itself.
// A removal killed before any of its operations (a crash, a power cut): its backup folder,
// whatever state it is in, is restored to the simulator folder as it was.
TEST_F(RestoreTest, ARemovalKilledAtAnyPointIsRestored) {
  const Tree before = Simulator();
  for (const char* title : {"C172 Two", "Solo"}) {
    bool finished = false;
    for (int killAt = 1; !finished && killAt < 200; ++killAt) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        int operations = 0;
        actions.before = [&](const std::string&) {
          if (++operations == killAt) raise(SIGKILL);
        };
        Remove(title, {kYes, kYes});
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      finished = WIFEXITED(status);
      const std::string backup = std::string(title) == "Solo" ? "Solo" : "C172";
      if (fs::exists(prefix.work() / "Temp_Path" / backup)) {
        const BackupFolder found = DescribeBackup(folders.backupFolder, backup, actions);
        EXPECT_EQ(found.state == BackupFolderState::kComplete, finished) << title << killAt;
        EXPECT_EQ(Restore(backup), RestoreOutcome::kCompleted)
            << title << " killed at operation " << killAt << ": " << LastMessage();
      }
      EXPECT_EQ(Simulator(), before) << title << " killed at operation " << killAt;
      EXPECT_EQ(Backup(), Tree{}) << title << " killed at operation " << killAt;
    }
    EXPECT_TRUE(finished) << title;
  }
}
#endif  // _WIN32

// Ctrl-C: the removal ends after the file under way, says what it did, and restore puts that
// back. Before anything changed, it leaves nothing behind.
TEST_F(RestoreTest, AStopAskedForEndsTheRemovalCleanly) {
  const Tree before = Simulator();
  std::atomic<bool> stop{false};
  int moves = 0;
  actions.before = [&](const std::string& operation) {
    if (operation == "move" && ++moves == 3) stop = true;
  };
  EXPECT_EQ(Remove("C172 Two", {kYes, kYes}, &stop), RemovalOutcome::kInterrupted);
  EXPECT_EQ(LastMessage(),
            "ShowMessage 64: The removal was stopped before its end. Done before the stop: the "
            "section of \"C172 Two\" went out of \"C:\\FS\\Aircraft\\C172\\aircraft.cfg\", and 3 "
            "files went into the backup folder \"C:\\work\\Temp_Path\\C172\". Restore puts them "
            "back (menu Temporaly_Folder, Restore...; or quillmoor-cli restore \"C172 Two\").");
  const std::string record =
      test::ReadFile(prefix.work() / "Temp_Path" / "C172" / kRemovalRecordName);
  EXPECT_NE(record.find("end: stopped by the user at "), std::string::npos);
  EXPECT_EQ(DescribeBackup(folders.backupFolder, "C172", actions).state,
            BackupFolderState::kInterrupted);
  EXPECT_EQ(Restore("C172"), RestoreOutcome::kCompleted);
  EXPECT_EQ(Simulator(), before);

  stop = true;
  EXPECT_EQ(Remove("C172 Two", {kYes, kYes}, &stop), RemovalOutcome::kInterrupted);
  EXPECT_EQ(LastMessage(),
            "ShowMessage 64: The removal was stopped before it changed anything. Nothing was "
            "removed.");
  EXPECT_EQ(Simulator(), before);
  EXPECT_EQ(Backup(), Tree{});
}

// Each removal from one folder has a backup folder of its own, and each restores on its own:
// last-first gives back the simulator byte for byte; any other order puts every file back and
// lists every title again.
TEST_F(RestoreTest, RemovalsFromOneFolderRestoreInAnyOrder) {
  const Tree before = Simulator();
  const std::string backups[] = {"C172", "C172 (2)", "C172 (3)"};
  std::vector<std::size_t> order = {0, 1, 2};
  do {
    std::string name;
    for (const std::size_t i : order) name += backups[i] + "; ";
    SCOPED_TRACE(name);
    ASSERT_EQ(Remove("C172 One", {kYes}), RemovalOutcome::kCompleted);
    ASSERT_EQ(Remove("C172 Two", {kYes, kYes}), RemovalOutcome::kCompleted);
    ASSERT_EQ(Remove("C172 Three", {kYes}), RemovalOutcome::kCompleted);
    EXPECT_FALSE(fs::exists(Host("C:\\FS\\Aircraft\\C172")));
    for (const std::size_t i : order)
      EXPECT_EQ(Restore(backups[i]), RestoreOutcome::kCompleted) << LastMessage();
    EXPECT_EQ(Backup(), Tree{});
    if (order == std::vector<std::size_t>{2, 1, 0}) {
      EXPECT_EQ(Simulator(), before);
    } else {
      EXPECT_EQ(test::Minus(Simulator(), {"Aircraft/C172/aircraft.cfg"}),
                test::Minus(before, {"Aircraft/C172/aircraft.cfg"}));
    }
    LoadCatalogue(catalogue, folders.aircraftPath, windows);
    std::vector<std::string> titles;
    for (const AircraftEntry& entry : catalogue.aircraft) {
      if (entry.folder == "C:\\FS\\Aircraft\\C172") titles.push_back(entry.title);
    }
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"C172 One", "C172 Three", "C172 Two"}));
    test::WriteFile(Host("C:\\FS\\Aircraft\\C172\\aircraft.cfg"), kC172Cfg);
  } while (std::next_permutation(order.begin(), order.end()));
}

// A record is taken only when every place in it is one a removal writes: the section from
// the aircraft folder's own aircraft.cfg, files from inside the aircraft or gauge folder into
// inside this backup folder. A record changed by hand or damaged otherwise is refused before
// anything changes, so no other file gets the section and no copy is lost.
TEST_F(RestoreTest, ARecordNamingAPlaceNoRemovalWritesIsRefused) {
  struct Case {
    const char* name;
    std::string line;         // part of a line of the record
    std::string replacement;  // for it
    std::string named;        // the place the message names
  };
  const std::string copyLine = "copy \"C:\\FS\\Aircraft\\C172\\aircraft.cfg\"";
  const std::string copyOfCfg = "-> \"C:\\work\\Temp_Path\\C172\\aircraft.cfg\"";
  const std::string replaceLine = "replace \"C:\\FS\\Aircraft\\C172\\aircraft.cfg\"";
  const std::string moveLine = "move \"C:\\FS\\Aircraft\\C172\\model.2\\m.mdl\"";
  const std::string copyOfModel = "-> \"C:\\work\\Temp_Path\\C172\\model.2\\m.mdl\"";
  const Case cases[] = {
      {"TheSectionOutOfAFlightModel", copyLine, "copy \"C:\\FS\\Aircraft\\C172\\c172.air\"",
       "C:\\FS\\Aircraft\\C172\\c172.air"},
      {"TheSectionOutOfATexture", copyLine, "copy \"C:\\FS\\Aircraft\\C172\\texture.1\\one.bmp\"",
       "C:\\FS\\Aircraft\\C172\\texture.1\\one.bmp"},
      {"TheSectionOutOfAnotherAircraft", copyLine, "copy \"C:\\FS\\Aircraft\\Other\\aircraft.cfg\"",
       "C:\\FS\\Aircraft\\Other\\aircraft.cfg"},
      {"AnotherFileReplaced", replaceLine, "replace \"C:\\FS\\Aircraft\\C172\\c172.air\"",
       "C:\\FS\\Aircraft\\C172\\c172.air"},
      {"TheCopyOfAircraftCfgAnotherCopy", copyOfCfg,
       "-> \"C:\\work\\Temp_Path\\C172\\texture.2\\two.bmp\"",
       "C:\\work\\Temp_Path\\C172\\texture.2\\two.bmp"},
      {"AFileFromOutside", moveLine, "move \"C:\\FS\\Aircraft\\C172\\..\\..\\m.mdl\"",
       "C:\\FS\\Aircraft\\C172\\..\\..\\m.mdl"},
      {"AFileFromAnotherAircraft", moveLine, "move \"C:\\FS\\Aircraft\\Other\\m.mdl\"",
       "C:\\FS\\Aircraft\\Other\\m.mdl"},
      {"ACopyOutsideTheBackupFolder", copyOfModel, "-> \"C:\\work\\m.mdl\"", "C:\\work\\m.mdl"},
  };
  ASSERT_EQ(Remove("C172 Two", {kYes, kNo}), RemovalOutcome::kCompleted);
  const fs::path backup = prefix.work() / "Temp_Path" / "C172";
  const std::string record = test::ReadFile(backup / kRemovalRecordName);
  // A copy a killed removal was still writing: it stays with the rest.
  test::WriteFile(backup / "texture.2" / ".quillmoor-77-0.tmp", "half a copy");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string changed = record;
    ASSERT_NE(changed.find(c.line), std::string::npos);
    changed.replace(changed.find(c.line), c.line.size(), c.replacement);
    test::WriteFile(backup / kRemovalRecordName, changed);
    const Tree simulator = Simulator();
    const Tree copies = Backup();
    EXPECT_EQ(Restore("C172"), RestoreOutcome::kRefused);
    EXPECT_TRUE(LastMessage().starts_with(
        "ShowMessage 64: The removal record in \"C:\\work\\Temp_Path\\C172\" names \"" + c.named +
        "\", which is not "))
        << LastMessage();
    EXPECT_TRUE(LastMessage().ends_with(" Nothing was changed.")) << LastMessage();
    EXPECT_EQ(Simulator(), simulator);
    EXPECT_EQ(Backup(), copies);
  }
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS\\m.mdl")));
}

// A record cut short before its replace line (damaged, or edited by hand) never costs the
// section: the copy of aircraft.cfg goes only once the section stands in the file again.
TEST_F(RestoreTest, ARecordCutBeforeItsReplaceLineStillPutsTheSectionBack) {
  const Tree before = Simulator();
  ASSERT_EQ(Remove("C172 Two", {kYes, kNo}), RemovalOutcome::kCompleted);
  const fs::path recordPath = prefix.work() / "Temp_Path" / "C172" / kRemovalRecordName;
  const std::string record = test::ReadFile(recordPath);
  ASSERT_NE(record.find("\r\nreplace "), std::string::npos);
  test::WriteFile(recordPath, record.substr(0, record.find("\r\nreplace ") + 2));
  EXPECT_EQ(Restore("C172"), RestoreOutcome::kCompleted) << LastMessage();
  EXPECT_EQ(Simulator(), before);
  EXPECT_EQ(Backup(), Tree{});
}

// Two sections of one aircraft.cfg with the same text are two variations: both removed, each
// with its own backup, both come back whichever is restored first; newest first, byte for
// byte.
TEST_F(RestoreTest, EqualSectionsBothComeBackInEitherOrder) {
  const std::string twin = "title=Twin\r\nsim=twin\r\ntexture=t\r\n\r\n";
  struct Case {
    const char* name;
    std::string others;  // the sections after the twins
  };
  const Case cases[] = {
      {"WithAThirdVariation", "[fltsim.2]\r\ntitle=Third\r\nsim=twin\r\n\r\n[General]\r\n"},
      {"AloneInTheirFolder", "[General]\r\natc_type=Twin\n"},
  };
  for (const Case& c : cases) {
    for (const bool newestFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (newestFirst ? ", newest first" : ", oldest first"));
      test::WinePrefix fresh;
      PlantSimulator(fresh);
      test::Plant(fresh.Host("C:\\FS\\Aircraft\\Twins"),
                  {{"aircraft.cfg", "[fltsim.0]\r\n" + twin + "[fltsim.1]\r\n" + twin + c.others},
                   {"twin.air", "twin air"},
                   {"texture.t/t.bmp", "t"}});
      const Tree before = test::Snapshot(fresh.Host("C:\\FS"));
      ASSERT_EQ(Remove("Twin", {kYes}), RemovalOutcome::kCompleted) << LastMessage();
      ASSERT_EQ(Remove("Twin", {kYes}), RemovalOutcome::kCompleted) << LastMessage();
      const char* order[] = {"Twins (2)", "Twins"};
      if (!newestFirst) std::swap(order[0], order[1]);
      for (const char* backup : order)
        EXPECT_EQ(Restore(backup), RestoreOutcome::kCompleted) << backup << LastMessage();
      EXPECT_EQ(test::Snapshot(fresh.work() / "Temp_Path"), Tree{});
      const Tree after = test::Snapshot(fresh.Host("C:\\FS"));
      const std::string cfg = after.at("Aircraft/Twins/aircraft.cfg");
      if (newestFirst) {
        EXPECT_EQ(after, before);
      } else {
        EXPECT_EQ(test::Minus(after, {"Aircraft/Twins/aircraft.cfg"}),
                  test::Minus(before, {"Aircraft/Twins/aircraft.cfg"}));
      }
      std::size_t twins = 0;
      for (std::size_t at = cfg.find(twin); at != std::string::npos; at = cfg.find(twin, at + 1))
        ++twins;
      EXPECT_EQ(twins, 2u) << cfg;
    }
  }
}

// A restore that could not finish (its record stays in the backup folder, to be run again)
// never ends as complete; run again, it completes.
TEST_F(RestoreTest, ARestoreWhoseRecordStaysIsNotComplete) {
  const Tree before = Simulator();
  ASSERT_EQ(Remove("C172 Two", {kYes, kYes}), RemovalOutcome::kCompleted);
  actions.before = [&](const std::string& operation) {
    if (operation == "remove-folder")
      throw platform::FsError("remove folder", "C:\\work\\Temp_Path\\C172\\Gauges",
                              "Permission denied");
  };
  EXPECT_EQ(Restore("C172"), RestoreOutcome::kIncomplete);
  actions.before = [](const std::string&) {};
  EXPECT_TRUE(LastMessage().starts_with("ShowMessage 48: ")) << LastMessage();
  EXPECT_NE(LastMessage().find("Permission denied"), std::string::npos) << LastMessage();
  EXPECT_TRUE(fs::exists(prefix.work() / "Temp_Path" / "C172" / kRemovalRecordName));
  EXPECT_EQ(Simulator(), before);
  EXPECT_EQ(Restore("C172"), RestoreOutcome::kCompleted) << LastMessage();
  EXPECT_EQ(Simulator(), before);
  EXPECT_EQ(Backup(), Tree{});
}

// A restore that failed half-way (a file that could not go back, aircraft.cfg that could not
// be replaced, its note not written) is finished by the next one, byte for byte, the section
// once.
TEST_F(RestoreTest, ARestoreThatFailedHalfWayIsFinishedByTheNextOne) {
  const Tree before = Simulator();
  struct Case {
    const char* operation;
    int failing;  // which one of them fails
  };
  const Case cases[] = {
      {"move-back", 1}, {"move-back", 4}, {"replace", 1}, {"discard", 1}, {"discard", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(c.failing));
    ASSERT_EQ(Remove("C172 Two", {kYes, kYes}), RemovalOutcome::kCompleted);
    int seen = 0;
    actions.before = [&](const std::string& operation) {
      if (operation == c.operation && ++seen == c.failing)
        throw platform::FsError(operation, "C:\\FS", "Input/output error");
    };
    EXPECT_EQ(Restore("C172"), RestoreOutcome::kIncomplete) << LastMessage();
    actions.before = [](const std::string&) {};
    EXPECT_EQ(Restore("C172"), RestoreOutcome::kCompleted) << LastMessage();
    EXPECT_EQ(Simulator(), before);
    EXPECT_EQ(Backup(), Tree{});
  }
}

// Two backups below one vendor folder (Temp_Path\Vendor\Deep and Vendor\Deeper): restoring
// one leaves the other whole, the folder above goes only once empty, and the message says
// truly what was deleted, a level above that could not go included.
TEST_F(RestoreTest, TwoBackupsBelowOneVendorFolderEachRestoreAlone) {
  test::Plant(
      Host("C:\\FS\\Aircraft\\Vendor\\Deeper"),
      {{"aircraft.cfg", "[fltsim.0]\r\ntitle=Deeper\r\ntexture=\r\n"}, {"texture/x.bmp", "x"}});
  const Tree before = Simulator();
  ASSERT_EQ(Remove("Deep", {kYes}), RemovalOutcome::kCompleted);
  ASSERT_EQ(Remove("Deeper", {kYes}), RemovalOutcome::kCompleted);
  const Tree deeper = test::Snapshot(prefix.work() / "Temp_Path" / "Vendor" / "Deeper");
  ASSERT_FALSE(deeper.empty());

  EXPECT_EQ(Restore("Vendor\\Deep"), RestoreOutcome::kCompleted) << LastMessage();
  EXPECT_EQ(LastMessage(),
            "ShowMessage 64: Restore process completed. \"Deep\" is back in "
            "\"C:\\FS\\Aircraft\\Vendor\\Deep\". The backup folder is deleted.");
  EXPECT_EQ(test::Snapshot(prefix.work() / "Temp_Path" / "Vendor" / "Deeper"), deeper);
  EXPECT_FALSE(fs::exists(prefix.work() / "Temp_Path" / "Vendor" / "Deep"));

  // The level above cannot go: the backup folder itself did, and the message says so.
  actions.before = [&](const std::string& operation) {
    if (operation == "remove-folder" &&
        !fs::exists(prefix.work() / "Temp_Path" / "Vendor" / "Deeper"))
      throw platform::FsError("remove folder", "C:\\work\\Temp_Path\\Vendor", "Device busy");
  };
  EXPECT_EQ(Restore("Vendor\\Deeper"), RestoreOutcome::kCompleted) << LastMessage();
  actions.before = [](const std::string&) {};
  EXPECT_TRUE(
      LastMessage().starts_with("ShowMessage 64: Restore process completed. \"Deeper\" "
                                "is back in \"C:\\FS\\Aircraft\\Vendor\\Deeper\". The "
                                "backup folder is deleted."))
      << LastMessage();
  EXPECT_EQ(LastMessage().find("could not be deleted"), std::string::npos) << LastMessage();
  EXPECT_EQ(Backup(), (Tree{{"Vendor/", ""}}));
  EXPECT_EQ(Simulator(), before);
}

// An aircraft folder inside another aircraft's folder (Vendor holding Vendor\Deep): each
// removal's backup stands on its own, whichever goes first, and each restores alone, in either
// order.
const Tree kVendorTop = {
    {"Aircraft/Vendor/aircraft.cfg", "[fltsim.0]\r\ntitle=Vendor Top\r\nsim=top\r\n"},
    {"Aircraft/Vendor/top.air", "top air"},
    {"Aircraft/Vendor/Readme.txt", "vendor's"},
};

std::set<std::string> Titled(const std::vector<BackupFolder>& backups) {
  std::set<std::string> names;
  for (const BackupFolder& backup : backups)
    names.insert(backup.name + ": " + (backup.record ? backup.record->header.title : "-"));
  return names;
}

TEST_F(RestoreTest, NestedAircraftFoldersGetBackupsOfTheirOwn) {
  test::Plant(Host("C:\\FS"), kVendorTop);
  const Tree before = Simulator();
  struct Case {
    std::vector<const char*> removed;
    std::set<std::string> backups;
  };
  const Case cases[] = {
      {{"Vendor Top", "Deep"}, {"Vendor: Vendor Top", "Vendor (2)\\Deep: Deep"}},
      {{"Deep", "Vendor Top"}, {"Vendor\\Deep: Deep", "Vendor (2): Vendor Top"}},
  };
  for (const Case& c : cases) {
    for (const bool innerFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.removed[0]) + " removed first, " +
                   (innerFirst ? "Deep" : "Vendor Top") + " restored first");
      for (const char* title : c.removed)
        ASSERT_EQ(Remove(title, {kYes}), RemovalOutcome::kCompleted) << title << LastMessage();
      const std::vector<BackupFolder> made = FindBackups(folders.backupFolder, actions);
      EXPECT_EQ(Titled(made), c.backups);
      std::vector<std::string> names;
      for (const BackupFolder& backup : made) names.push_back(backup.name);
      std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return (a.ends_with("Deep") == innerFirst) > (b.ends_with("Deep") == innerFirst);
      });
      ASSERT_EQ(names.size(), 2u);
      EXPECT_EQ(Restore(names[0]), RestoreOutcome::kCompleted) << names[0] << LastMessage();
      EXPECT_EQ(Titled(FindBackups(folders.backupFolder, actions)).size(), 1u);
      EXPECT_EQ(Restore(names[1]), RestoreOutcome::kCompleted) << names[1] << LastMessage();
      EXPECT_EQ(Simulator(), before);
      EXPECT_EQ(Backup(), Tree{});
    }
  }
}

// Backups an earlier version put one inside the other (the backup of Vendor\Deep inside the
// backup of Vendor) are each listed and each restore alone: the outer one's restore never
// takes the inner one's files or record into the simulator, and leaves it where it is.
TEST_F(RestoreTest, ABackupAnEarlierVersionPutInsideAnotherStandsOnItsOwn) {
  test::Plant(Host("C:\\FS"), kVendorTop);
  const Tree before = Simulator();
  const fs::path temp = prefix.work() / "Temp_Path";
  for (const bool outerFirst : {true, false}) {
    SCOPED_TRACE(outerFirst ? "the outer one restored first" : "the inner one restored first");
    ASSERT_EQ(Remove("Vendor Top", {kYes}), RemovalOutcome::kCompleted) << LastMessage();
    ASSERT_EQ(Remove("Deep", {kYes}), RemovalOutcome::kCompleted) << LastMessage();
    for (const BackupFolder& backup : FindBackups(folders.backupFolder, actions)) {
      if (backup.name.ends_with("Deep") && backup.name != "Vendor\\Deep") {
        fs::rename(temp / backup.name.substr(0, backup.name.find('\\')) / "Deep",
                   temp / "Vendor" / "Deep");
        fs::remove(temp / backup.name.substr(0, backup.name.find('\\')));
      }
    }
    ASSERT_TRUE(fs::exists(temp / "Vendor" / "Deep" / kRemovalRecordName));
    EXPECT_EQ(Titled(FindBackups(folders.backupFolder, actions)),
              (std::set<std::string>{"Vendor: Vendor Top", "Vendor\\Deep: Deep"}));
    const Tree inner = test::Snapshot(temp / "Vendor" / "Deep");
    if (outerFirst) {
      EXPECT_EQ(Restore("Vendor"), RestoreOutcome::kCompleted) << LastMessage();
      EXPECT_EQ(Simulator(), test::Minus(before, {"Aircraft/Vendor/Deep/"}));
      EXPECT_EQ(test::Snapshot(temp / "Vendor" / "Deep"), inner);
      EXPECT_EQ(Titled(FindBackups(folders.backupFolder, actions)),
                (std::set<std::string>{"Vendor\\Deep: Deep"}));
      EXPECT_EQ(Restore("Vendor\\Deep"), RestoreOutcome::kCompleted) << LastMessage();
    } else {
      EXPECT_EQ(Restore("Vendor\\Deep"), RestoreOutcome::kCompleted) << LastMessage();
      EXPECT_EQ(Titled(FindBackups(folders.backupFolder, actions)),
                (std::set<std::string>{"Vendor: Vendor Top"}));
      EXPECT_EQ(Restore("Vendor"), RestoreOutcome::kCompleted) << LastMessage();
    }
    EXPECT_EQ(Simulator(), before);
    EXPECT_EQ(Backup(), Tree{});
  }
}

TEST_F(RestoreTest, FindBackupsListsEachAircraftsBackupFolder) {
  ASSERT_EQ(Remove("Deep", {kYes, kNo}), RemovalOutcome::kCompleted);
  ASSERT_EQ(Remove("C172 Two", {kYes, kNo}), RemovalOutcome::kCompleted);
  fs::create_directories(prefix.work() / "Temp_Path" / "Empty" / "Gauges");
  test::WriteFile(prefix.work() / "Temp_Path" / "ByHand" / "Gauges" / "x.gau", "x");
  std::vector<std::string> found;
  for (const BackupFolder& backup : FindBackups(folders.backupFolder, actions)) {
    const char* state = backup.state == BackupFolderState::kComplete        ? "complete"
                        : backup.state == BackupFolderState::kNothingCopied ? "nothing copied"
                        : backup.state == BackupFolderState::kUnrecorded    ? "unrecorded"
                                                                            : "other";
    found.push_back(backup.name + ": " + (backup.record ? backup.record->header.title : "-") +
                    ", " + state);
  }
  EXPECT_EQ(found,
            (std::vector<std::string>{"ByHand: -, unrecorded", "C172: C172 Two, complete",
                                      "Empty: -, nothing copied", "Vendor\\Deep: Deep, complete"}));
  EXPECT_EQ(Restore("ByHand"), RestoreOutcome::kRefused);
  EXPECT_TRUE(fs::exists(prefix.work() / "Temp_Path" / "ByHand" / "Gauges" / "x.gau"));
  EXPECT_EQ(Restore("C172", kNo), RestoreOutcome::kCancelled);
  EXPECT_EQ(LastMessage(), std::string("ShowMessage 64: ") + kRestoreCancelledMessage);
  EXPECT_TRUE(fs::exists(prefix.work() / "Temp_Path" / "C172"));
}

// A record that does not say where the files came from (a line lost, or a folder outside the
// simulator's) is refused: nothing changes, and nothing is called incomplete.
TEST_F(RestoreTest, ARecordThatDoesNotSayWhereTheFilesCameFromIsRefused) {
  struct Case {
    const char* name;
    std::string line;         // of the record
    std::string replacement;  // for it
  };
  const Case cases[] = {
      {"NoAircraftFolder", "aircraft folder: \"C:\\FS\\Aircraft\\C172\"\r\n", ""},
      {"NoSimulatorAircraftFolder", "simulator's Aircraft folder: \"C:\\FS\\Aircraft\"\r\n", ""},
      {"NoGaugesFolder", "simulator's Gauges folder: \"C:\\FS\\Gauges\"\r\n", ""},
      {"AnAircraftFolderOutside", "aircraft folder: \"C:\\FS\\Aircraft\\C172\"\r\n",
       "aircraft folder: \"C:\\FS\\Aircraft\\..\\C172\"\r\n"},
  };
  ASSERT_EQ(Remove("C172 Two", {kYes, kYes}), RemovalOutcome::kCompleted);
  const fs::path recordPath = prefix.work() / "Temp_Path" / "C172" / kRemovalRecordName;
  const std::string record = test::ReadFile(recordPath);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string changed = record;
    ASSERT_NE(changed.find(c.line), std::string::npos);
    changed.replace(changed.find(c.line), c.line.size(), c.replacement);
    test::WriteFile(recordPath, changed);
    const Tree simulator = Simulator();
    const Tree backup = Backup();
    EXPECT_EQ(Restore("C172"), RestoreOutcome::kRefused);
    EXPECT_EQ(LastMessage(),
              "ShowMessage 64: The removal record in \"C:\\work\\Temp_Path\\C172\" does not say "
              "which aircraft folder the files came from. Copy them back by hand, or empty the "
              "Temporaly Folder. Nothing was changed.");
    EXPECT_EQ(Simulator(), simulator);
    EXPECT_EQ(Backup(), backup);
  }
}

// Files the record names that are in neither the backup folder nor their places (deleted by
// hand, or by an Empty Folder cut short) are said by name; the rest goes back, and the record
// stays, so that a second restore says the same.
TEST_F(RestoreTest, RecordedFilesMissingFromTheBackupAreSaidAndTheRecordStays) {
  struct Case {
    const char* title;
    const char* backup;
    std::string deleted;  // below the backup folder
    std::string said;
  };
  const Case cases[] = {
      {"C172 Two", "C172", "texture.2/two.bmp",
       "\"C:\\FS\\Aircraft\\C172\\texture.2\\two.bmp\": its copy "
       "\"C:\\work\\Temp_Path\\C172\\texture.2\\two.bmp\" is not there"},
      {"C172 Two", "C172", "Gauges/LVLD/B767.gau",
       "\"C:\\FS\\Gauges\\LVLD\\B767.gau\": its copy "
       "\"C:\\work\\Temp_Path\\C172\\Gauges\\LVLD\\B767.gau\" is not there"},
      {"C172 Two", "C172", "aircraft.cfg",
       "\"C:\\FS\\Aircraft\\C172\\aircraft.cfg\": the section of \"C172 Two\" is not in it, and "
       "its old copy \"C:\\work\\Temp_Path\\C172\\aircraft.cfg\" is not there"},
      {"Solo", "Solo", "aircraft.cfg",
       "\"C:\\FS\\Aircraft\\Solo\\aircraft.cfg\": the section of \"Solo\" is not in it, and its "
       "old copy \"C:\\work\\Temp_Path\\Solo\\aircraft.cfg\" is not there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted);
    test::WinePrefix fresh;
    PlantSimulator(fresh);
    ASSERT_EQ(Remove(c.title, {kYes, kYes}), RemovalOutcome::kCompleted);
    const fs::path backup = fresh.work() / "Temp_Path" / c.backup;
    ASSERT_TRUE(fs::remove(backup / c.deleted));
    for (int run = 1; run <= 2; ++run) {
      EXPECT_EQ(Restore(c.backup), RestoreOutcome::kIncomplete) << run;
      EXPECT_NE(LastMessage().find("Named in the removal record, but not in the backup "
                                   "folder:\n" +
                                   c.said),
                std::string::npos)
          << LastMessage();
      EXPECT_TRUE(fs::exists(backup / kRemovalRecordName));
    }
    for (const auto& [path, bytes] : test::Snapshot(backup))  // the rest went back
      EXPECT_TRUE(path.ends_with("/") || path == kRemovalRecordName) << path;
  }
}

// Unfinished files of the program's own (".quillmoor-PID-N.tmp", from a killed removal or
// restore) never go into the simulator, and those in the folders the restore puts files in
// are deleted; a name that only looks like one is an aircraft's file, and stays.
TEST_F(RestoreTest, UnfinishedFilesNeverGoBackAndAreCleared) {
  const Tree before = Simulator();
  ASSERT_EQ(Remove("C172 Two", {kYes, kYes}), RemovalOutcome::kCompleted);
  const fs::path backup = prefix.work() / "Temp_Path" / "C172";
  test::WriteFile(backup / "texture.2" / ".quillmoor-77-0.tmp", "half a copy");
  test::WriteFile(backup / "Gauges" / ".quillmoor-77-1.tmp", "half a gauge");
  test::WriteFile(Host("C:\\FS\\Aircraft\\C172\\.quillmoor-88-0.tmp"), "an unfinished cfg");
  test::WriteFile(Host("C:\\FS\\Gauges\\LVLD\\.quillmoor-88-1.tmp"), "half a gauge");
  test::WriteFile(Host("C:\\FS\\Aircraft\\C172\\.quillmoor-notes.tmp"), "not ours");

  EXPECT_EQ(Restore("C172"), RestoreOutcome::kCompleted) << LastMessage();
  for (const std::string& place : actions.placesWritten)
    EXPECT_FALSE(place.ends_with(".tmp")) << place;
  Tree expected = before;
  expected["Aircraft/C172/.quillmoor-notes.tmp"] = "not ours";
  EXPECT_EQ(Simulator(), expected);
  EXPECT_EQ(Backup(), Tree{});

  // A backup folder holding only an unfinished record (a removal killed while writing it) is
  // no dead end: restore clears it.
  test::WriteFile(backup / ".quillmoor-99-0.tmp", "Quillmoor removal record\r\nti");
  fs::create_directories(backup / "Gauges");
  EXPECT_EQ(DescribeBackup(folders.backupFolder, "C172", actions).state,
            BackupFolderState::kNothingCopied);
  EXPECT_EQ(Restore("C172"), RestoreOutcome::kCompleted) << LastMessage();
  EXPECT_EQ(Backup(), Tree{});
  EXPECT_EQ(Simulator(), expected);
}

#ifndef _WIN32
// Linux only: Wine cannot make symbolic links.
// Restore meets links as the removal does: nothing is written or deleted through one, be it
// an item folder, the aircraft folder or the Gauges folder turned into a link since; a link at
// a file's place, even to the file's own backup copy, is no file back.
TEST_F(RestoreTest, NothingIsWrittenOrDeletedThroughALink) {
  struct Case {
    const char* name;
    const char* title;
    const char* backup;
    std::string linked;    // made a link to C:\FS\Elsewhere, its folder moved aside
    std::string keptCopy;  // below Temp_Path: stays
    std::string saidLink;  // in the message
  };
  const Case cases[] = {
      {"AnItemFolder", "C172 Two", "C172", "C:\\FS\\Aircraft\\C172\\texture.2",
       "C172/texture.2/two.bmp", "\"C:\\FS\\Aircraft\\C172\\texture.2\" on the way"},
      {"TheAircraftFolder", "Solo", "Solo", "C:\\FS\\Aircraft\\Solo", "Solo/Readme.txt",
       "\"C:\\FS\\Aircraft\\Solo\" on the way"},
      {"TheGaugesFolder", "C172 Two", "C172", "C:\\FS\\Gauges", "C172/Gauges/Alpha.gau",
       "\"C:\\FS\\Gauges\" on the way"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WinePrefix fresh;
    PlantSimulator(fresh);
    // Elsewhere holds a file named as an unfinished one of ours: not ours to delete either.
    const Tree elsewhere = {{".quillmoor-5-0.tmp", "someone else's"}};
    test::Plant(fresh.Host("C:\\FS\\Elsewhere"), elsewhere);
    ASSERT_EQ(Remove(c.title, {kYes, kYes}), RemovalOutcome::kCompleted);
    const fs::path linked = fresh.Host(c.linked);
    if (fs::exists(linked)) fs::rename(linked, linked.string() + ".aside");
    fs::create_directory_symlink(fresh.Host("C:\\FS\\Elsewhere"), linked);
    const Tree copies = test::Snapshot(fresh.work() / "Temp_Path");

    EXPECT_EQ(Restore(c.backup), RestoreOutcome::kIncomplete);
    EXPECT_NE(LastMessage().find(c.saidLink + " to "), std::string::npos) << LastMessage();
    EXPECT_NE(LastMessage().find("is a link; nothing is put back through it"), std::string::npos);
    EXPECT_EQ(test::Snapshot(fresh.Host("C:\\FS\\Elsewhere")), elsewhere);
    EXPECT_EQ(test::Snapshot(fresh.work() / "Temp_Path").at(c.keptCopy), copies.at(c.keptCopy));
  }

  ASSERT_EQ(Remove("C172 Two", {kYes, kYes}), RemovalOutcome::kCompleted);
  const fs::path copy = prefix.work() / "Temp_Path" / "C172" / "texture.2" / "two.bmp";
  fs::create_directories(Host("C:\\FS\\Aircraft\\C172\\texture.2"));
  fs::create_symlink(copy, Host("C:\\FS\\Aircraft\\C172\\texture.2\\two.bmp"));
  EXPECT_EQ(Restore("C172"), RestoreOutcome::kIncomplete);
  EXPECT_EQ(test::ReadFile(copy), "2");

  // A backup folder reached through a link is not restored from: its files are someone else's.
  fs::rename(prefix.work() / "Temp_Path" / "C172", prefix.work() / "Real");
  fs::create_directory_symlink(prefix.work() / "Real", prefix.work() / "Temp_Path" / "C172");
  const Tree real = test::Snapshot(prefix.work() / "Real");
  EXPECT_EQ(Restore("C172"), RestoreOutcome::kRefused);
  EXPECT_EQ(LastMessage(),
            "ShowMessage 64: The folder \"C:\\work\\Temp_Path\\C172\" is a link; restore does "
            "not work through links. Copy the files back by hand. Nothing was changed.");
  EXPECT_EQ(test::Snapshot(prefix.work() / "Real"), real);
}

// Links an aircraft folder holds go into the backup as links and come back as links, each
// with its own target: nothing is copied or written through one, and what they lead to stays
// as it was.
TEST_F(RestoreTest, LinksKeptInABackupGoBackAsLinks) {
  test::Plant(Host("C:\\FS"), {{"Outside/manual.txt", "the manual"}, {"Outside/dir/x", "x"}});
  const fs::path solo = Host("C:\\FS\\Aircraft\\Solo");
  // Absolute targets: the links lead to the same place from the backup folder too.
  fs::create_symlink(Host("C:\\FS\\Outside\\manual.txt"), solo / "manual.txt");
  fs::create_directory_symlink(Host("C:\\FS\\Outside\\dir"), solo / "texture" / "dir");
  fs::create_directory_symlink(Host("C:\\FS\\Outside"), solo / "outside");
  fs::create_symlink("nowhere", solo / "gone.txt");
  const Tree before = Simulator();
  ASSERT_EQ(Remove("Solo", {kYes}), RemovalOutcome::kCompleted) << LastMessage();
  const fs::path backup = prefix.work() / "Temp_Path" / "Solo";
  for (const char* link : {"manual.txt", "gone.txt", "gauges", "outside"})
    EXPECT_TRUE(fs::is_symlink(backup / link)) << link;
  const Tree outside = {{"dir/", ""}, {"dir/x", "x"}, {"manual.txt", "the manual"}};
  EXPECT_EQ(test::Snapshot(Host("C:\\FS\\Outside")), outside);
  EXPECT_EQ(Restore("Solo"), RestoreOutcome::kCompleted) << LastMessage();
  EXPECT_EQ(Simulator(), before);
  EXPECT_EQ(test::Snapshot(Host("C:\\FS\\Outside")), outside);
  EXPECT_EQ(Backup(), Tree{});
}

// A folder swapped for a link after the restore looked at it, right before a file goes into it,
// is not written through either: the move holds the folder open.
TEST_F(RestoreTest, AFolderSwappedForALinkDuringTheRestoreIsNotWrittenThrough) {
  ASSERT_EQ(Remove("C172 Two", {kYes, kNo}), RemovalOutcome::kCompleted);
  const fs::path folder = Host("C:\\FS\\Aircraft\\C172\\texture.2");
  const fs::path elsewhere = Host("C:\\FS\\Elsewhere");
  fs::create_directories(elsewhere);
  actions.before = [&](const std::string& operation) {
    if (operation != "move-back" || fs::is_symlink(folder) ||
        !actions.placesWritten.back().starts_with("C:\\FS\\Aircraft\\C172\\texture.2\\"))
      return;
    fs::rename(folder, Host("C:\\FS\\Aircraft\\C172\\texture.2 aside"));
    fs::create_directory_symlink(elsewhere, folder);
  };
  EXPECT_EQ(Restore("C172"), RestoreOutcome::kIncomplete);
  EXPECT_EQ(test::Snapshot(elsewhere), Tree{});
  EXPECT_EQ(test::ReadFile(prefix.work() / "Temp_Path" / "C172" / "texture.2" / "two.bmp"), "2");
}

// A restore killed at any point (a crash, a power cut) is finished by the next one: the
// simulator ends as one uninterrupted restore leaves it, the section stands once, and what the
// killed one left in the backup folder is found by the title it restores, or is an empty folder
// that restore clears.
TEST_F(RestoreTest, ARestoreKilledAtAnyPointIsFinishedByTheNextOne) {
  const Tree before = Simulator();
  struct Case {
    const char* title;
    bool editedSince;  // a section added to aircraft.cfg after the removal
  };
  const Case cases[] = {{"C172 Two", true}, {"C172 Two", false}, {"Solo", false}, {"Deep", false}};
  for (const Case& c : cases) {
    const fs::path cfg = Host("C:\\FS\\Aircraft\\C172\\aircraft.cfg");
    Tree expected = before;
    if (c.editedSince)
      expected["Aircraft/C172/aircraft.cfg"] = kC172Cfg + "[fltsim.3]\r\ntitle=Added Since\r\n";
    bool finished = false;
    for (int killAt = 1; !finished && killAt < 200; ++killAt) {
      const std::string trace = std::string(c.title) + " killed at " + std::to_string(killAt);
      ASSERT_EQ(Remove(c.title, {kYes, kYes}), RemovalOutcome::kCompleted) << trace;
      if (c.editedSince)
        test::WriteFile(cfg, test::ReadFile(cfg) + "[fltsim.2]\r\ntitle=Added Since\r\n");
      const std::vector<BackupFolder> made = FindBackups(folders.backupFolder, actions);
      ASSERT_EQ(made.size(), 1u) << trace;
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        int operations = 0;
        actions.before = [&](const std::string&) {
          if (++operations == killAt) raise(SIGKILL);
        };
        Restore(made.front().name);
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      finished = WIFEXITED(status);
      for (const BackupFolder& left : FindBackups(folders.backupFolder, actions)) {
        const Tree held = test::Snapshot(prefix.work() / "Temp_Path" / left.name);
        if (!held.empty()) {
          ASSERT_TRUE(left.record) << trace << ": " << left.name;
          EXPECT_EQ(left.record->header.title, c.title) << trace;
        }
        EXPECT_EQ(Restore(left.name), RestoreOutcome::kCompleted) << trace << ": " << LastMessage();
      }
      EXPECT_EQ(Simulator(), expected) << trace;
      EXPECT_EQ(Backup(), Tree{}) << trace;
      test::WriteFile(cfg, kC172Cfg);
    }
    EXPECT_TRUE(finished) << c.title;
  }
}
#endif  // _WIN32

}  // namespace
}  // namespace qm

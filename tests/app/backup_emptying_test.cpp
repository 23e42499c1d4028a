/*
 * Tests emptying the backup folder and deleting single backups, run on real files in a Wine
 * prefix. A WindowRecorder records each window call as a text event and answers questions from its
 * answers list. A message is recorded as "ShowMessage <style>: <text>", where 4 is Yes/No, 48 an
 * exclamation and 64 information. With no Yes queued and none passed in, the calls come out
 * declined. The last test holds the folder open while a question waits and checks that other
 * callers are refused meanwhile.
 */
#include "app/backup_emptying.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "app/commands.h"
#include "app/restore_command.h"
#include "app/settings.h"
#include "support/tmpfs_mount.h"
#include "support/tree_snapshot.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

// The program sees this path inside the prefix; the tests reach the same folder on the host as
// prefix.work() / "Temp_Path".
constexpr const char* kBackupFolder = "C:\\work\\Temp_Path";

TEST(EmptyBackupFolder, EmptiesTheFolderAndSaysSo) {
  test::WinePrefix prefix;
  const fs::path backup = prefix.work() / "Temp_Path";
  test::WriteFile(backup / "cessna" / "aircraft.cfg", "x");
  test::WriteFile(backup / "cessna" / "Gauges" / "a.gau", "g");
  test::WriteFile(backup / "vendor" / "c172" / "texture" / "t.bmp", "t");
  // The question names the backups; the second time the folder is empty already, and there
  // is nothing to ask about.
  const std::vector<std::string> emptying = {"Progress.Show", "Status Cleanning Temp",
                                             "Status.Refresh", "Progress.Unload",
                                             "ShowMessage 64: The Temporaly Folder is now empty"};
  for (int run = 0; run < 2; ++run) {
    test::WindowRecorder windows;
    windows.answers = {MessageAnswer::kYes};
    EXPECT_EQ(EmptyBackupFolder(kBackupFolder, windows), EmptyingOutcome::kDeleted);
    EXPECT_EQ(test::Snapshot(backup), test::Tree{});
    // Emptying removes the folder's contents but keeps the folder itself, so a second run finds it
    // empty and asks nothing.
    EXPECT_TRUE(fs::is_directory(backup));
    std::vector<std::string> expected = emptying;
    if (run == 0) {
      expected.insert(expected.begin(),
                      "ShowMessage 4: Delete the 1 backup and the 1 entry that is not a backup "
                      "in the Temporaly Folder? The backup is the only copy of what was removed, "
                      "and cannot be restored afterwards.\n\ncessna (no record)\n"
                      "vendor (not a backup)");
    }
    EXPECT_EQ(windows.events, expected);
  }
  // Once the folder itself is gone there is nothing to empty: the result is still kDeleted, and
  // the folder is not made again.
  fs::remove(backup);
  test::WindowRecorder windows;
  EXPECT_EQ(EmptyBackupFolder(kBackupFolder, windows), EmptyingOutcome::kDeleted);
  EXPECT_FALSE(fs::exists(backup));
}

// No, or no one to ask: nothing is deleted. One backup can go on its own.
TEST(EmptyBackupFolder, AsksFirstAndDeletesOneBackupAlone) {
  test::WinePrefix prefix;
  const fs::path backup = prefix.work() / "Temp_Path";
  test::WriteFile(backup / "Cessna" / "Gauges" / "a.gau", "g");
  test::WriteFile(backup / "Cessna (2)" / "Gauges" / "b.gau", "b");
  test::WriteFile(backup / "Vendor" / "C172" / "Gauges" / "c.gau", "c");
  const test::Tree before = test::Snapshot(backup);
  test::WindowRecorder windows;
  // With no answer queued the question gets no Yes, so the tree is untouched and a second,
  // information message says so.
  EXPECT_EQ(EmptyBackupFolder(kBackupFolder, windows), EmptyingOutcome::kDeclined);
  EXPECT_EQ(test::Snapshot(backup), before);
  ASSERT_EQ(windows.events.size(), 2u);
  EXPECT_TRUE(windows.events[0].starts_with("ShowMessage 4: Delete the 3 backups"))
      << windows.events[0];
  EXPECT_EQ(windows.events[1], "ShowMessage 64: Nothing was deleted.");

  // The name matches "Cessna (2)" regardless of case. Without an answer passed in, the call asks
  // the recorder, which has no Yes left, so it is declined.
  EXPECT_EQ(DeleteBackup(kBackupFolder, "cessna (2)", windows), EmptyingOutcome::kDeclined);
  EXPECT_EQ(test::Snapshot(backup), before);
  EXPECT_EQ(DeleteBackup(kBackupFolder, "cessna (2)", windows, Answer::kYes),
            EmptyingOutcome::kDeleted);
  // A backslash name reaches a nested backup. The expected tree shows that deleting Vendor\C172
  // also takes away Vendor, since it is left empty, while Cessna stays whole.
  EXPECT_EQ(DeleteBackup(kBackupFolder, "Vendor\\C172", windows, Answer::kYes),
            EmptyingOutcome::kDeleted);
  EXPECT_EQ(test::Snapshot(backup),
            (test::Tree{{"Cessna/", ""}, {"Cessna/Gauges/", ""}, {"Cessna/Gauges/a.gau", "g"}}));
  // A name with no backup behind it is refused before any question, with an exclamation message
  // that quotes the name.
  EXPECT_EQ(DeleteBackup(kBackupFolder, "Nothing", windows, Answer::kYes),
            EmptyingOutcome::kRefused);
  EXPECT_EQ(windows.events.back(),
            "ShowMessage 48: There is no backup \"Nothing\" in the Temporaly Folder.");
}

// A backup whose deletion began (Empty Folder notes it in the record first) and was cut short
// lists as partly deleted, never as complete.
TEST(EmptyBackupFolder, ABackupWhoseDeletionWasCutShortListsAsPartlyDeleted) {
  test::WinePrefix prefix;
  const fs::path backup = prefix.work() / "Temp_Path";
  const std::string record =
      "Quillmoor removal record\r\n\r\ntitle: Cessna\r\nstarted: 2026-12-13 10:00:00 +0000\r\n"
      "end: completed at 2026-12-13 10:00:01 +0000\r\n";
  test::WriteFile(backup / "C172" / "quillmoor-removal.txt", record);
  test::WriteFile(backup / "C172" / "Gauges" / "a.gau", "g");
  // The record alone, with its end line, makes the folder a complete backup; the assertion checks
  // this before the record is changed.
  ASSERT_EQ(ListBackups(kBackupFolder).at(0).state, BackupFolderState::kComplete);
  // Adding a "deleting:" line after the end line is enough to turn the state to partly deleted.
  test::WriteFile(
      backup / "C172" / "quillmoor-removal.txt",
      record + "deleting: this backup folder, by hand, at 2026-12-13 11:00:00 +0000\r\n");
  const Backup left = ListBackups(kBackupFolder).at(0);
  EXPECT_EQ(left.state, BackupFolderState::kPartlyDeleted);
  EXPECT_STREQ(BackupStateText(left.state), "partly deleted");
}

TEST(EmptyBackupFolder, SaysWhatCouldNotBeDeleted) {
  test::WinePrefix prefix;
  const fs::path backup = prefix.work() / "Temp_Path";
  test::WriteFile(backup / "a" / "one.txt", "1");
  test::WriteFile(backup / "b" / ".hidden" / "two.txt", "2");  // keeps b from being removed
  test::WriteFile(backup / "c" / "three.txt", "3");
  test::WindowRecorder windows;
  windows.answers = {MessageAnswer::kYes};
  // Only a goes. c stays as well, although nothing in it holds a hidden entry.
  EXPECT_EQ(EmptyBackupFolder(kBackupFolder, windows), EmptyingOutcome::kIncomplete);
  EXPECT_FALSE(fs::exists(backup / "a"));
  EXPECT_TRUE(fs::exists(backup / "b" / ".hidden" / "two.txt"));
  EXPECT_TRUE(fs::exists(backup / "c" / "three.txt"));
  // Six events: the question, the four progress events the first test lists, and the closing
  // exclamation message.
  ASSERT_EQ(windows.events.size(), 6u);
  EXPECT_TRUE(
      windows.events[5].starts_with("ShowMessage 48: The Temporaly Folder could not be emptied"))
      << windows.events[5];
  // The closing message quotes, as a Windows path, the entry that could not be removed.
  EXPECT_NE(windows.events[5].find("\"C:\\work\\Temp_Path\\b\""), std::string::npos)
      << windows.events[5];
}

// A user's notes and an old copy of a file are not backups: the question names them so, and
// nothing goes without a Yes, backups or not.
TEST(EmptyBackupFolder, AsksBeforeDeletingWhatIsNotABackup) {
  test::WinePrefix prefix;
  const fs::path backup = prefix.work() / "Temp_Path";
  test::WriteFile(backup / "notes.txt", "Removed the Cessna on Monday.\r\nPut it back?\r\n\r\n");
  test::WriteFile(backup / "aircraft.cfg.bak", "[fltsim.0]\ntitle=Old\n\tsim=old\n");
  const test::Tree before = test::Snapshot(backup);
  test::WindowRecorder windows;
  EXPECT_EQ(EmptyBackupFolder(kBackupFolder, windows), EmptyingOutcome::kDeclined);
  EXPECT_EQ(test::Snapshot(backup), before);
  // Loose files are counted as entries that are not backups. With no backup among them, the
  // question leaves out the warning about backups being the only copy.
  EXPECT_EQ(windows.events,
            (std::vector<std::string>{
                "ShowMessage 4: Delete the 2 entries that are not backups in the Temporaly "
                "Folder?\n\naircraft.cfg.bak (not a backup)\nnotes.txt (not a backup)",
                "ShowMessage 64: Nothing was deleted."}));
  windows.answers = {MessageAnswer::kYes};
  // A Yes deletes entries that are not backups as readily as backups.
  EXPECT_EQ(EmptyBackupFolder(kBackupFolder, windows), EmptyingOutcome::kDeleted);
  EXPECT_EQ(test::Snapshot(backup), test::Tree{});
}

// Answers a question only after `whileAsked` has run: what another Quillmoor, or another
// program, does while the user reads it.
class SlowToAnswer : public test::WindowRecorder {
 public:
  std::function<void()> whileAsked;
  // std::exchange empties whileAsked before calling it, so the hook runs only once, at the first
  // Yes/No question. The recorder then records the question and answers it as usual.
  MessageAnswer ShowMessage(const std::string& text, MessageStyle style) override {
    if (style == MessageStyle::kYesNo && whileAsked) std::exchange(whileAsked, nullptr)();
    return WindowRecorder::ShowMessage(text, style);
  }
};

// From the listing to the end, the emptying holds the backup folder: another Quillmoor's
// removal, restore, emptying or deletion of one backup changes nothing and says why; what is
// put there meanwhile all the same (by hand) stays, and the end says so.
TEST(EmptyBackupFolder, HoldsTheFolderAndDeletesOnlyWhatItsQuestionNamed) {
  test::WinePrefix prefix;
  // A simulator folder with one variation, Y, gives a removal something real to try while the
  // emptying holds the backup folder.
  test::Plant(prefix.Host("C:\\FS"), {{"fs2002.exe", "MZ"},
                                      {"Aircraft/Y/aircraft.cfg", "[fltsim.0]\r\ntitle=Y\r\n"},
                                      {"Aircraft/Y/Y.air", "y"}});
  Settings settings;
  settings.fsPath = "C:\\FS";
  DeriveSimFolders(settings);
  settings.backupFolder = kBackupFolder;
  const fs::path backup = prefix.work() / "Temp_Path";
  test::WriteFile(backup / "C172" / "Gauges" / "a.gau", "g");
  const test::Tree simulator = test::Snapshot(prefix.Host("C:\\FS"));

  SlowToAnswer windows;
  windows.answers = {MessageAnswer::kYes};
  test::WindowRecorder other;
  windows.whileAsked = [&] {
    Catalogue catalogue;
    LoadAircraftList(settings, catalogue, other);
    RemovalOptions removal;
    removal.confirm = Answer::kYes;
    removal.reloadAfterwards = false;
    // The removal runs with its own Yes and no reload, but stops because the backup folder is
    // held.
    EXPECT_EQ(RemoveVariations(settings, catalogue, {0}, other, removal), RemovalOutcome::kStopped);
    EXPECT_EQ(RestoreBackup(kBackupFolder, "C172", other, {Answer::kYes}),
              RestoreOutcome::kRefused);
    EXPECT_EQ(EmptyBackupFolder(kBackupFolder, other, Answer::kYes), EmptyingOutcome::kRefused);
    EXPECT_EQ(DeleteBackup(kBackupFolder, "C172", other, Answer::kYes), EmptyingOutcome::kRefused);
    const std::string busy =
        "ShowMessage 48: Another Quillmoor is changing the Temporaly Folder "
        "\"C:\\work\\Temp_Path\" at this moment. Nothing was ";
    // Removal, restore, emptying and single deletion each get the same busy message, four in all,
    // each ending with what was not done.
    EXPECT_EQ(std::count_if(other.events.begin(), other.events.end(),
                            [&](const std::string& e) { return e.starts_with(busy); }),
              4)
        << ::testing::PrintToString(other.events);
    // This file is written straight to disk, outside any held folder, so nothing refuses it.
    test::WriteFile(backup / "Piper" / "Gauges" / "p.gau", "p");  // by hand, all the same
  };
  EXPECT_EQ(EmptyBackupFolder(kBackupFolder, windows), EmptyingOutcome::kDeleted);
  // The stopped removal left the simulator folder exactly as it was planted.
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\FS")), simulator);
  // C172 was named in the question and went; Piper, added after the question, stays.
  EXPECT_EQ(test::Snapshot(backup),
            (test::Tree{{"Piper/", ""}, {"Piper/Gauges/", ""}, {"Piper/Gauges/p.gau", "p"}}));
  EXPECT_EQ(windows.events.back(),
            "ShowMessage 64: Everything the question named is deleted. What was put into the "
            "Temporaly Folder since it was asked is still there.");
}

#ifndef _WIN32
// Linux only: Wine cannot make symbolic links.
// A Temp_Path that is a link is not followed; a volume mounted inside it is not entered.
TEST(EmptyBackupFolder, NeverDeletesBehindALinkOrInAnotherVolume) {
  test::WinePrefix prefix;
  const fs::path elsewhere = prefix.driveC() / "Elsewhere";
  test::WriteFile(elsewhere / "precious.txt", "p");
  // Temp_Path is made a directory link to Elsewhere. Emptying refuses it with a single information
  // message and leaves precious.txt unread and unchanged.
  fs::create_directory_symlink(elsewhere, prefix.work() / "Temp_Path");
  test::WindowRecorder windows;
  windows.answers = {MessageAnswer::kYes};
  EXPECT_EQ(EmptyBackupFolder(kBackupFolder, windows), EmptyingOutcome::kRefused);
  EXPECT_EQ(test::ReadFile(elsewhere / "precious.txt"), "p");
  ASSERT_EQ(windows.events.size(), 1u);
  EXPECT_TRUE(windows.events[0].starts_with("ShowMessage 64: The Temporaly Folder"))
      << windows.events[0];

  fs::remove(prefix.work() / "Temp_Path");
  test::WriteFile(prefix.work() / "Temp_Path" / "a" / "old.txt", "o");
  // A 1 MiB tmpfs (1 << 20 bytes) mounted at b puts a second volume inside the folder; when no
  // mount can be made here, the rest of the test is skipped.
  test::TmpfsMount mounted(prefix.work() / "Temp_Path" / "b", 1 << 20);
  if (!mounted.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  test::WriteFile(prefix.work() / "Temp_Path" / "b" / "other-volume.txt", "v");
  test::WindowRecorder again;
  again.answers = {MessageAnswer::kYes};
  // a, on the folder's own volume, is deleted. The file on the mounted volume stays, so the result
  // is incomplete, and the last message says another volume is mounted there.
  EXPECT_EQ(EmptyBackupFolder(kBackupFolder, again), EmptyingOutcome::kIncomplete);
  EXPECT_FALSE(fs::exists(prefix.work() / "Temp_Path" / "a"));
  EXPECT_EQ(test::ReadFile(prefix.work() / "Temp_Path" / "b" / "other-volume.txt"), "v");
  EXPECT_NE(again.events.back().find("another volume is mounted there"), std::string::npos)
      << again.events.back();
}
#endif  // _WIN32

}  // namespace
}  // namespace qm

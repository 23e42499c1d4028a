#include "platform/safe_writes.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs_error.h"
#include "support/tmpfs_mount.h"
#include "support/tree_snapshot.h"
#include "support/wine_prefix.h"

namespace qm::platform {
namespace {
namespace fs = std::filesystem;
using test::ReadFile;
using test::Tree;
using test::WriteFile;

class SafeWritesTest : public ::testing::Test {
 protected:
  test::WinePrefix prefix;
};

#ifndef _WIN32
// POSIX modes, and hard links as Linux makes them (on Windows they share their attributes).
TEST_F(SafeWritesTest, ReplacingKeepsTheFilesModeAndOtherNamesOfTheOldContent) {
  const fs::path cfg = prefix.Host("C:\\A\\aircraft.cfg");
  WriteFile(cfg, "old content");
  fs::permissions(cfg, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_hard_link(cfg, prefix.Host("C:\\A\\linked.cfg"));
  ReplaceFileContent("C:\\a\\AIRCRAFT.CFG", "new");
  EXPECT_EQ(ReadFile(cfg), "new");
  EXPECT_EQ(fs::status(cfg).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(ReadFile(prefix.Host("C:\\A\\linked.cfg")), "old content");  // never cut short
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\A")),
            (Tree{{"aircraft.cfg", "new"}, {"linked.cfg", "old content"}}));  // no temporary
}
#endif

// A folder's lock is one whatever the spelling of its path, and lasts while a file in it is
// replaced by a new one, as aircraft.cfg is; another taker (here a second open of the folder,
// as another process makes) gets nothing until it is let go.
TEST_F(SafeWritesTest, AFolderLockLastsWhileItsFilesAreReplaced) {
  WriteFile(prefix.Host("C:\\FS\\Aircraft\\C172\\aircraft.cfg"), "[fltsim.0]\r\ntitle=C\r\n");
  {
    const auto held = FileLock::TryTake("C:\\FS\\Aircraft\\C172");
    ASSERT_NE(held, nullptr);
    ReplaceFileContent("C:\\FS\\Aircraft\\C172\\aircraft.cfg", "[fltsim.0]\r\ntitle=D\r\n");
    for (const char* spelling :
         {"C:\\FS\\Aircraft\\C172", "c:\\fs\\aircraft\\c172", "C:\\FS\\Aircraft\\\\C172\\"})
      EXPECT_EQ(FileLock::TryTake(spelling), nullptr) << spelling;
    EXPECT_NE(FileLock::TryTake("C:\\FS\\Aircraft"), nullptr);  // the folder above is free
  }
  EXPECT_NE(FileLock::TryTake("C:\\FS\\Aircraft\\C172"), nullptr);
  EXPECT_THROW(FileLock::TryTake("C:\\FS\\Aircraft\\Gone"), FsError);
}

TEST_F(SafeWritesTest, ReplacingKeepsTheNameAsSpelledOnDiskAndLeavesNoTemporary) {
  WriteFile(prefix.Host("C:\\A\\Aircraft.cfg"), "old content");
  ReplaceFileContent("C:\\a\\AIRCRAFT.CFG", "new");
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\A")), (Tree{{"Aircraft.cfg", "new"}}));
}

TEST_F(SafeWritesTest, AFileThatCannotBeReplacedStaysAsItWas) {
  const fs::path cfg = prefix.Host("C:\\A\\aircraft.cfg");
  WriteFile(cfg, "old");
  fs::permissions(cfg, fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_THROW(ReplaceFileContent("C:\\A\\aircraft.cfg", "new"), FsError);
  EXPECT_THROW(ReplaceFileContent("C:\\A\\missing.cfg", "new"), FsError);
  EXPECT_THROW(ReplaceFileContent("C:\\A", "new"), FsError);
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\A")), (Tree{{"aircraft.cfg", "old"}}));
}

#ifndef _WIN32
// Killed at any moment while the file is replaced, the file holds the old or the new text.
// (Linux only: the child is a fork of the test, which Windows cannot make.)
TEST_F(SafeWritesTest, AKillDuringReplacementLeavesTheOldOrTheNewText) {
  const fs::path cfg = prefix.Host("C:\\A\\aircraft.cfg");
  const std::string oldText(4 << 20, 'o');
  const std::string newText(6 << 20, 'n');
  std::mt19937 random(7);
  for (int attempt = 0; attempt < 12; ++attempt) {
    WriteFile(cfg, oldText);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        ReplaceFileContent("C:\\A\\aircraft.cfg", newText);
        ReplaceFileContent("C:\\A\\aircraft.cfg", oldText);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string text = ReadFile(cfg);
    EXPECT_TRUE(text == oldText || text == newText) << "attempt " << attempt << ": " << text.size();
  }
}
#endif

// A full disk: the old file stays whole, and no part of the new one is left.
TEST_F(SafeWritesTest, AFullDiskKeepsTheOldFile) {
  test::TmpfsMount volume(prefix.Host("C:\\Vol"), 1 << 20);
  if (!volume.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  WriteFile(prefix.Host("C:\\Vol\\aircraft.cfg"), std::string(300000, 'o'));
  volume.FillUpTo(100000);
  EXPECT_THROW(ReplaceFileContent("C:\\Vol\\aircraft.cfg", std::string(400000, 'n')), FsError);
  EXPECT_EQ(ReadFile(prefix.Host("C:\\Vol\\aircraft.cfg")), std::string(300000, 'o'));
  for (const auto& entry : fs::directory_iterator(prefix.Host("C:\\Vol")))
    EXPECT_TRUE(entry.path().filename() == "aircraft.cfg" || entry.path().filename() == ".filler")
        << entry.path();
}

#ifndef _WIN32
// Names that differ only in letter case are two files: each gets its own backup, and no
// backup ever replaces another. (Linux only: on Windows such names are one file.)
TEST_F(SafeWritesTest, NamesThatDifferOnlyInCaseAreTwoFiles) {
  WriteFile(prefix.Host("C:\\T\\A.BMP"), "upper");
  WriteFile(prefix.Host("C:\\T\\a.bmp"), "lower");
  fs::create_directories(prefix.Host("C:\\B"));
  EXPECT_EQ(MoveFileExclusively("C:\\T\\A.BMP", "C:\\b\\A.BMP"), MoveKind::kRenamed);
  EXPECT_EQ(MoveFileExclusively("C:\\T\\a.bmp", "C:\\B\\a.bmp"), MoveKind::kRenamed);
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\B")), (Tree{{"A.BMP", "upper"}, {"a.bmp", "lower"}}));
}
#endif

TEST_F(SafeWritesTest, MovesAndCopiesNeverReplace) {
  WriteFile(prefix.Host("C:\\T\\A.BMP"), "again");
  WriteFile(prefix.Host("C:\\B\\A.BMP"), "upper");
  EXPECT_EQ(MoveFileExclusively("C:\\T\\A.BMP", "C:\\b\\moved.bmp"), MoveKind::kRenamed);
  EXPECT_EQ(MoveFileExclusively("C:\\B\\moved.bmp", "C:\\T\\A.BMP"), MoveKind::kRenamed);
  EXPECT_THROW(MoveFileExclusively("C:\\T\\A.BMP", "C:\\B\\A.BMP"), FsError);
  EXPECT_THROW(CopyFileExclusively("C:\\T\\A.BMP", "C:\\B\\A.BMP"), FsError);
  EXPECT_THROW(MoveFileExclusively("C:\\T\\A.BMP", "C:\\B\\missing\\A.BMP"), FsError);
  EXPECT_EQ(ReadFile(prefix.Host("C:\\T\\A.BMP")), "again");
  EXPECT_EQ(ReadFile(prefix.Host("C:\\B\\A.BMP")), "upper");
  CopyFileExclusively("C:\\T\\A.BMP", "C:\\B\\copy.bmp");
  EXPECT_EQ(ReadFile(prefix.Host("C:\\B\\copy.bmp")), "again");
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\B")),
            (Tree{{"A.BMP", "upper"}, {"copy.bmp", "again"}}));
}

TEST_F(SafeWritesTest, AReadOnlyFileMovesLikeAnyOther) {
  WriteFile(prefix.Host("C:\\T\\locked.bmp"), "l");
  fs::permissions(prefix.Host("C:\\T\\locked.bmp"), fs::perms::owner_write,
                  fs::perm_options::remove);
  fs::create_directories(prefix.Host("C:\\B"));
  MoveFileExclusively("C:\\T\\locked.bmp", "C:\\B\\locked.bmp");
  EXPECT_EQ(ReadFile(prefix.Host("C:\\B\\locked.bmp")), "l");
  EXPECT_TRUE(fs::is_empty(prefix.Host("C:\\T")));
}

#ifndef _WIN32
// Linux only: Wine cannot make symbolic links.
TEST_F(SafeWritesTest, ALinkMovesAsALink) {
  WriteFile(prefix.Host("C:\\Elsewhere\\target.bmp"), "t");
  fs::create_directories(prefix.Host("C:\\T"));
  fs::create_symlink(prefix.Host("C:\\Elsewhere\\target.bmp"), prefix.Host("C:\\T\\link.bmp"));
  fs::create_directories(prefix.Host("C:\\B"));
  MoveFileExclusively("C:\\T\\link.bmp", "C:\\B\\link.bmp");
  EXPECT_TRUE(fs::is_symlink(prefix.Host("C:\\B\\link.bmp")));
  EXPECT_EQ(ReadFile(prefix.Host("C:\\Elsewhere\\target.bmp")), "t");
  EXPECT_TRUE(fs::is_empty(prefix.Host("C:\\T")));
}
#endif

// Across volumes a move is a flushed copy and a delete: the file arrives whole with its
// mode, or stays where it was with nothing left at the destination.
TEST_F(SafeWritesTest, AcrossVolumesAMoveCopiesWholeOrNotAtAll) {
  test::TmpfsMount volume(prefix.Host("C:\\Vol"), 1 << 20);
  if (!volume.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  WriteFile(prefix.Host("C:\\T\\locked.bmp"), "read-only");
  fs::permissions(prefix.Host("C:\\T\\locked.bmp"), fs::perms::owner_write,
                  fs::perm_options::remove);
  fs::create_symlink("target.bmp", prefix.Host("C:\\T\\link.bmp"));
  EXPECT_EQ(MoveFileExclusively("C:\\T\\locked.bmp", "C:\\Vol\\locked.bmp"), MoveKind::kCopied);
  EXPECT_EQ(MoveFileExclusively("C:\\T\\link.bmp", "C:\\Vol\\link.bmp"), MoveKind::kCopied);
  EXPECT_TRUE(fs::is_empty(prefix.Host("C:\\T")));
  EXPECT_EQ(ReadFile(prefix.Host("C:\\Vol\\locked.bmp")), "read-only");
  EXPECT_EQ(fs::status(prefix.Host("C:\\Vol\\locked.bmp")).permissions() & fs::perms::owner_write,
            fs::perms::none);
  EXPECT_EQ(fs::read_symlink(prefix.Host("C:\\Vol\\link.bmp")), "target.bmp");

  WriteFile(prefix.Host("C:\\T\\big.bmp"), std::string(600000, 'b'));
  volume.FillUpTo(200000);
  EXPECT_THROW(MoveFileExclusively("C:\\T\\big.bmp", "C:\\Vol\\big.bmp"), FsError);
  EXPECT_EQ(ReadFile(prefix.Host("C:\\T\\big.bmp")), std::string(600000, 'b'));
  for (const auto& entry : fs::directory_iterator(prefix.Host("C:\\Vol"))) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "locked.bmp" || name == "link.bmp" || name == ".filler") << name;
  }
}

#ifndef _WIN32
// A backup folder held only in memory is gone after a restart: on a tmpfs or a ramfs, through a
// link into one, or yet to be made in one. (Linux only: Windows has no tmpfs to mount.)
TEST_F(SafeWritesTest, AFolderHeldOnlyInMemoryIsVolatile) {
  test::TmpfsMount tmpfs(prefix.Host("C:\\Tmpfs"), 1 << 20);
  test::TmpfsMount ramfs(prefix.Host("C:\\Ramfs"), 0, test::TmpfsMount::Kind::kRamfs);
  if (!tmpfs.mounted() || !ramfs.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  fs::create_directories(prefix.Host("C:\\Tmpfs\\Temp_Path"));
  fs::create_directory_symlink(prefix.Host("C:\\Tmpfs"), prefix.Host("C:\\Linked"));
  for (const char* folder :
       {"C:\\Tmpfs", "C:\\tmpfs\\TEMP_PATH", "C:\\Tmpfs\\Temp_Path\\Not\\made yet", "C:\\Ramfs",
        "C:\\Linked\\Temp_Path"})
    EXPECT_TRUE(IsOnVolatileFileSystem(folder)) << folder;
}
#endif

#ifndef _WIN32
// A file system that tells no size (a ramfs, a tmpfs without a limit; some in user space) has
// no room to tell, not none: the copies' own failures say when it is full.
TEST_F(SafeWritesTest, AVolumeThatTellsNoSizeTellsNoRoom) {
  test::TmpfsMount sized(prefix.Host("C:\\Sized"), 1 << 20);
  test::TmpfsMount unlimited(prefix.Host("C:\\Unlimited"), 0);
  test::TmpfsMount ramfs(prefix.Host("C:\\Ramfs"), 0, test::TmpfsMount::Kind::kRamfs);
  if (!sized.mounted() || !unlimited.mounted() || !ramfs.mounted())
    GTEST_SKIP() << "no tmpfs can be mounted here";
  const auto room = RoomOf("C:\\Sized\\Temp_Path");
  ASSERT_TRUE(room);
  EXPECT_GT(room->free, 0u);
  EXPECT_LE(room->free, 1u << 20);
  for (const char* folder : {"C:\\Unlimited", "C:\\Ramfs", "C:\\Ramfs\\Temp_Path\\Not made yet"})
    EXPECT_FALSE(RoomOf(folder)) << folder;
}

// Written over a file's own bytes, text needs no room: on a full disk it goes where an append
// cannot, and never past the file's end.
TEST_F(SafeWritesTest, WritingOverAFilesOwnBytesNeedsNoRoom) {
  test::TmpfsMount volume(prefix.Host("C:\\Full"), 64 << 10);
  if (!volume.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  std::string record(4096, ' ');  // one whole page: a byte more needs another
  record.replace(0, 10, "record\r\n\r\n");
  WriteFile(prefix.Host("C:\\Full\\record.txt"), record);
  volume.FillUpTo(0);
  EXPECT_THROW(AppendToFile("C:\\Full\\record.txt", "end: completed\r\n", true), FsError);
  ASSERT_EQ(ReadFile(prefix.Host("C:\\Full\\record.txt")), record);
  WriteOverFile("C:\\Full\\record.txt", 10, "end: completed");
  record.replace(10, 14, "end: completed");
  EXPECT_EQ(ReadFile(prefix.Host("C:\\Full\\record.txt")), record);
  EXPECT_THROW(WriteOverFile("C:\\Full\\record.txt", 4090, "end: completed"), FsError);
  EXPECT_THROW(WriteOverFile("C:\\Full\\record.txt", 5000, "x"), FsError);
  EXPECT_EQ(ReadFile(prefix.Host("C:\\Full\\record.txt")), record);
}

// One file system seen through two mounts (a bind mount) has one device number, yet no rename
// crosses from one mount to the other: the files are copied, as to another volume.
TEST_F(SafeWritesTest, AFolderMoverCopiesAcrossTwoMountsOfOneFileSystem) {
  WriteFile(prefix.Host("C:\\Real\\a.bmp"), "a");
  fs::create_directories(prefix.Host("C:\\Bound"));
  fs::create_directories(prefix.Host("C:\\B"));
  if (geteuid() != 0 || mount(prefix.Host("C:\\Real").c_str(), prefix.Host("C:\\Bound").c_str(),
                              nullptr, MS_BIND, nullptr) != 0)
    GTEST_SKIP() << "no folder can be mounted here";
  try {
    EXPECT_EQ(FolderMover("C:\\Bound", "C:\\B").Move("a.bmp", "a.bmp"), 1u);
  } catch (const FsError& error) {
    ADD_FAILURE() << error.what();
  }
  umount2(prefix.Host("C:\\Bound").c_str(), MNT_DETACH);
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\Real")), Tree{});
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\B")), (Tree{{"a.bmp", "a"}}));
}
#endif

// The source tree lies on a disk that keeps what it holds.
TEST_F(SafeWritesTest, AFolderOnADiskIsNotVolatile) {
  std::string sourceTree = "Z:" QUILLMOOR_SOURCE_DIR;
  std::replace(sourceTree.begin(), sourceTree.end(), '/', '\\');
  EXPECT_FALSE(IsOnVolatileFileSystem(sourceTree));
  EXPECT_FALSE(IsOnVolatileFileSystem(sourceTree + "\\Not\\made yet"));
}

// Bytes that differ from place to place, so that a piece copied twice or left out shows.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919 + i / 4099) % 251);
  return bytes;
}

TEST_F(SafeWritesTest, AMoveToAnotherVolumeCopiesEveryByteThenDeletesTheOriginal) {
  test::TmpfsMount other(prefix.Host("C:\\Other"), 16 << 20);
  if (!other.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  // Empty, small, and larger than the copy's buffer by a few bytes; one read-only.
  const Tree files = {{"empty.txt", ""},
                      {"small.bmp", Pattern(1000)},
                      {"large.bmp", Pattern((std::size_t{3} << 20) + 5)},
                      {"locked.air", Pattern(4096)}};
  for (const auto& [name, bytes] : files) WriteFile(prefix.Host("C:\\FS\\" + name), bytes);
  fs::permissions(prefix.Host("C:\\FS\\locked.air"), fs::perms::owner_write,
                  fs::perm_options::remove);
  for (const auto& [name, bytes] : files)
    EXPECT_EQ(MoveFileExclusively("C:\\FS\\" + name, "C:\\Other\\" + name), MoveKind::kCopied);
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\Other")), files);  // and no temporary file
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\FS")), Tree{});
}

// A folder mover holds both folders open: files go by their exact names, never replacing one,
// on one volume by rename and across volumes by a flushed copy.
TEST_F(SafeWritesTest, AFolderMoverMovesByExactNameWithinAndAcrossVolumes) {
  WriteFile(prefix.Host("C:\\T\\A.BMP"), "upper");
  WriteFile(prefix.Host("C:\\T\\b.bmp"), "lower");
  WriteFile(prefix.Host("C:\\B\\taken.bmp"), "earlier");
  WriteFile(prefix.Host("C:\\T\\taken.bmp"), "new");
  FolderMover mover("C:\\t", "C:\\B");
  EXPECT_TRUE(mover.Holds("A.BMP"));
  EXPECT_FALSE(mover.Holds("a.bmp"));  // exactly that name
  EXPECT_FALSE(mover.Holds("missing.bmp"));
  EXPECT_EQ(mover.Move("A.BMP", "A.BMP"), 5u);
  EXPECT_EQ(mover.Move("b.bmp", "b.bmp"), 5u);
  EXPECT_THROW(mover.Move("taken.bmp", "taken.bmp"), FsError);
  EXPECT_THROW(mover.Move("missing.bmp", "missing.bmp"), FsError);
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\T")), (Tree{{"taken.bmp", "new"}}));
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\B")),
            (Tree{{"A.BMP", "upper"}, {"b.bmp", "lower"}, {"taken.bmp", "earlier"}}));

#ifndef _WIN32  // Wine cannot make symbolic links
  fs::create_directory_symlink(prefix.Host("C:\\T"), prefix.Host("C:\\Linked"));
  EXPECT_THROW(FolderMover("C:\\Linked", "C:\\B"), FsError);
#endif

  test::TmpfsMount other(prefix.Host("C:\\Other"), 1 << 20);
  if (!other.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  FolderMover across("C:\\T", "C:\\Other");
  EXPECT_EQ(across.Move("taken.bmp", "taken.bmp"), 3u);
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\Other")), (Tree{{"taken.bmp", "new"}}));
  EXPECT_TRUE(fs::is_empty(prefix.Host("C:\\T")));
}

// Tells each move of a MoveAll as "moved N", "failed N" or "left N", in order; leaves the
// file at `leave` alone and stops at `stop`.
class MoveLog : public MoveObserver {
 public:
  std::size_t leave = SIZE_MAX;
  std::size_t stop = SIZE_MAX;
  std::vector<std::string> events;

  Decision Next(std::size_t index) override {
    if (index == stop) return Decision::kStop;
    if (index != leave) return Decision::kTake;
    events.push_back("left " + std::to_string(index));
    return Decision::kLeave;
  }
  void Moved(std::size_t index, std::uint64_t) override {
    events.push_back("moved " + std::to_string(index));
  }
  void Failed(std::size_t index, const FsError&) override {
    events.push_back("failed " + std::to_string(index));
  }
};

// Many files at once, within a volume by rename and across volumes by copies flushed together
// before any original goes (in batches, more files here than one batch holds): each file is
// either moved whole or still in place with nothing at its copy name, and the observer hears
// of each in order; a stop leaves the rest in place.
TEST_F(SafeWritesTest, AFolderMoverMovesManyFilesEachWholeOrNotAtAll) {
  test::TmpfsMount other(prefix.Host("C:\\Other"), 8 << 20);
  for (const char* destination : {"C:\\Same", "C:\\Other"}) {
    SCOPED_TRACE(destination);
    if (std::string(destination) == "C:\\Other" && !other.mounted()) continue;
    fs::remove_all(prefix.Host("C:\\T"));
    fs::create_directories(prefix.Host(destination));
    std::vector<NamedMove> moves;
    Tree source;
    for (int i = 0; i < 300; ++i) {
      const std::string name = "t" + std::to_string(i) + ".bmp";
      source[name] = "bytes of " + name;
      moves.push_back({name, name});
    }
    for (const auto& [name, bytes] : source) WriteFile(prefix.Host("C:\\T\\" + name), bytes);
    WriteFile(prefix.Host(std::string(destination) + "\\t7.bmp"), "taken");
    MoveLog log;
    log.leave = 3;
    log.stop = 290;
    FolderMover(std::string("C:\\T"), destination).MoveAll(moves, log);

    std::vector<std::string> expected;
    Tree stayed, moved{{"t7.bmp", "taken"}};
    for (std::size_t i = 0; i < 290; ++i) {
      const std::string& name = moves[i].name;
      expected.push_back((i == 3 ? "left " : i == 7 ? "failed " : "moved ") + std::to_string(i));
      (i == 3 || i == 7 ? stayed : moved)[name] = source[name];
    }
    for (std::size_t i = 290; i < moves.size(); ++i) stayed[moves[i].name] = source[moves[i].name];
    moved["t7.bmp"] = "taken";
    std::vector<std::string> heard = log.events;
    // Across volumes a failed copy is heard of when it fails, a moved file once its batch is
    // flushed: the order of the two kinds may differ, each on its own stays in order.
    std::stable_partition(heard.begin(), heard.end(),
                          [](const std::string& e) { return !e.starts_with("moved"); });
    std::stable_partition(expected.begin(), expected.end(),
                          [](const std::string& e) { return !e.starts_with("moved"); });
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(test::Snapshot(prefix.Host("C:\\T")), stayed);
    EXPECT_EQ(test::Snapshot(prefix.Host(destination)), moved);  // and no temporary file
  }
}

}  // namespace
}  // namespace qm::platform

// What the promise rests on, seen in the system calls themselves (support/system_call_log.h):
// data flushed, then named, then its folder flushed; every copy on the disk before its
// original is deleted; and what a failing flush leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "platform/safe_writes.h"
#include "support/system_call_log.h"
#include "support/tmpfs_mount.h"
#include "support/tree_snapshot.h"
#include "support/wine_prefix.h"

namespace qm::platform {
namespace {
using test::Tree;

// C:\A holds an aircraft's files, C:\B is an empty backup folder on the same volume, C:\Vol
// one on a volume of its own.
const Tree kDrive = {{"A/", ""},       {"A/aircraft.cfg", "old"},
                     {"A/a.bmp", "a"}, {"A/b.bmp", "b"},
                     {"B/", ""},       {"Vol/", ""}};

class FlushTest : public ::testing::Test {
 protected:
  void SetUp() override { test::Plant(prefix.driveC(), kDrive); }
  Tree Drive() const { return test::Minus(test::Snapshot(prefix.driveC()), {"work"}); }

  test::WinePrefix prefix;
  test::TmpfsMount volume{prefix.Host("C:\\Vol"), 1 << 20};
};

// Keeps the failure of a MoveAll's file, so that a batch can fail as a single move does.
class FailureCollector : public MoveObserver {
 public:
  Decision Next(std::size_t) override { return Decision::kTake; }
  void Moved(std::size_t, std::uint64_t) override {}
  void Failed(std::size_t, const FsError& error) override { failure = error; }
  std::optional<FsError> failure;
};

void MoveBothInOneBatch() {
  FailureCollector observer;
  FolderMover("C:\\A", "C:\\Vol").MoveAll({{"a.bmp", "a.bmp"}, {"b.bmp", "b.bmp"}}, observer);
  if (observer.failure) throw *observer.failure;
}

struct Operation {
  const char* name;
  void (*run)();
  bool acrossVolumes = false;  // needs C:\Vol mounted
};
const Operation kReplace = {"Replace", [] { ReplaceFileContent("C:\\A\\aircraft.cfg", "new"); }};
const Operation kCreate = {"Create", [] { CreateFileExclusively("C:\\B\\record.txt", "r"); }};
const Operation kCopy = {"Copy", [] { CopyFileExclusively("C:\\A\\a.bmp", "C:\\B\\a.bmp"); }};
const Operation kAppend = {"Append", [] { AppendToFile("C:\\A\\aircraft.cfg", "+", true); }};
const Operation kMoveAcross = {"MoveAcross",
                               [] { MoveFileExclusively("C:\\A\\a.bmp", "C:\\Vol\\a.bmp"); }, true};
const Operation kFolderMoverAcross = {
    "FolderMoverAcross", [] { FolderMover("C:\\A", "C:\\Vol").Move("a.bmp", "a.bmp"); }, true};
const Operation kBatchAcross = {"BatchAcross", MoveBothInOneBatch, true};
const Operation kMakeFolder = {"MakeFolder", [] { MakeFolder("C:\\B\\New"); }};
const Operation kMoveWithin = {"MoveWithin",
                               [] { MoveFileExclusively("C:\\A\\a.bmp", "C:\\B\\a.bmp"); }};
const Operation kFolderMoverWithin = {"FolderMoverWithin",
                                      [] { FolderMover("C:\\A", "C:\\B").Move("a.bmp", "a.bmp"); }};

struct CallOrder {
  Operation operation;
  std::vector<std::string> calls;
};
void PrintTo(const CallOrder& order, std::ostream* out) {
  *out << order.operation.name;
}

class FlushOrderTest : public FlushTest, public ::testing::WithParamInterface<CallOrder> {};

TEST_P(FlushOrderTest, DataIsFlushedThenNamedThenItsFolderFlushedBeforeAnOriginalGoes) {
  if (GetParam().operation.acrossVolumes && !volume.mounted())
    GTEST_SKIP() << "no tmpfs can be mounted here";
  test::SystemCallLog log(prefix.driveC());
  GetParam().operation.run();
  EXPECT_EQ(log.Lines(), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    EachSafeWrite, FlushOrderTest,
    ::testing::Values(
        CallOrder{kReplace,
                  {"write A/<tmp1>", "flush A/<tmp1>", "name A/<tmp1> -> A/aircraft.cfg",
                   "flush-folder A"}},
        CallOrder{kCreate,
                  {"write B/<tmp1>", "flush B/<tmp1>", "name B/<tmp1> -> B/record.txt",
                   "flush-folder B"}},
        CallOrder{
            kCopy,
            {"write B/<tmp1>", "flush B/<tmp1>", "name B/<tmp1> -> B/a.bmp", "flush-folder B"}},
        CallOrder{kAppend, {"write A/aircraft.cfg", "flush A/aircraft.cfg"}},
        CallOrder{kMoveAcross,
                  {"write Vol/<tmp1>", "flush Vol/<tmp1>", "name Vol/<tmp1> -> Vol/a.bmp",
                   "flush-folder Vol", "delete A/a.bmp"}},
        CallOrder{kFolderMoverAcross,
                  {"write Vol/<tmp1>", "flush Vol/<tmp1>", "name Vol/<tmp1> -> Vol/a.bmp",
                   "flush-folder Vol", "delete A/a.bmp"}},
        // One flush of the volume serves the data of the batch's copies, one of their folder
        // their names.
        CallOrder{kBatchAcross,
                  {"write Vol/<tmp1>", "write Vol/<tmp2>", "flush-volume Vol",
                   "name Vol/<tmp1> -> Vol/a.bmp", "name Vol/<tmp2> -> Vol/b.bmp",
                   "flush-folder Vol", "delete A/a.bmp", "delete A/b.bmp"}},
        CallOrder{kMakeFolder, {"make-folder B/New", "flush-folder B"}}),
    [](const auto& info) { return std::string(info.param.operation.name); });

// What an operation leaves when one call fails: done, done but not flushed (NotFlushed), or
// not done (another FsError).
enum class Outcome { kDone, kNotFlushed, kNotDone };
void PrintTo(Outcome outcome, std::ostream* out) {
  *out << (outcome == Outcome::kDone         ? "done"
           : outcome == Outcome::kNotFlushed ? "not flushed"
                                             : "not done");
}

Outcome OutcomeOf(const Operation& operation) {
  try {
    operation.run();
    return Outcome::kDone;
  } catch (const NotFlushed&) {
    return Outcome::kNotFlushed;
  } catch (const FsError&) {
    return Outcome::kNotDone;
  }
}

constexpr const char* kGone = "<gone>";

struct InjectedFailure {
  Operation operation;
  const char* failingCall;
  int error;
  Outcome outcome;
  Tree changes;  // the drive's entries that differ afterwards, kGone for one that went
};
void PrintTo(const InjectedFailure& failure, std::ostream* out) {
  *out << failure.operation.name << ", " << failure.failingCall << " failing with "
       << strerrorname_np(failure.error);
}

class InjectedFailureTest : public FlushTest,
                            public ::testing::WithParamInterface<InjectedFailure> {};

TEST_P(InjectedFailureTest, AFailedFlushDeletesNoOriginalAndIsToldAsItIs) {
  const InjectedFailure& failure = GetParam();
  if (failure.operation.acrossVolumes && !volume.mounted())
    GTEST_SKIP() << "no tmpfs can be mounted here";
  {
    test::SystemCallLog log(prefix.driveC());
    log.Fail(failure.failingCall, failure.error);
    EXPECT_EQ(OutcomeOf(failure.operation), failure.outcome);
    const std::vector<std::string> calls = log.Lines();
    EXPECT_TRUE(std::ranges::find(calls, failure.failingCall + std::string(" failed")) !=
                calls.end())
        << "the failure was never met: " << ::testing::PrintToString(calls);
  }
  Tree expected = kDrive;
  for (const auto& [path, bytes] : failure.changes) {
    if (bytes == kGone) {
      expected.erase(path);
    } else {
      expected[path] = bytes;
    }
  }
  EXPECT_EQ(Drive(), expected);  // and no temporary file
}

std::string NameOf(const ::testing::TestParamInfo<InjectedFailure>& info) {
  std::string call = info.param.failingCall;
  std::erase_if(call, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
  return info.param.operation.name + ("_" + call + "_" + strerrorname_np(info.param.error));
}

// A flush that fails before the name is given leaves nothing done; one that fails after it,
// on a file the operation put in place, is NotFlushed, unless the folder cannot be flushed at
// all. A move is never left half-way: its copy goes again, and its original stays.
INSTANTIATE_TEST_SUITE_P(
    EachSafeWrite, InjectedFailureTest,
    ::testing::Values(
        InjectedFailure{kReplace, "flush A/<tmp1>", EIO, Outcome::kNotDone, {}},
        InjectedFailure{
            kReplace, "flush-folder A", EIO, Outcome::kNotFlushed, {{"A/aircraft.cfg", "new"}}},
        InjectedFailure{
            kReplace, "open-folder A", EMFILE, Outcome::kNotFlushed, {{"A/aircraft.cfg", "new"}}},
        InjectedFailure{
            kReplace, "flush-folder A", EINVAL, Outcome::kDone, {{"A/aircraft.cfg", "new"}}},
        InjectedFailure{
            kReplace, "flush-folder A", ENOTSUP, Outcome::kDone, {{"A/aircraft.cfg", "new"}}},
        InjectedFailure{
            kReplace, "flush-folder A", EBADF, Outcome::kDone, {{"A/aircraft.cfg", "new"}}},
        InjectedFailure{
            kReplace, "open-folder A", EACCES, Outcome::kDone, {{"A/aircraft.cfg", "new"}}},
        InjectedFailure{kCreate, "flush B/<tmp1>", EIO, Outcome::kNotDone, {}},
        InjectedFailure{
            kCreate, "flush-folder B", EIO, Outcome::kNotFlushed, {{"B/record.txt", "r"}}},
        InjectedFailure{kCopy, "flush B/<tmp1>", EIO, Outcome::kNotDone, {}},
        InjectedFailure{kCopy, "flush-folder B", EIO, Outcome::kNotFlushed, {{"B/a.bmp", "a"}}},
        InjectedFailure{
            kAppend, "flush A/aircraft.cfg", EIO, Outcome::kNotDone, {{"A/aircraft.cfg", "old+"}}},
        InjectedFailure{kMoveAcross, "flush Vol/<tmp1>", EIO, Outcome::kNotDone, {}},
        InjectedFailure{kMoveAcross, "flush-folder Vol", EIO, Outcome::kNotDone, {}},
        InjectedFailure{kMoveAcross,
                        "flush-folder Vol",
                        EINVAL,
                        Outcome::kDone,
                        {{"A/a.bmp", kGone}, {"Vol/a.bmp", "a"}}},
        InjectedFailure{kFolderMoverAcross, "flush Vol/<tmp1>", EIO, Outcome::kNotDone, {}},
        InjectedFailure{kFolderMoverAcross, "flush-folder Vol", EIO, Outcome::kNotDone, {}},
        InjectedFailure{kBatchAcross, "flush-volume Vol", EIO, Outcome::kNotDone, {}},
        InjectedFailure{kBatchAcross, "flush-folder Vol", EIO, Outcome::kNotDone, {}},
        InjectedFailure{
            kBatchAcross,
            "flush-folder Vol",
            EINVAL,
            Outcome::kDone,
            {{"A/a.bmp", kGone}, {"A/b.bmp", kGone}, {"Vol/a.bmp", "a"}, {"Vol/b.bmp", "b"}}},
        InjectedFailure{kMakeFolder, "flush-folder B", EIO, Outcome::kNotFlushed, {{"B/New/", ""}}},
        InjectedFailure{kMakeFolder, "flush-folder B", EINVAL, Outcome::kDone, {{"B/New/", ""}}}),
    NameOf);

// A copy to a volume whose flush of the whole volume is not known to put every file on the
// disk (a ramfs here; a file system in user space, as ntfs-3g, is another) is flushed itself,
// and its name in its folder, before its original goes.
TEST_F(FlushTest, CopiesToAVolumeThatMayNotFlushAsAWholeAreFlushedOneByOne) {
  const test::TmpfsMount ramfs(prefix.Host("C:\\Ram"), 0, test::TmpfsMount::Kind::kRamfs);
  if (!ramfs.mounted()) GTEST_SKIP() << "no ramfs can be mounted here";
  test::SystemCallLog log(prefix.driveC());
  FailureCollector observer;
  FolderMover("C:\\A", "C:\\Ram").MoveAll({{"a.bmp", "a.bmp"}, {"b.bmp", "b.bmp"}}, observer);
  EXPECT_FALSE(observer.failure);
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{
                "write Ram/<tmp1>", "flush Ram/<tmp1>", "name Ram/<tmp1> -> Ram/a.bmp",
                "flush-folder Ram", "delete A/a.bmp", "write Ram/<tmp2>", "flush Ram/<tmp2>",
                "name Ram/<tmp2> -> Ram/b.bmp", "flush-folder Ram", "delete A/b.bmp"}));
}

// A call made to fail, as SystemCallLog::Fail takes it.
struct Fault {
  const char* call;
  int error;
  int times = test::SystemCallLog::kEveryTime;
};

struct UndeletableOriginal {
  const char* name;
  Operation operation;
  std::vector<Fault> faults;
  Tree changes;               // as InjectedFailure's
  const char* copyThatStays;  // named in the failure, when its copy could not go again
};
void PrintTo(const UndeletableOriginal& failure, std::ostream* out) {
  *out << failure.name;
}

class UndeletableOriginalTest : public FlushTest,
                                public ::testing::WithParamInterface<UndeletableOriginal> {};

// The original cannot be deleted once it has its copy: the move fails as a whole, the file
// stays where it was, and a second name of it is left only where it could not go again, and
// then the failure says where.
TEST_P(UndeletableOriginalTest, TheMoveFailsAndLeavesNoCopyUnsaid) {
  const UndeletableOriginal& failure = GetParam();
  if (failure.operation.acrossVolumes && !volume.mounted())
    GTEST_SKIP() << "no tmpfs can be mounted here";
  std::optional<FsError> error;
  {
    test::SystemCallLog log(prefix.driveC());
    for (const Fault& fault : failure.faults) log.Fail(fault.call, fault.error, fault.times);
    try {
      failure.operation.run();
    } catch (const NotFlushed&) {
      ADD_FAILURE() << "taken for done";
    } catch (const FsError& thrown) {
      error = thrown;
    }
  }
  ASSERT_TRUE(error) << "taken for done";
  EXPECT_EQ(error->path(), "C:\\A\\a.bmp");
  if (failure.copyThatStays) {
    EXPECT_NE(error->reason().find(failure.copyThatStays), std::string::npos) << error->what();
  } else {
    EXPECT_EQ(error->reason(), std::strerror(failure.faults.back().error));
  }
  Tree expected = kDrive;
  for (const auto& [path, bytes] : failure.changes) {
    if (bytes == kGone) {
      expected.erase(path);
    } else {
      expected[path] = bytes;
    }
  }
  EXPECT_EQ(Drive(), expected);
}

// A rename that cannot refuse to replace (EINVAL) is done by a hard link and the old name's
// deletion; across volumes by a copy and the original's deletion.
const Fault kNoRenameNoReplace = {"name A/a.bmp -> B/a.bmp", EINVAL, 1};
const Fault kOriginalStays = {"delete A/a.bmp", EACCES};
INSTANTIATE_TEST_SUITE_P(
    EachMove, UndeletableOriginalTest,
    ::testing::Values(
        UndeletableOriginal{
            "MoveWithin", kMoveWithin, {kNoRenameNoReplace, kOriginalStays}, {}, nullptr},
        UndeletableOriginal{"FolderMoverWithin",
                            kFolderMoverWithin,
                            {kNoRenameNoReplace, kOriginalStays},
                            {},
                            nullptr},
        UndeletableOriginal{"MoveWithinNameStays",
                            kMoveWithin,
                            {kNoRenameNoReplace, {"delete B/a.bmp", EIO}, kOriginalStays},
                            {{"B/a.bmp", "a"}},
                            "\"C:\\B\\a.bmp\""},
        UndeletableOriginal{"MoveAcross", kMoveAcross, {kOriginalStays}, {}, nullptr},
        UndeletableOriginal{"FolderMoverAcross", kFolderMoverAcross, {kOriginalStays}, {}, nullptr},
        UndeletableOriginal{"BatchAcross",
                            kBatchAcross,
                            {kOriginalStays},
                            {{"A/b.bmp", kGone}, {"Vol/b.bmp", "b"}},
                            nullptr},
        UndeletableOriginal{"MoveAcrossCopyStays",
                            kMoveAcross,
                            {{"delete Vol/a.bmp", EIO}, kOriginalStays},
                            {{"Vol/a.bmp", "a"}},
                            "\"C:\\Vol\\a.bmp\""},
        UndeletableOriginal{"FolderMoverAcrossCopyStays",
                            kFolderMoverAcross,
                            {{"delete Vol/a.bmp", EIO}, kOriginalStays},
                            {{"Vol/a.bmp", "a"}},
                            "\"C:\\Vol\\a.bmp\""},
        UndeletableOriginal{"BatchAcrossCopyStays",
                            kBatchAcross,
                            {{"delete Vol/a.bmp", EIO}, kOriginalStays},
                            {{"Vol/a.bmp", "a"}, {"A/b.bmp", kGone}, {"Vol/b.bmp", "b"}},
                            "\"C:\\Vol\\a.bmp\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::platform

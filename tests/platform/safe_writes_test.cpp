#include "platform/safe_writes.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <string>

#include "platform/fs_error.h"
#include "support/tree_snapshot.h"
#include "support/wine_prefix.h"

namespace qm::platform {
namespace {
namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// A small tmpfs mounted over a folder while it lives: another file system, so that a move
// into it has to copy.
class MountedTmpfs {
 public:
  explicit MountedTmpfs(const fs::path& folder) : folder_(folder) {
    fs::create_directories(folder);
    mounted_ = mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16m") == 0;
  }
  ~MountedTmpfs() {
    if (mounted_) umount(folder_.c_str());
  }
  MountedTmpfs(const MountedTmpfs&) = delete;
  MountedTmpfs& operator=(const MountedTmpfs&) = delete;
  bool mounted() const { return mounted_; }

 private:
  fs::path folder_;
  bool mounted_ = false;
};

// Bytes that differ from place to place, so that a piece copied twice or left out shows.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919 + i / 4099) % 251);
  return bytes;
}

TEST(SafeWritesTest, AMoveToAnotherFileSystemCopiesEveryByteThenDeletesTheOriginal) {
  test::WinePrefix prefix;
  const MountedTmpfs other(prefix.Host("C:\\Other"));
  if (!other.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (it needs root)";
  // Empty, small, and larger than the copy's buffer by a few bytes; one read-only.
  const test::Tree files = {{"empty.txt", ""},
                            {"small.bmp", Pattern(1000)},
                            {"large.bmp", Pattern((std::size_t{3} << 20) + 5)},
                            {"locked.air", Pattern(4096)}};
  for (const auto& [name, bytes] : files) WriteFile(prefix.Host("C:\\FS\\" + name), bytes);
  fs::permissions(prefix.Host("C:\\FS\\locked.air"), fs::perms::owner_write,
                  fs::perm_options::remove);

  for (const auto& [name, bytes] : files)
    EXPECT_EQ(MoveFileExclusively("C:\\FS\\" + name, "C:\\Other\\" + name), MoveKind::kCopied);

  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\Other")), files);  // and no temporary file
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\FS")), test::Tree{});
  EXPECT_EQ(fs::status(prefix.Host("C:\\Other\\locked.air")).permissions() & fs::perms::owner_write,
            fs::perms::none);
}

TEST(SafeWritesTest, AMoveToAnotherFileSystemNeverReplacesAFile) {
  test::WinePrefix prefix;
  const MountedTmpfs other(prefix.Host("C:\\Other"));
  if (!other.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (it needs root)";
  WriteFile(prefix.Host("C:\\FS\\t.bmp"), "new");
  WriteFile(prefix.Host("C:\\Other\\t.bmp"), "earlier backup");
  EXPECT_THROW(MoveFileExclusively("C:\\FS\\t.bmp", "C:\\Other\\t.bmp"), FsError);
  EXPECT_EQ(ReadFile(prefix.Host("C:\\FS\\t.bmp")), "new");
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\Other")), (test::Tree{{"t.bmp", "earlier backup"}}));
}

}  // namespace
}  // namespace qm::platform

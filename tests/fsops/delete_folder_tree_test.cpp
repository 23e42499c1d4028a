#include "fsops/delete_folder_tree.h"

#include <gtest/gtest.h>

#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "platform/safe_writes.h"
#include "support/tree_snapshot.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::Snapshot;
using test::Tree;
using test::WriteFile;

class DeleteFolderTreeTest : public ::testing::Test {
 protected:
  fs::path Host(const char* windowsPath) const { return prefix.Host(windowsPath); }
  static void MakeReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  test::WinePrefix prefix;
};

TEST_F(DeleteFolderTreeTest, EmptiesTheTreeAndKeepsTheFolder) {
  WriteFile(Host("C:\\T\\Alpha\\a.txt"), "a");
  WriteFile(Host("C:\\T\\Alpha\\.hidden"), "h");
  WriteFile(Host("C:\\T\\Alpha\\Bravo\\b.txt"), "b");
  WriteFile(Host("C:\\T\\Alpha\\Bravo\\Charlie\\c.txt"), "c");
  WriteFile(Host("C:\\T\\Alpha\\locked.txt"), "r");
  MakeReadOnly(Host("C:\\T\\Alpha\\locked.txt"));  // deleted too: set to normal first
  for (const char* spelling : {"C:\\T\\Alpha", "c:\\t\\alpha\\"}) {
    DeleteFolderTree(spelling);
    EXPECT_EQ(Snapshot(Host("C:\\T")), (Tree{{"Alpha/", ""}})) << spelling;
  }
  EXPECT_NO_THROW(DeleteFolderTree("C:\\T\\Nowhere"));
  EXPECT_FALSE(fs::exists(Host("C:\\T\\Nowhere")));
}

// A hidden sub-folder directly inside stays; one deeper keeps its parent from going, and the
// deletion ends there.
TEST_F(DeleteFolderTreeTest, HiddenFoldersStay) {
  WriteFile(Host("C:\\T\\.keep\\k.txt"), "k");
  WriteFile(Host("C:\\T\\a.txt"), "a");
  EXPECT_NO_THROW(DeleteFolderTree("C:\\T"));
  EXPECT_EQ(Snapshot(Host("C:\\T")), (Tree{{".keep/", ""}, {".keep/k.txt", "k"}}));

  WriteFile(Host("C:\\T\\Sub\\.deeper\\d.txt"), "d");
  EXPECT_THROW(DeleteFolderTree("C:\\T"), platform::FsError);
  EXPECT_TRUE(fs::exists(Host("C:\\T\\Sub\\.deeper\\d.txt")));
}

// The tests run as root too, where permissions keep nothing from going: a hidden folder
// inside the second of three sub-folders is what cannot go, so that folder cannot be removed.
TEST_F(DeleteFolderTreeTest, StopsAtTheFirstFailure) {
  for (const char* file : {"1 One/1.txt", "2 Two/a.txt", "2 Two/m/x.txt", "2 Two/.h/keep.txt",
                           "2 Two/z.txt", "3 Three/3.txt"})
    WriteFile(Host("C:\\T") / file, "x");
  try {
    DeleteFolderTree("C:\\T");
    ADD_FAILURE() << "no failure reported";
  } catch (const platform::FsError& error) {
    EXPECT_EQ(error.operation(), "remove folder");
    EXPECT_EQ(error.path(), "C:\\T\\2 Two");
  }
  EXPECT_EQ(Snapshot(Host("C:\\T")), (Tree{{"2 Two/", ""},
                                           {"2 Two/.h/", ""},
                                           {"2 Two/.h/keep.txt", "x"},
                                           {"3 Three/", ""},
                                           {"3 Three/3.txt", "x"}}));
}

#ifndef _WIN32
// Linux only: Wine cannot make symbolic links.
TEST_F(DeleteFolderTreeTest, LinksAreRemovedNeverFollowed) {
  WriteFile(Host("C:\\Outside\\keep.txt"), "keep");
  fs::create_directories(Host("C:\\T"));
  fs::create_directory_symlink(Host("C:\\Outside"), Host("C:\\T\\folderlink"));
  fs::create_symlink(Host("C:\\Outside\\keep.txt"), Host("C:\\T\\filelink"));
  MakeReadOnly(Host("C:\\Outside\\keep.txt"));
  fs::create_symlink(Host("C:\\Nowhere"), Host("C:\\T\\dangling"));
  DeleteFolderTree("C:\\T");
  EXPECT_EQ(Snapshot(Host("C:\\T")), Tree{});
  EXPECT_EQ(Snapshot(Host("C:\\Outside")), (Tree{{"keep.txt", "keep"}}));
  EXPECT_EQ(fs::status(Host("C:\\Outside\\keep.txt")).permissions() & fs::perms::owner_write,
            fs::perms::none);
}
#endif  // _WIN32

#ifndef _WIN32
// Linux only: Wine cannot make symbolic links.
// A folder that is itself a link is not emptied: what it leads to is someone else's.
TEST_F(DeleteFolderTreeTest, AFolderThatIsALinkIsRefused) {
  WriteFile(Host("C:\\Outside\\keep.txt"), "keep");
  fs::create_directory_symlink(Host("C:\\Outside"), Host("C:\\T"));
  EXPECT_THROW(DeleteFolderTree("C:\\T"), platform::FsError);
  EXPECT_THROW(DeleteFolderTree("C:\\T\\"), platform::FsError);
  EXPECT_EQ(Snapshot(Host("C:\\Outside")), (Tree{{"keep.txt", "keep"}}));
}
#endif  // _WIN32

#ifdef _WIN32
// Windows only: names its C library reserves, a trailing dot or blank, a read-only file and a
// path past MAX_PATH all go, as any other.
TEST_F(DeleteFolderTreeTest, OddWindowsNamesAndDeepPathsGo) {
  std::string deep = "C:\\T\\Deep";
  platform::MakeFolder("C:\\T");
  platform::MakeFolder(deep);
  while (deep.size() < 400) platform::MakeFolder(deep += "\\a folder of some thirty characters");
  for (const std::string& file :
       {std::string("C:\\T\\CON"), std::string("C:\\T\\aux.txt"), std::string("C:\\T\\dot."),
        std::string("C:\\T\\blank "), std::string("C:\\T\\locked.txt"), deep + "\\deepest.txt"})
    platform::CreateFileExclusively(file, "x");
  MakeReadOnly(Host("C:\\T\\locked.txt"));
  DeleteFolderTree("C:\\T");
  EXPECT_EQ(platform::ListFolder("C:\\T", platform::ListFilter::kEverything),
            std::vector<std::string>{});
}
#endif  // _WIN32

}  // namespace
}  // namespace qm

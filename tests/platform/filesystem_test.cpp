/*
 * Tests the Windows view that the library gives of the host file system. This view covers paths
 * resolved without letter case, names looked up as they are spelled on disk, listing filters and
 * order, attributes, making and removing folders, deleting read-only files, and what FsError
 * reports. FileSystemTest plants a small tree in a fresh WinePrefix. Tests write host files
 * directly through prefix.Host and then call the library with Windows paths, so both views of one
 * tree are compared. Cases that only a Linux host can set up are kept under #ifndef _WIN32: names
 * that differ only in case, names holding a backslash, symbolic links and hard links.
 */
#include "platform/filesystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/fs_error.h"
#include "platform/safe_writes.h"
#include "support/tree_snapshot.h"
#include "support/wine_prefix.h"

namespace qm::platform {
namespace {
namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

class FileSystemTest : public ::testing::Test {
 protected:
  // The dot-named file and folder serve the hidden cases, and GAUGES is upper-case so that lookups
  // spelled "Gauges" have to match without regard to case.
  void SetUp() override {
    WriteFile(prefix.Host("C:\\FS2002\\FS2002.EXE"), "exe");
    WriteFile(prefix.Host("C:\\FS2002\\Aircraft\\Cessna\\aircraft.cfg"), "[fltsim.0]");
    WriteFile(prefix.Host("C:\\FS2002\\.hidden.cfg"), "");
    fs::create_directories(prefix.Host("C:\\FS2002\\GAUGES"));
    fs::create_directories(prefix.Host("C:\\FS2002\\.config"));
  }
  // gtest builds a new fixture for each test, so each test gets its own prefix with only this tree
  // in it.
  test::WinePrefix prefix;
};

TEST_F(FileSystemTest, PathsResolveAsOnWindows) {
  const fs::path cessna = prefix.Host("C:\\FS2002\\Aircraft\\Cessna");
  // Every spelling must reach the same host folder: a trailing separator, doubled separators,
  // other letter case, forward slashes, and "." or ".." components.
  const char* spellings[] = {
      "C:\\FS2002\\Aircraft\\Cessna",     "C:\\FS2002\\Aircraft\\Cessna\\",
      "C:\\\\FS2002\\\\Aircraft\\Cessna", "c:\\fs2002\\AIRCRAFT\\cessna",
      "C:/FS2002/Aircraft/Cessna",        "C:\\FS2002\\Gauges\\..\\Aircraft\\.\\Cessna",
  };
  for (const char* spelling : spellings) EXPECT_EQ(ToHostPath(spelling), cessna) << spelling;
  // The current directory's root joined with a name gives a doubled separator.
  EXPECT_EQ(ToHostPath(std::string("C:\\") + "\\Temp_Path"), prefix.Host("C:\\Temp_Path"));
  // An unmapped drive letter and a relative path give no host path rather than an error.
  EXPECT_EQ(ToHostPath("Q:\\x"), std::nullopt);
  EXPECT_EQ(ToHostPath("relative\\x"), std::nullopt);
}

#ifndef _WIN32
// Linux only: names that differ only in letter case are one file on Windows.
TEST_F(FileSystemTest, ExactSpellingWinsOverAnotherCase) {
  WriteFile(prefix.Host("C:\\dup\\abc"), "lower");
  WriteFile(prefix.Host("C:\\dup\\ABC"), "upper");
  // On Linux both names exist, so an exact spelling picks its own file.
  EXPECT_EQ(Lookup("C:\\dup\\ABC", LookupFilter::kPlainFiles), "ABC");
  EXPECT_EQ(Lookup("C:\\dup\\abc", LookupFilter::kPlainFiles), "abc");
  // Neither name matches "Abc" exactly, so the first in byte order wins: 'A' is 0x41 and 'a' is
  // 0x61.
  EXPECT_EQ(Lookup("C:\\dup\\Abc", LookupFilter::kPlainFiles), "ABC");  // first in byte order
}
#endif  // _WIN32

TEST_F(FileSystemTest, LookupGivesTheNameAsSpelledOnDisk) {
  struct Case {
    const char* path;
    LookupFilter filter;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\FS2002\\Gauges", LookupFilter::kFoldersToo, "GAUGES"},
      {"C:\\FS2002\\Gauges", LookupFilter::kPlainFiles, ""},
      {"C:\\FS2002\\fs2002.exe", LookupFilter::kPlainFiles, "FS2002.EXE"},
      {"C:\\FS2002\\fs2002.exe", LookupFilter::kFoldersToo, "FS2002.EXE"},
      {"C:\\FS2002\\fs98.exe", LookupFilter::kPlainFiles, ""},
      {"C:\\FS2002\\.hidden.cfg", LookupFilter::kPlainFiles, ""},
      {"C:\\FS2002\\.config", LookupFilter::kFoldersToo, ""},
      {"C:\\FS2002\\Aircraft\\", LookupFilter::kFoldersToo, "Aircraft"},
      {"C:\\", LookupFilter::kFoldersToo, ""},
      {"C:\\Missing\\fs2002.exe", LookupFilter::kPlainFiles, ""},
      {"Q:\\FS2002", LookupFilter::kFoldersToo, ""},
  };
  // Lookup gives "" for no match, for a folder under kPlainFiles, for dot-named entries, and for
  // the bare root, which has no name of its own; a trailing separator still names Aircraft.
  for (const Case& c : cases) EXPECT_EQ(Lookup(c.path, c.filter), c.expected) << c.path;
}

TEST_F(FileSystemTest, ListingFiltersAndOrder) {
  const fs::path folder = prefix.Host("C:\\list");
  // Each name is chosen to test order: a lower-case letter after an upper-case one, and '_' and
  // '[' against letters.
  for (const char* file : {"b.txt", "A.txt", "_c.txt", "[d.txt", ".hidden"})
    WriteFile(folder / file, "");
  fs::create_directories(folder / "Sub");
  fs::create_directories(folder / ".hiddendir");

  struct Case {
    ListFilter filter;
    std::vector<std::string> names;
  };
  // The order compares upper-cased names: 'A' 0x41, 'B' 0x42 and 'S' 0x53 sort before '[' 0x5B and
  // '_' 0x5F, which lower-casing would put before 0x61. Dot-named entries need kNormalOrHidden and
  // folders need kNormalOrDirectory.
  const Case cases[] = {
      {ListFilter::kNormal, {"A.txt", "b.txt", "[d.txt", "_c.txt"}},
      {ListFilter::kNormalOrHidden, {".hidden", "A.txt", "b.txt", "[d.txt", "_c.txt"}},
      {ListFilter::kNormalOrDirectory, {"A.txt", "b.txt", "Sub", "[d.txt", "_c.txt"}},
  };
  // The folder is asked for as "c:\LIST" though it was made as "list", so listing also resolves
  // without case.
  for (const Case& c : cases) EXPECT_EQ(ListFolder("c:\\LIST", c.filter), c.names);
  // A missing folder and a path naming a file both give an empty list, not an error.
  EXPECT_TRUE(ListFolder("C:\\nowhere", ListFilter::kNormalOrDirectory).empty());
  EXPECT_TRUE(ListFolder("C:\\list\\b.txt", ListFilter::kNormal).empty());
}

#ifndef _WIN32
// Linux only: a name holding "\" cannot exist on Windows (win32_filesystem_test has names without
// an ANSI form). A name that holds "\" would split into other components, even ".." ones; two names
// without an ANSI form read the same ("??"). No Windows path may name either, so none is listed.
TEST_F(FileSystemTest, NamesNoWindowsPathCanHoldAreLeftOut) {
  const fs::path folder = prefix.Host("C:\\names");
  const std::vector<std::string> unnamable = {"x\\..\\..\\..\\tmp\\victim", "\u4E2D\u56FD",
                                              "\u65E5\u672C", "bad\xFF"};
  // Each unnamable folder gets something inside it, so that skipping the folder is tested and not
  // just an empty entry.
  for (const std::string& name : unnamable) fs::create_directories(folder / name / "inside");
  WriteFile(folder / "Caf\u00E9.txt", "x");

  // ListFolderEntries returns the listed entries and, apart from them, the names it passed over.
  // Their order is not fixed, so both sides are sorted before they are compared.
  const FolderListing listing = ListFolderEntries("C:\\names", ListFilter::kNormalOrDirectory);
  ASSERT_EQ(listing.entries.size(), 1u);
  // The name made in UTF-8 is reported in its ANSI bytes.
  EXPECT_EQ(listing.entries[0].name, "Caf\xE9.txt");
  std::vector<std::string> passedOver = listing.unnamable;
  std::sort(passedOver.begin(), passedOver.end());
  std::vector<std::string> expected = unnamable;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(passedOver, expected);

  EXPECT_EQ(Lookup("C:\\names\\??", LookupFilter::kFoldersToo), "");
  // Matching without case works past ASCII too.
  EXPECT_EQ(Lookup("C:\\names\\CAF\xC9.TXT", LookupFilter::kPlainFiles), "Caf\xE9.txt");
  // A host path through an unnamable component has no Windows form at all.
  EXPECT_EQ(ToWindowsPath(folder / "\u65E5\u672C" / "inside"), std::nullopt);
  EXPECT_EQ(ToWindowsPath(folder / unnamable[0]), std::nullopt);
}
#endif  // _WIN32

// Names past ASCII come in NTFS's order, by their upper-cased UTF-16 code units, not by their
// ANSI bytes: "\x8C" (U+0152) after "\xC9" (U+00C9), the euro sign (U+20AC) last.
TEST_F(FileSystemTest, NamesPastAsciiAreListedInTheOrderNtfsKeeps) {
  MakeFolder("C:\\order");
  const std::vector<std::string> names = {
      "a", "Z", "[x", "_x", "\xE9.txt", "\x8C.txt", "\x9A.txt", "\xFF.txt", "\x83.txt", "\x80.txt"};
  // Files are made in reverse order, so the expected order cannot come from the order of creation.
  for (auto it = names.rbegin(); it != names.rend(); ++it)
    CreateFileExclusively("C:\\order\\" + *it, "");
  EXPECT_EQ(ListFolder("C:\\order", ListFilter::kNormal), names);
}

TEST_F(FileSystemTest, APathHoldingNulNamesNothing) {
  // The length is passed so the NULs are kept: 19 characters plus the literal's closing NUL make
  // 20, so there is a NUL inside the string and one at its end.
  const std::string withNul("C:\\FS2002\0\\Aircraft", 20);
  EXPECT_EQ(ToHostPath(withNul), std::nullopt);
  EXPECT_EQ(Lookup(withNul, LookupFilter::kFoldersToo), "");
  // Here "\0x" fills exactly 20 bytes, so a NUL in the last component also finds nothing.
  EXPECT_EQ(Lookup(std::string("C:\\FS2002\\Aircraft\0x", 20), LookupFilter::kFoldersToo), "");
  // GetAttributes throws where ToHostPath and Lookup give empty results.
  EXPECT_THROW(GetAttributes(withNul), FsError);
}

TEST_F(FileSystemTest, SpelledOnDiskGivesTheFullPathAsWindowsWould) {
  struct Case {
    const char* path;
    std::optional<std::string> spelled;
  };
  const Case cases[] = {
      {"c:/fs2002//aircraft/./CESSNA/", "C:\\FS2002\\Aircraft\\Cessna"},
      {"C:\\FS2002\\Gauges\\..\\fs2002.exe", "C:\\FS2002\\FS2002.EXE"},
      {"c:", "C:\\"},
      {"C:\\..\\..", "C:\\"},
      {"C:\\FS2002\\Nowhere", std::nullopt},
      {"Q:\\", std::nullopt},
  };
  // Every component comes back in its disk spelling. A bare "c:" and ".." above the root both give
  // "C:\", and a missing entry or an unmapped drive gives nullopt.
  for (const Case& c : cases) EXPECT_EQ(SpelledOnDisk(c.path), c.spelled) << c.path;
}

#ifndef _WIN32
// Linux only: Wine cannot make symbolic links.
TEST_F(FileSystemTest, LinksAreListedAsWhatTheyLeadTo) {
  const fs::path folder = prefix.Host("C:\\list");
  for (const char* file : {"b.txt", "A.txt"}) WriteFile(folder / file, "");
  fs::create_directories(folder / "Sub");
  fs::create_symlink(folder / "Sub", folder / "linked");
  fs::create_symlink(folder / "b.txt", folder / "filelink");
  // A link to a file counts as a plain file, and a link to a folder is listed only when folders
  // are. In upper case FILELINK, LINKED and SUB fall in that order.
  EXPECT_EQ(ListFolder("C:\\list", ListFilter::kNormal),
            (std::vector<std::string>{"A.txt", "b.txt", "filelink"}));
  EXPECT_EQ(ListFolder("C:\\list", ListFilter::kNormalOrDirectory),
            (std::vector<std::string>{"A.txt", "b.txt", "filelink", "linked", "Sub"}));
  fs::create_directories(prefix.Host("C:\\attr\\folder"));
  fs::create_symlink(prefix.Host("C:\\attr\\folder"), prefix.Host("C:\\attr\\link"));
  // A link to a folder reports both kDirectory and kReparsePoint.
  EXPECT_EQ(GetAttributes("C:\\attr\\link"), kDirectory | kReparsePoint);
}
#endif  // _WIN32

TEST_F(FileSystemTest, Attributes) {
  WriteFile(prefix.Host("C:\\attr\\locked.txt"), "");
  // With owner write removed the file reads as kReadOnly; it is looked up in another case.
  fs::permissions(prefix.Host("C:\\attr\\locked.txt"), fs::perms::owner_write,
                  fs::perm_options::remove);
  WriteFile(prefix.Host("C:\\attr\\.secret"), "");
  fs::create_directories(prefix.Host("C:\\attr\\folder"));
  struct Case {
    const char* path;
    unsigned attributes;
  };
  const Case cases[] = {
      {"C:\\FS2002\\fs2002.exe", kNormal},
      {"C:\\attr\\LOCKED.TXT", kReadOnly},
      {"C:\\attr\\.secret", kHidden},
      {"C:\\attr\\folder", kDirectory},
      {"C:\\", kDirectory},
  };
  for (const Case& c : cases) EXPECT_EQ(GetAttributes(c.path), c.attributes) << c.path;
}

TEST_F(FileSystemTest, MakeAndRemoveFolders) {
  MakeFolder("C:\\work\\Temp_Path");
  EXPECT_TRUE(fs::is_directory(prefix.Host("C:\\work\\Temp_Path")));
  // MakeFolder fails if the name exists in any case or if the parent is missing; the parent itself
  // is found without case.
  EXPECT_THROW(MakeFolder("C:\\work\\Temp_Path"), FsError);
  EXPECT_THROW(MakeFolder("C:\\work\\TEMP_PATH"), FsError);     // exists in another case
  EXPECT_THROW(MakeFolder("C:\\work\\vendor\\c172"), FsError);  // parent missing
  MakeFolder("C:\\WORK\\temp_path\\Gauges");                    // parent matched without case
  EXPECT_TRUE(fs::is_directory(prefix.Host("C:\\work\\Temp_Path\\Gauges")));

  // RemoveFolder refuses a folder that is not empty and throws once the folder is gone.
  EXPECT_THROW(RemoveFolder("C:\\work\\Temp_Path"), FsError);  // not empty
  RemoveFolder("C:\\work\\Temp_Path\\Gauges");
  RemoveFolder("C:\\work\\Temp_Path");
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\work\\Temp_Path")));
  EXPECT_THROW(RemoveFolder("C:\\work\\Temp_Path"), FsError);
}

#ifndef _WIN32
// Linux only: Wine cannot make symbolic links.
TEST_F(FileSystemTest, RemovingALinkedFolderRemovesOnlyTheLink) {
  fs::create_symlink(prefix.Host("C:\\FS2002\\Aircraft"), prefix.Host("C:\\work\\planes"));
  // symlink_status checks the link itself, so the test shows the link went while the target tree
  // stayed.
  RemoveFolder("C:\\work\\planes");
  EXPECT_FALSE(fs::exists(fs::symlink_status(prefix.Host("C:\\work\\planes"))));
  EXPECT_TRUE(fs::exists(prefix.Host("C:\\FS2002\\Aircraft\\Cessna\\aircraft.cfg")));
}
#endif  // _WIN32

// Matching without regard to letter case follows the folder as it changes, whether this
// program or another changes it.
TEST_F(FileSystemTest, CaseBlindMatchingFollowsAFolderAsItChanges) {
  fs::create_directories(prefix.Host("C:\\d"));
  WriteFile(prefix.Host("C:\\d\\First.txt"), "1");
  EXPECT_EQ(Lookup("C:\\d\\FIRST.TXT", LookupFilter::kPlainFiles), "First.txt");
  // Written straight to the host, outside the library, yet the next lookup still finds it.
  WriteFile(prefix.Host("C:\\d\\Second.txt"), "made by another program");
  EXPECT_EQ(Lookup("C:\\d\\second.TXT", LookupFilter::kPlainFiles), "Second.txt");
  // Removing it under another case makes it vanish from case-blind lookups at once.
  RemoveFileEvenIfReadOnly("C:\\d\\first.txt");
  EXPECT_EQ(Lookup("C:\\d\\FIRST.txt", LookupFilter::kPlainFiles), "");
  MakeFolder("C:\\d\\Sub");
  EXPECT_THROW(MakeFolder("C:\\d\\SUB"), FsError);
  RemoveFolder("C:\\d\\sub");
  EXPECT_EQ(Lookup("C:\\d\\Sub", LookupFilter::kFoldersToo), "");
}

TEST_F(FileSystemTest, DeletingAReadOnlyFile) {
  WriteFile(prefix.Host("C:\\work\\locked.air"), "x");
  fs::permissions(prefix.Host("C:\\work\\locked.air"), fs::perms::owner_write,
                  fs::perm_options::remove);
  // The file is removed although it is read-only and spelled in another case; a missing file and a
  // folder both throw.
  RemoveFileEvenIfReadOnly("C:\\work\\LOCKED.air");
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\work\\locked.air")));
  EXPECT_THROW(RemoveFileEvenIfReadOnly("C:\\work\\missing.air"), FsError);
  EXPECT_THROW(RemoveFileEvenIfReadOnly("C:\\FS2002\\Gauges"), FsError);
}

#ifndef _WIN32
// Linux only: on Windows the names of one file share its attributes, and Wine cannot make
// symbolic links.
// Deleting needs the folder's permission only: a read-only file goes, and another name of
// the same file keeps its mode.
TEST_F(FileSystemTest, DeletingLeavesOtherNamesOfTheFileAlone) {
  WriteFile(prefix.Host("C:\\work\\locked.air"), "x");
  fs::create_hard_link(prefix.Host("C:\\work\\locked.air"), prefix.Host("C:\\work\\other.air"));
  fs::permissions(prefix.Host("C:\\work\\locked.air"), fs::perms::owner_write,
                  fs::perm_options::remove);
  // Both names share one inode, so before already lacks owner write. If deleting gave the file
  // write permission back, other.air would change too.
  const fs::perms before = fs::status(prefix.Host("C:\\work\\other.air")).permissions();
  RemoveFileEvenIfReadOnly("C:\\work\\locked.air");
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\work\\locked.air")));
  EXPECT_EQ(fs::status(prefix.Host("C:\\work\\other.air")).permissions(), before);
  EXPECT_THROW(RemoveFileEvenIfReadOnly("C:\\work\\missing.air"), FsError);
  EXPECT_THROW(RemoveFileEvenIfReadOnly("C:\\FS2002\\Gauges"), FsError);
  fs::create_symlink(prefix.Host("C:\\work\\other.air"), prefix.Host("C:\\work\\link.air"));
  // Deleting a link removes only the link, and the target keeps its content.
  RemoveFileEvenIfReadOnly("C:\\work\\link.air");
  EXPECT_EQ(ReadFile(prefix.Host("C:\\work\\other.air")), "x");
}
#endif  // _WIN32

#ifndef _WIN32
// Linux only: Wine cannot make symbolic links.
TEST_F(FileSystemTest, LinkedFoldersShareTheirIdentity) {
  fs::create_symlink(prefix.Host("C:\\FS2002\\Aircraft\\Cessna"),
                     prefix.Host("C:\\FS2002\\Aircraft\\Again"));
  auto idOf = [](const char* path) {
    // folderId is read from a listing with any filter, since only the folder's identity is
    // compared.
    return ListFolderEntries(path, ListFilter::kNormal).folderId;
  };
  EXPECT_EQ(idOf("C:\\FS2002\\Aircraft\\Again"), idOf("C:\\FS2002\\Aircraft\\Cessna"));
  EXPECT_NE(idOf("C:\\FS2002\\Aircraft"), idOf("C:\\FS2002\\Aircraft\\Cessna"));
  // A file and a missing path give no folder identity.
  EXPECT_EQ(idOf("C:\\FS2002\\FS2002.EXE"), std::nullopt);
  EXPECT_EQ(idOf("C:\\FS2002\\Nowhere"), std::nullopt);
}
#endif  // _WIN32

TEST_F(FileSystemTest, FailuresNameTheOperationThePathAndTheReason) {
  struct Case {
    std::function<void()> call;
    std::string operation;
    std::string path;
  };
  // Each call fails: the file is missing, the parent a is missing, FS2002 is not empty, or the
  // drive is unmapped. Each FsError names the path as it was given.
  const Case cases[] = {
      {[] { RemoveFileEvenIfReadOnly("C:\\work\\gone.txt"); }, "delete file", "C:\\work\\gone.txt"},
      {[] { MakeFolder("C:\\work\\a\\b"); }, "make folder", "C:\\work\\a\\b"},
      {[] { RemoveFolder("C:\\FS2002"); }, "remove folder", "C:\\FS2002"},
      {[] { GetAttributes("C:\\work\\gone.txt"); }, "read attributes", "C:\\work\\gone.txt"},
      {[] { MakeFolder("Q:\\x"); }, "make folder", "Q:\\x"},
  };
  // Anything thrown other than FsError escapes the loop and fails the test, and a call that does
  // not throw is reported by ADD_FAILURE.
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.operation << " did not fail";
    } catch (const FsError& e) {
      EXPECT_EQ(e.operation(), c.operation);
      EXPECT_EQ(e.path(), c.path);
      EXPECT_FALSE(e.reason().empty());
      // The message from what() must hold the path, so a log line alone says where the failure
      // happened.
      EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace qm::platform

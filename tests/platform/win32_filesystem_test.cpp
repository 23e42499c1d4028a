// What only Windows has: attributes of its own, names its C library reserves, paths past
// MAX_PATH. Built for Windows only.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/ansi.h"
#include "platform/filesystem.h"
#include "platform/folder_deletion.h"
#include "platform/folder_walk.h"
#include "platform/fs_error.h"
#include "platform/safe_writes.h"
#include "platform/text_file.h"
#include "platform/win32/wide_path.h"
#include "support/wine_prefix.h"

namespace qm::platform {
namespace {
namespace fs = std::filesystem;
using test::WriteFile;

class Win32FileSystemTest : public ::testing::Test {
 protected:
  test::WinePrefix prefix;
};

void SetWindowsAttributes(const char* path, DWORD attributes) {
  ASSERT_TRUE(SetFileAttributesA(path, attributes)) << path;
}

TEST_F(Win32FileSystemTest, HiddenAndSystemAttributesComeFromWindows) {
  for (const char* name : {"plain.cfg", "hidden.cfg", "system.cfg", "both.cfg", "locked.cfg"})
    WriteFile(prefix.Host(std::string("C:\\attr\\") + name), "x");
  SetWindowsAttributes("C:\\attr\\hidden.cfg", FILE_ATTRIBUTE_HIDDEN);
  SetWindowsAttributes("C:\\attr\\system.cfg", FILE_ATTRIBUTE_SYSTEM);
  SetWindowsAttributes("C:\\attr\\both.cfg", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  SetWindowsAttributes("C:\\attr\\locked.cfg", FILE_ATTRIBUTE_READONLY);
  fs::create_directories(prefix.Host("C:\\attr\\HiddenDir"));
  SetWindowsAttributes("C:\\attr\\HiddenDir", FILE_ATTRIBUTE_HIDDEN);

  EXPECT_EQ(GetAttributes("C:\\attr\\hidden.cfg"), kHidden);
  EXPECT_EQ(GetAttributes("C:\\attr\\SYSTEM.cfg"), kSystem);
  EXPECT_EQ(GetAttributes("C:\\attr\\both.cfg"), kHidden | kSystem);
  EXPECT_EQ(GetAttributes("C:\\attr\\locked.cfg"), kReadOnly);
  EXPECT_EQ(GetAttributes("C:\\attr\\hiddendir"), kHidden | kDirectory);

  EXPECT_EQ(ListFolder("C:\\attr", ListFilter::kNormal),
            (std::vector<std::string>{"locked.cfg", "plain.cfg"}));
  EXPECT_EQ(ListFolder("C:\\attr", ListFilter::kNormalOrHidden),
            (std::vector<std::string>{"hidden.cfg", "locked.cfg", "plain.cfg"}));
  EXPECT_EQ(ListFolder("C:\\attr", ListFilter::kNormalOrDirectory),
            (std::vector<std::string>{"locked.cfg", "plain.cfg"}));
  EXPECT_EQ(ListFolder("C:\\attr", ListFilter::kEverything),
            (std::vector<std::string>{"both.cfg", "hidden.cfg", "HiddenDir", "locked.cfg",
                                      "plain.cfg", "system.cfg"}));
  EXPECT_EQ(Lookup("C:\\attr\\system.cfg", LookupFilter::kPlainFiles), "");
  EXPECT_EQ(Lookup("C:\\attr\\hidden.cfg", LookupFilter::kPlainFiles), "");
}

// Windows refuses to delete or replace a read-only file; deleting one clears the attribute
// first, and a failure to delete puts it back.
TEST_F(Win32FileSystemTest, ReadOnlyFiles) {
  WriteFile(prefix.Host("C:\\ro\\locked.air"), "x");
  WriteFile(prefix.Host("C:\\ro\\aircraft.cfg"), "old");
  SetWindowsAttributes("C:\\ro\\locked.air", FILE_ATTRIBUTE_READONLY);
  SetWindowsAttributes("C:\\ro\\aircraft.cfg", FILE_ATTRIBUTE_READONLY);
  EXPECT_THROW(ReplaceFileContent("C:\\ro\\aircraft.cfg", "new"), FsError);
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\ro\\aircraft.cfg")), "old");
  EXPECT_THROW(WriteFileBytes("C:\\ro\\aircraft.cfg", "new"), FsError);
  RemoveFileEvenIfReadOnly("C:\\ro\\LOCKED.AIR");
  EXPECT_FALSE(Exists("C:\\ro\\locked.air"));
  CopyFileExclusively("C:\\ro\\aircraft.cfg", "C:\\ro\\copy.cfg");
  EXPECT_EQ(GetAttributes("C:\\ro\\copy.cfg"), kReadOnly);  // the copy keeps the attribute
}

// Replacing gives what the file held as no other program could write to it any more; a file
// another program has open for writing is not replaced, and stays as it was.
TEST_F(Win32FileSystemTest, ReplacingGivesWhatTheFileHeldAndWaitsForNoWriter) {
  WriteFile(prefix.Host("C:\\A\\aircraft.cfg"), "old");
  EXPECT_EQ(ReplaceFileContent("C:\\A\\aircraft.cfg", "new"), "old");
  const HANDLE writer = CreateFileW(L"C:\\A\\aircraft.cfg", GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_THROW(ReplaceFileContent("C:\\A\\aircraft.cfg", "newer"), FsError);
  CloseHandle(writer);
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\A\\aircraft.cfg")), "new");
  EXPECT_EQ(ListFolder("C:\\A", ListFilter::kEverything).size(), 1u);  // no temporary
}

// Through "\\?\" paths the names the C library reserves ("CON", "aux.cfg") and names ending in
// a dot or a blank are files like any other, as an add-on may ship them.
TEST_F(Win32FileSystemTest, ReservedAndTrailingNamesAreFilesLikeAnyOther) {
  MakeFolder("C:\\odd");
  const char* names[] = {"CON", "aux.cfg", "nul", "COM1.txt", "trailing.", "blank "};
  for (const char* name : names) {
    const std::string path = std::string("C:\\odd\\") + name;
    CreateFileExclusively(path, name);
    EXPECT_EQ(ReadFileBytes(path), name) << name;
    EXPECT_EQ(GetAttributes(path), kNormal) << name;
  }
  EXPECT_EQ(ListFolder("C:\\odd", ListFilter::kNormal),
            (std::vector<std::string>{"aux.cfg", "blank ", "COM1.txt", "CON", "nul", "trailing."}));
  MakeFolder("C:\\odd\\PRN");
  MoveFileExclusively("C:\\odd\\CON", "C:\\odd\\PRN\\CON");
  EXPECT_EQ(ReadFileBytes("C:\\odd\\PRN\\CON"), "CON");
}

// Past MAX_PATH (260) the ANSI calls stop; the back end's long paths do not.
TEST_F(Win32FileSystemTest, PathsLongerThanMaxPath) {
  std::string path = "C:\\long";
  MakeFolder(path);
  while (path.size() < 600) {
    path += "\\a folder of forty characters, more or less";
    MakeFolder(path);
  }
  const std::string file = path + "\\aircraft.cfg";
  CreateFileExclusively(file, "[fltsim.0]\r\ntitle=Deep\r\n");
  EXPECT_EQ(ReadFileBytes(file), "[fltsim.0]\r\ntitle=Deep\r\n");
  ReplaceFileContent(file, "[fltsim.0]\r\n");
  TextFileReader reader(file);
  EXPECT_EQ(reader.ReadLine(), "[fltsim.0]");
  EXPECT_EQ(Lookup(file, LookupFilter::kPlainFiles), "aircraft.cfg");
  EXPECT_EQ(ListFolder(path, ListFilter::kNormal), std::vector<std::string>{"aircraft.cfg"});
  EXPECT_EQ(SpelledOnDisk("c:\\LONG" + file.substr(7)), file);
}

// The folders a mover or a deletion works in are held open without the right to rename or
// delete them given to others: none can be moved away, and so none swapped for a link, while
// they are held.
TEST_F(Win32FileSystemTest, HeldFoldersCannotBeMovedAway) {
  MakeFolder("C:\\T");
  MakeFolder("C:\\T\\Sub");
  MakeFolder("C:\\B");
  {
    FolderMover mover("C:\\T", "C:\\B");
    EXPECT_FALSE(MoveFileA("C:\\T", "C:\\T2"));
    EXPECT_FALSE(MoveFileA("C:\\B", "C:\\B2"));
  }
  {
    const auto folder = FolderUnderDeletion::Open("C:\\T");
    ASSERT_TRUE(folder);
    const FolderUnderDeletion sub = folder->OpenSubfolder("Sub");
    EXPECT_FALSE(MoveFileA("C:\\T\\Sub", "C:\\T\\Moved"));
  }
  EXPECT_TRUE(MoveFileA("C:\\T", "C:\\T2"));
}

std::string ReasonOfRemoving(const char* folder) {
  try {
    RemoveFolder(folder);
  } catch (const FsError& error) {
    return error.reason();
  }
  return "removed";
}

// A folder that stays names what it holds, Explorer's hidden system files too, which Explorer
// itself does not show.
TEST_F(Win32FileSystemTest, AFolderThatStaysNamesWhatItHolds) {
  for (const char* name : {"Thumbs.db", "desktop.ini", "notes.txt"})
    WriteFile(prefix.Host(std::string("C:\\Texture\\") + name), "x");
  SetWindowsAttributes("C:\\Texture\\Thumbs.db", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  SetWindowsAttributes("C:\\Texture\\desktop.ini", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  const std::string reason = ReasonOfRemoving("C:\\Texture");
  EXPECT_NE(reason.find("; it still holds desktop.ini (hidden, system), notes.txt, Thumbs.db "
                        "(hidden, system); Explorer shows hidden and system files only when"),
            std::string::npos)
      << reason;

  for (int i = 0; i < 6; ++i)
    WriteFile(prefix.Host("C:\\Many\\file" + std::to_string(i) + ".bmp"), "x");
  fs::create_directories(prefix.Host("C:\\Many\\Sub"));
  const std::string many = ReasonOfRemoving("C:\\Many");
  EXPECT_NE(many.find("; it still holds file0.bmp, file1.bmp, file2.bmp, file3.bmp and 3 more"),
            std::string::npos)
      << many;
}

// Access denied under Program Files, for 32-bit and 64-bit programs alike, says what to do;
// elsewhere Windows' own words stand alone.
TEST_F(Win32FileSystemTest, AccessDeniedUnderProgramFilesSaysWhatToDo) {
  char programFiles[MAX_PATH + 1] = {};
  ASSERT_NE(GetEnvironmentVariableA("ProgramFiles", programFiles, sizeof programFiles), 0u);
  const std::string under = std::string(programFiles) + "\\Microsoft Games\\FS2002\\Aircraft";
  std::string capitals = under;
  for (char& c : capitals) c = AnsiUpperChar(c);
  struct Case {
    std::string path;
    bool advised;
  };
  const Case cases[] = {
      {under, true},
      {capitals, true},
      {std::string(programFiles) + "\\\\FS2002\\", true},
      {programFiles, false},
      {std::string(programFiles) + " Extra\\FS2002", false},
      {"C:\\FS2002\\Aircraft", false},
      {"D:" + under.substr(2), false},
  };
  for (const Case& test : cases) {
    try {
      ThrowWindowsError("delete file", test.path, ERROR_ACCESS_DENIED);
    } catch (const FsError& error) {
      EXPECT_EQ(
          error.reason().find("start Quillmoor as the simulator is started") != std::string::npos,
          test.advised)
          << test.path << ": " << error.reason();
    }
  }
}

TEST_F(Win32FileSystemTest, DrivesComeFromWindows) {
  const std::vector<char> drives = ListDrives();
  EXPECT_NE(std::find(drives.begin(), drives.end(), 'C'), drives.end());
  EXPECT_TRUE(std::is_sorted(drives.begin(), drives.end()));
  EXPECT_EQ(CurrentDirectory(), "C:\\work");
}

}  // namespace
}  // namespace qm::platform

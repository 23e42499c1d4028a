/*
 * Tests the platform's file readers and writers through a WinePrefix, where drive-letter paths
 * reach host folders: TextFileReader splits lines, ReadFileBytes and FileToRead take whole files,
 * and BinaryFileWriter and WriteFileBytes write them. Each test makes its own prefix, writes host
 * files with the test helpers, then opens them by drive path, often spelled in other letter case
 * than on disk. Every refusal is expected as an FsError.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include "platform/folder_walk.h"
#include "platform/fs_error.h"
#include "support/wine_prefix.h"

namespace qm::platform {
namespace {
namespace fs = std::filesystem;

// Reads until AtEnd, so an empty file gives no lines, and a line ending at the file's end adds no
// empty line after it.
std::vector<std::string> ReadAllLines(std::string_view path) {
  TextFileReader reader(path);
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
  return lines;
}

TEST(TextFileReader, LinesEndAtCrCrLfOrLoneLf) {
  test::WinePrefix prefix;
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // CR LF is one ending, and a lone CR or lone LF is one each: "a\r\r\nb" has an empty line
  // between, and so has "a\n\rb", where LF then CR are two endings. Bytes above 0x7F and NUL pass
  // through as they are.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\r\n", {""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {std::string("\x80\xFF\x00z\r\n", 6), {std::string("\x80\xFF\x00z", 4)}},
  };
  // The same file is written over for each case, and read through an upper-case spelling of its
  // path.
  for (const Case& c : cases) {
    test::WriteFile(prefix.Host("C:\\work\\lines.txt"), c.bytes);
    EXPECT_EQ(ReadAllLines("C:\\WORK\\LINES.TXT"), c.lines) << testing::PrintToString(c.bytes);
  }
}

TEST(TextFileReader, MissingFileFailsToOpen) {
  test::WinePrefix prefix;
  // A folder fails to open just as a missing file does.
  EXPECT_THROW(TextFileReader("C:\\work\\none.cfg"), FsError);
  EXPECT_THROW(TextFileReader("C:\\work"), FsError);
}

#ifndef _WIN32
// Linux only: Windows has no FIFOs or device files.
TEST(TextFileReader, OnlyRegularFilesOpen) {
  test::WinePrefix prefix;
  for (const test::SpecialFile kind : test::kSpecialFiles) {
    // Each kind is removed after its check, so the next one can be made under the same name.
    test::MakeSpecialFile(prefix.Host("C:\\work\\special.cfg"), kind);
    EXPECT_THROW(TextFileReader("C:\\work\\special.cfg"), FsError) << test::NameOf(kind);
    fs::remove(prefix.Host("C:\\work\\special.cfg"));
  }
}
#endif  // _WIN32

TEST(TextFileReader, LinesLongerThanABlockAndALineEndAcrossBlocks) {
  test::WinePrefix prefix;
  const std::string longLine(200000, 'x');
  const std::string upToBlockEnd(65535,
                                 'y');  // its CR ends the first block, its LF begins the next
  // The long line and its CR LF take 200002 bytes, and 200002 % 65536 is 3394, so 62141 y's
  // follow. 200002 + 62141 is 262143, so the CR is the last byte of the fourth 65536-byte block
  // and its LF the first byte of the fifth.
  test::WriteFile(prefix.Host("C:\\work\\long.cfg"),
                  longLine + "\r\n" + upToBlockEnd.substr(200002 % 65536) + "\r\nz");
  TextFileReader reader("C:\\work\\long.cfg");
  // At 200000 bytes the line is longer than a block, so it must be joined from several reads.
  EXPECT_EQ(reader.ReadLine(), longLine);
  EXPECT_EQ(reader.ReadLine(), upToBlockEnd.substr(200002 % 65536));
  EXPECT_EQ(reader.ReadLine(), "z");
  EXPECT_TRUE(reader.AtEnd());
}

TEST(ReadFileBytes, TakesTheBytesOfRegularFilesOnly) {
  test::WinePrefix prefix;
  // A NUL and both line endings are kept byte for byte, with no text translation.
  test::WriteFile(prefix.Host("C:\\A\\aircraft.cfg"), std::string("a\r\nb\0c\n", 7));
  EXPECT_EQ(ReadFileBytes("C:\\A\\AIRCRAFT.CFG"), std::string("a\r\nb\0c\n", 7));
#ifndef _WIN32  // Windows has no FIFOs
  test::MakeSpecialFile(prefix.Host("C:\\A\\fifo.cfg"), test::SpecialFile::kFifo);
  EXPECT_THROW(ReadFileBytes("C:\\A\\fifo.cfg"), FsError);
#endif
  // A folder is refused even though its name looks like a file's.
  fs::create_directories(prefix.Host("C:\\A\\folder.cfg"));
  EXPECT_THROW(ReadFileBytes("C:\\A\\folder.cfg"), FsError);
  EXPECT_THROW(ReadFileBytes("C:\\A\\missing.cfg"), FsError);
}

// A walk opens what it finds while it is in the folder, and another thread reads it later
// into one buffer after another file: each read gives that file's bytes and nothing of a
// longer one read before, and what is not a regular file is refused when read.
TEST(FileToRead, ReadsWhatAWalkListedIntoABufferThatKeepsItsRoom) {
  test::WinePrefix prefix;
  test::WriteFile(prefix.Host("C:\\A\\long.cfg"), std::string(5000, 'L'));
  test::WriteFile(prefix.Host("C:\\A\\Short.cfg"), std::string("s\0t", 3));
  fs::create_directories(prefix.Host("C:\\A\\folder.cfg"));
  const auto folder = OpenFolder::Open("C:\\A");
  ASSERT_TRUE(folder);
  FileToRead longFile(*folder, "long.cfg");
  FileToRead shortFile(*folder, "Short.cfg");
  std::string buffer;
  // The buffer keeps the room of the 5000-byte read; the next result must still be exactly 3
  // bytes, with no tail of the longer file.
  EXPECT_EQ(longFile.ReadInto(buffer), std::string(5000, 'L'));
  EXPECT_EQ(shortFile.ReadInto(buffer), std::string("s\0t", 3));
  // A missing name fails when the FileToRead is made, but a folder only when it is read.
  EXPECT_THROW(FileToRead(*folder, "missing.cfg"), FsError);
  EXPECT_THROW(
      {
        FileToRead notAFile(*folder, "folder.cfg");
        notAFile.ReadInto(buffer);
      },
      FsError);
}

TEST(BinaryFileWriter, WritesExactlyTheBytesAndCutsAnOldFile) {
  test::WinePrefix prefix;
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // The old file's 1000 bytes are more than the 256 written, so the equality below shows the old
  // file was cut.
  test::WriteFile(prefix.Host("C:\\work\\out.bin"), std::string(1000, 'x'));
  {
    BinaryFileWriter writer("C:\\work\\OUT.BIN");
    writer.Write(all.substr(0, 100));
    writer.Write(all.substr(100));
    writer.Close();
  }
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\work\\out.bin")), all);
  // Empty content still makes a file, of size zero.
  WriteFileBytes("C:\\work\\empty.bin", "");
  EXPECT_EQ(fs::file_size(prefix.Host("C:\\work\\empty.bin")), 0u);
}

TEST(BinaryFileWriter, ReadOnlyFileOrMissingFolderFails) {
  test::WinePrefix prefix;
  test::WriteFile(prefix.Host("C:\\work\\locked.cfg"), "keep");
  fs::permissions(prefix.Host("C:\\work\\locked.cfg"), fs::perms::owner_write,
                  fs::perm_options::remove);
  EXPECT_THROW(WriteFileBytes("C:\\work\\locked.cfg", "new"), FsError);
  // The refused write leaves the old content untouched.
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\work\\locked.cfg")), "keep");
  // A missing folder is not made for the file.
  EXPECT_THROW(WriteFileBytes("C:\\work\\no\\file.cfg", "new"), FsError);
}

}  // namespace
}  // namespace qm::platform

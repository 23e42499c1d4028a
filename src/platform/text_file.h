#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/native_handle.h"

namespace qm::platform {

// The line end the program writes, and the one configuration texts join their lines with.
inline constexpr std::string_view kCrLf = "\r\n";

// Sequential text input. A line ends at CR, CR LF or a lone LF; the line end is not part of
// the line, and the last line may end at the end of the file. The file is read as the lines
// are asked for, so reading its first lines does not read the rest. Only regular files open:
// a FIFO or a device would block or never end.
class OpenFolder;

class TextFileReader {
 public:
  explicit TextFileReader(std::string_view path);  // throws FsError
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  bool AtEnd();
  std::string ReadLine();  // throws FsError past the end

 private:
  void Open(const char* operation, int fd);  // takes a file just opened, or its failure
  bool Fill();                               // reads the next block; false at the end of the file

  std::string path_;
  NativeHandle fd_ = kNoHandle;
  std::string buffer_;
  std::size_t pos_ = 0;  // next unread byte of buffer_
};

// The whole of a regular file, read in one go into the text returned (as many reads as the
// host needs, normally one). Refuses what TextFileReader refuses and throws FsError the same
// way.
std::string ReadFileBytes(std::string_view path);

// A file a walk listed, opened while the walk is in its folder and read afterwards, on any
// thread: so the walk can go on listing folders while another thread reads what it found.
// Reading refuses what ReadFileBytes refuses and throws FsError the same way.
class FileToRead {
 public:
  FileToRead(const OpenFolder& folder, const std::string& name);  // throws FsError
  FileToRead(FileToRead&& other) noexcept;
  FileToRead& operator=(FileToRead&& other) noexcept;
  FileToRead(const FileToRead&) = delete;
  ~FileToRead();

  // Reads the whole file into `buffer`, whose room is kept from one file to the next (a walk
  // that reads thousands of files allocates room for the largest only), and closes it. Gives
  // the file's bytes, held in the buffer until its next use.
  std::string_view ReadInto(std::string& buffer);

 private:
  NativeHandle fd_ = kNoHandle;
  std::string windowsPath_;  // for messages
};

// Binary output: creates the file, or cuts an existing one to length 0, then writes bytes in
// order. Closing flushes; a failure throws FsError.
class BinaryFileWriter {
 public:
  explicit BinaryFileWriter(std::string_view path);
  ~BinaryFileWriter();
  BinaryFileWriter(const BinaryFileWriter&) = delete;
  BinaryFileWriter& operator=(const BinaryFileWriter&) = delete;

  void Write(std::string_view bytes);
  void Close();

 private:
  std::string path_;
  NativeHandle fd_ = kNoHandle;
};

// Writes the whole file through a BinaryFileWriter.
void WriteFileBytes(std::string_view path, std::string_view bytes);

}  // namespace qm::platform

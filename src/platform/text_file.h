#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qm::platform {

// Sequential text input. A line ends at CR, CR LF or a lone LF; the line end is not part of
// the line, and the last line may end at the end of the file.
class TextFileReader {
 public:
  explicit TextFileReader(std::string_view path);  // throws FsError

  bool AtEnd() const { return pos_ >= data_.size(); }
  std::string ReadLine();  // throws FsError past the end
  void Rewind() { pos_ = 0; }

 private:
  std::string path_;
  std::string data_;
  std::size_t pos_ = 0;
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
  int fd_ = -1;
};

// Writes the whole file through a BinaryFileWriter.
void WriteFileBytes(std::string_view path, std::string_view bytes);

}  // namespace qm::platform

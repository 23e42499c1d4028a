#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/ansi.h"
#include "platform/folder_walk.h"
#include "platform/fs_error.h"
#include "platform/posix/file_io.h"
#include "platform/posix/host_path.h"

namespace qm::platform {

namespace {

constexpr std::size_t kBlockSize = 1 << 16;

// The first CR or LF at or after `from`; npos when there is none.
std::size_t FindLineEnd(const std::string& buffer, std::size_t from) {
  const auto end = std::find_if(buffer.begin() + static_cast<std::ptrdiff_t>(from), buffer.end(),
                                [](char c) { return c == '\r' || c == '\n'; });
  return end == buffer.end() ? std::string::npos : static_cast<std::size_t>(end - buffer.begin());
}

}  // namespace

// Files are opened without blocking, so that opening a FIFO returns at once and can be
// refused.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;

TextFileReader::TextFileReader(std::string_view path) : path_(path) {
  Open("open for reading", open(ResolveOrThrow("open for reading", path).host.c_str(), kReadFlags));
}

TextFileReader::TextFileReader(const OpenFolder& folder, const std::string& name)
    : path_(folder.Find(name).windowsPath) {
  Open("open for reading", folder.handle() >= 0
                               ? openat(folder.handle(), AnsiToUtf8(name).c_str(), kReadFlags)
                               : open(folder.Find(name).hostPath.c_str(), kReadFlags));
}

TextFileReader::TextFileReader(const FoundFile& file) : path_(file.windowsPath) {
  Open("open for reading", open(file.hostPath.c_str(), kReadFlags));
}

void TextFileReader::Open(const char* operation, int fd) {
  if (fd < 0) ThrowHostError(operation, path_, errno);
  fd_ = fd;
  struct stat st {};
  if (fstat(fd_, &st) != 0) {
    const int error = errno;
    close(fd_);
    ThrowHostError(operation, path_, error);
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd_);
    throw FsError(operation, path_, "it is not a regular file");
  }
  fileSize_ = static_cast<std::size_t>(st.st_size);
}

TextFileReader::~TextFileReader() {
  close(fd_);
}

bool TextFileReader::Fill() {
  buffer_.erase(0, pos_);
  pos_ = 0;
  char block[kBlockSize];
  for (;;) {
    const ssize_t n = read(fd_, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowHostError("read", path_, errno);
    buffer_.append(block, static_cast<std::size_t>(n));
    return n > 0;
  }
}

bool TextFileReader::AtEnd() {
  return pos_ >= buffer_.size() && !Fill();
}

std::string TextFileReader::ReadLine() {
  std::string line;
  AppendLine(line);
  return line;
}

void TextFileReader::AppendLine(std::string& text) {
  if (AtEnd()) throw FsError("read line", path_, "past the end of the file");
  for (;;) {
    const std::size_t end = FindLineEnd(buffer_, pos_);
    if (end == std::string::npos) {
      text.append(buffer_, pos_);
      pos_ = buffer_.size();
      if (!Fill()) return;  // the last line ends at the end of the file
      continue;
    }
    text.append(buffer_, pos_, end - pos_);
    pos_ = end + 1;
    // A CR at the end of the block: the LF that may follow belongs to this line end.
    if (buffer_[end] == '\r' && (pos_ < buffer_.size() || Fill()) && buffer_[pos_] == '\n') ++pos_;
    return;
  }
}

void TextFileReader::Rewind() {
  if (lseek(fd_, 0, SEEK_SET) != 0) ThrowHostError("rewind", path_, errno);
  buffer_.clear();
  pos_ = 0;
}

BinaryFileWriter::BinaryFileWriter(std::string_view path) : path_(path) {
  const HostPath resolved = ResolveOrThrow("open for writing", path);
  struct stat st {};
  if (resolved.exists && stat(resolved.host.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      (st.st_mode & S_IWUSR) == 0)
    throw FsError("open for writing", path_, "it is read-only");
  fd_ = open(resolved.host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) ThrowHostError("open for writing", path, errno);
  if (!resolved.exists) NoteEntryAdded(resolved.host);
}

BinaryFileWriter::~BinaryFileWriter() {
  if (fd_ >= 0) close(fd_);
}

void BinaryFileWriter::Write(std::string_view bytes) {
  WriteAll(fd_, bytes, path_);
}

void BinaryFileWriter::Close() {
  const int fd = fd_;
  fd_ = -1;
  if (fd >= 0 && close(fd) != 0) ThrowHostError("close", path_, errno);
}

void WriteFileBytes(std::string_view path, std::string_view bytes) {
  BinaryFileWriter writer(path);
  writer.Write(bytes);
  writer.Close();
}

}  // namespace qm::platform

#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/fs_error.h"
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

TextFileReader::TextFileReader(std::string_view path) : path_(path) {
  const auto host = ResolveOrThrow("open for reading", path).host;
  // Without blocking, so that opening a FIFO returns at once and can be refused.
  fd_ = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) ThrowHostError("open for reading", path, errno);
  struct stat st {};
  if (fstat(fd_, &st) != 0) {
    const int error = errno;
    close(fd_);
    ThrowHostError("open for reading", path, error);
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd_);
    throw FsError("open for reading", path_, "it is not a regular file");
  }
  fileSize_ = static_cast<std::size_t>(st.st_size);
}

TextFileReader::~TextFileReader() {
  close(fd_);
}

bool TextFileReader::Fill() {
  buffer_.erase(0, pos_);
  pos_ = 0;
  const std::size_t kept = buffer_.size();
  buffer_.resize(kept + kBlockSize);
  for (;;) {
    const ssize_t n = read(fd_, buffer_.data() + kept, kBlockSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      buffer_.resize(kept);
      ThrowHostError("read", path_, error);
    }
    buffer_.resize(kept + static_cast<std::size_t>(n));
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
  while (!bytes.empty()) {
    const ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowHostError("write", path_, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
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

#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs_error.h"
#include "platform/posix/host_path.h"

namespace qm::platform {

TextFileReader::TextFileReader(std::string_view path) : path_(path) {
  const auto host = ResolveOrThrow("open for reading", path).host;
  const int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowHostError("open for reading", path, errno);
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      close(fd);
      ThrowHostError("read", path, error);
    }
    data_.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
}

std::string TextFileReader::ReadLine() {
  if (AtEnd()) throw FsError("read line", path_, "past the end of the file");
  const std::size_t end = data_.find_first_of("\r\n", pos_);
  if (end == std::string::npos) {
    std::string line = data_.substr(pos_);
    pos_ = data_.size();
    return line;
  }
  std::string line = data_.substr(pos_, end - pos_);
  pos_ = end + 1;
  if (data_[end] == '\r' && pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  return line;
}

BinaryFileWriter::BinaryFileWriter(std::string_view path) : path_(path) {
  const HostPath resolved = ResolveOrThrow("open for writing", path);
  struct stat st {};
  if (resolved.exists && stat(resolved.host.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      (st.st_mode & S_IWUSR) == 0)
    throw FsError("open for writing", path_, "it is read-only");
  fd_ = open(resolved.host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) ThrowHostError("open for writing", path, errno);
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

#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/ansi.h"
#include "platform/folder_walk.h"
#include "platform/fs_error.h"
#include "platform/posix/file_io.h"
#include "platform/posix/host_path.h"

namespace qm::platform {

namespace {

constexpr std::size_t kBlockSize = 1 << 16;

// Files are opened without blocking, so that opening a FIFO returns at once and can be
// refused.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;

// Takes a file just opened (or its failure); only a regular file is kept. Gives its size.
// `pathOf` names the file for a message: a walk builds that name only when it is needed.
template <typename PathOf>
std::size_t TakeRegularFile(const char* operation, int fd, const PathOf& pathOf) {
  if (fd < 0) ThrowHostError(operation, pathOf(), errno);
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    const int error = errno;
    close(fd);
    ThrowHostError(operation, pathOf(), error);
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    throw FsError(operation, pathOf(), "it is not a regular file");
  }
  return static_cast<std::size_t>(st.st_size);
}

int OpenIn(const OpenFolder& folder, const std::string& name) {
  return folder.handle() >= 0 ? openat(folder.handle(), AnsiToUtf8(name).c_str(), kReadFlags)
                              : open(folder.Find(name).hostPath.c_str(), kReadFlags);
}

// Reads the open file to its end into `buffer` from its start, then closes it; gives how many
// bytes it holds. The buffer only ever grows: its room is kept for the next file. One byte
// more than the size is asked for, so that a short read shows the end without a second read.
template <typename PathOf>
std::size_t ReadAllAndClose(int fd, std::size_t size, std::string& buffer, const PathOf& pathOf) {
  if (buffer.size() < size + 1) buffer.resize(size + 1);
  std::size_t filled = 0;
  for (;;) {
    const ssize_t n = read(fd, buffer.data() + filled, buffer.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      ThrowHostError("read", pathOf(), error);
    }
    filled += static_cast<std::size_t>(n);
    if (n == 0 || filled < buffer.size()) break;  // a regular file reads short only at its end
    buffer.resize(buffer.size() * 2);             // it grew since it was opened
  }
  close(fd);
  return filled;
}

}  // namespace

TextFileReader::TextFileReader(std::string_view path) : path_(path) {
  Open("open for reading", open(ResolveOrThrow("open for reading", path).host.c_str(), kReadFlags));
}

void TextFileReader::Open(const char* operation, int fd) {
  TakeRegularFile(operation, fd, [this] { return path_; });
  fd_ = fd;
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

std::string ReadFileBytes(std::string_view path) {
  const auto pathOf = [path] { return std::string(path); };
  const int fd = open(ResolveOrThrow("open for reading", path).host.c_str(), kReadFlags);
  std::string bytes;
  bytes.resize(ReadAllAndClose(fd, TakeRegularFile("open for reading", fd, pathOf), bytes, pathOf));
  return bytes;
}

FileToRead::FileToRead(const OpenFolder& folder, const std::string& name)
    : fd_(OpenIn(folder, name)) {
  const int error = errno;
  windowsPath_ = folder.windowsPath();
  if (!windowsPath_.ends_with('\\')) windowsPath_ += '\\';
  windowsPath_ += name;
  if (fd_ < 0) ThrowHostError("open for reading", windowsPath_, error);
}

FileToRead::FileToRead(FileToRead&& other) noexcept
    : fd_(std::exchange(other.fd_, kNoHandle)), windowsPath_(std::move(other.windowsPath_)) {}

FileToRead& FileToRead::operator=(FileToRead&& other) noexcept {
  if (fd_ >= 0) close(fd_);
  fd_ = std::exchange(other.fd_, kNoHandle);
  windowsPath_ = std::move(other.windowsPath_);
  return *this;
}

FileToRead::~FileToRead() {
  if (fd_ >= 0) close(fd_);
}

std::string_view FileToRead::ReadInto(std::string& buffer) {
  const int fd = std::exchange(fd_, kNoHandle);  // closed below whatever happens
  const auto pathOf = [this] { return windowsPath_; };
  const std::size_t size = TakeRegularFile("open for reading", fd, pathOf);
  return std::string_view(buffer.data(), ReadAllAndClose(fd, size, buffer, pathOf));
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

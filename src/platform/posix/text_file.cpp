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

// Files are opened without blocking, so that opening a FIFO returns at once and can be
// refused.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;

// Takes a file just opened (or its failure) for `path`; only a regular file is kept. Gives
// its size.
std::size_t TakeRegularFile(const char* operation, int fd, const std::string& path) {
  if (fd < 0) ThrowHostError(operation, path, errno);
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    const int error = errno;
    close(fd);
    ThrowHostError(operation, path, error);
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    throw FsError(operation, path, "it is not a regular file");
  }
  return static_cast<std::size_t>(st.st_size);
}

int OpenIn(const OpenFolder& folder, const std::string& name) {
  return folder.handle() >= 0 ? openat(folder.handle(), AnsiToUtf8(name).c_str(), kReadFlags)
                              : open(folder.Find(name).hostPath.c_str(), kReadFlags);
}

// Reads the open file to its end into one text sized for it, then closes it. One byte more
// than the size is asked for, so that a short read shows the end without a second read.
std::string ReadAllAndClose(int fd, std::size_t size, const std::string& path) {
  std::string bytes(size + 1, '\0');
  std::size_t filled = 0;
  for (;;) {
    const ssize_t n = read(fd, bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      ThrowHostError("read", path, error);
    }
    filled += static_cast<std::size_t>(n);
    if (n == 0 || filled < bytes.size()) break;  // a regular file reads short only at its end
    bytes.resize(bytes.size() * 2);              // it grew since it was opened
  }
  close(fd);
  bytes.resize(filled);
  return bytes;
}

}  // namespace

TextFileReader::TextFileReader(std::string_view path) : path_(path) {
  Open("open for reading", open(ResolveOrThrow("open for reading", path).host.c_str(), kReadFlags));
}

void TextFileReader::Open(const char* operation, int fd) {
  TakeRegularFile(operation, fd, path_);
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
  const std::string windowsPath(path);
  const int fd = open(ResolveOrThrow("open for reading", path).host.c_str(), kReadFlags);
  return ReadAllAndClose(fd, TakeRegularFile("open for reading", fd, windowsPath), windowsPath);
}

std::string ReadFileBytes(const OpenFolder& folder, const std::string& name) {
  const std::string windowsPath = folder.Find(name).windowsPath;
  const int fd = OpenIn(folder, name);
  return ReadAllAndClose(fd, TakeRegularFile("open for reading", fd, windowsPath), windowsPath);
}

std::string ReadFileBytes(const FoundFile& file) {
  const int fd = open(file.hostPath.c_str(), kReadFlags);
  return ReadAllAndClose(fd, TakeRegularFile("open for reading", fd, file.windowsPath),
                         file.windowsPath);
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

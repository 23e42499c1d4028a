#include "platform/posix/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "platform/fs_error.h"
#include "platform/posix/host_path.h"

namespace qm::platform {

int FileDescriptor::close(int fd) {
  return ::close(fd);
}

void CopyBytes(int in, int out, std::string_view source, std::string_view destination) {
  for (;;) {
    const ssize_t n = copy_file_range(in, nullptr, out, nullptr, std::size_t{1} << 30, 0);
    if (n == 0) return;
    if (n > 0) continue;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
      ThrowHostError("copy file", destination, errno);
    break;
  }
  // Not zero-filled: clearing 1 MiB for each file cost more than copying a small file.
  constexpr std::size_t kBufferSize = std::size_t{1} << 20;
  const auto buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
  for (;;) {
    const ssize_t n = read(in, buffer.get(), kBufferSize);
    if (n == 0) return;
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowHostError("copy file", source, errno);
    }
    WriteAll(out, std::string_view(buffer.get(), static_cast<std::size_t>(n)), destination);
  }
}

void WriteAll(int fd, std::string_view bytes, std::string_view path) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowHostError("write", path, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

namespace {

// Whether a folder's flush failed only because there is none to be had: the file system does
// not flush folders (EINVAL, ENOTSUP), refuses a flush through a descriptor opened for reading,
// as folders must be (EBADF), or the folder cannot be opened for reading at all (EACCES).
bool NoFlushToBeHad(int error, bool opening) {
  if (opening) return error == EACCES;
  return error == EINVAL || error == ENOTSUP || error == EBADF;
}

}  // namespace

void FlushFolder(int folder, const char* operation, std::string_view path) {
  if (fsync(folder) == 0) return;
  const int error = errno;
  if (!NoFlushToBeHad(error, false))
    throw NotFlushed(operation, std::string(path), std::strerror(error));
}

void FlushFolder(const std::filesystem::path& folder, const char* operation,
                 std::string_view path) {
  const FileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.fd >= 0) return FlushFolder(fd.fd, operation, path);
  const int error = errno;
  if (!NoFlushToBeHad(error, true))
    throw NotFlushed(operation, std::string(path), std::strerror(error));
}

}  // namespace qm::platform

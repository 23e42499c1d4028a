#pragma once

#include <string_view>

// Descriptor-level helpers of the POSIX back end.
namespace qm::platform {

// Closes the descriptor it holds when it goes.
struct FileDescriptor {
  explicit FileDescriptor(int f) : fd(f) {}
  ~FileDescriptor() {
    if (fd >= 0) close(fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int fd;

 private:
  static int close(int fd);
};

// Copies the rest of `in` to `out`, in the kernel where it can (copy_file_range). The paths
// name the two files in a failure.
void CopyBytes(int in, int out, std::string_view source, std::string_view destination);

// Writes all of `bytes`; `path` names the file in a failure.
void WriteAll(int fd, std::string_view bytes, std::string_view path);

}  // namespace qm::platform

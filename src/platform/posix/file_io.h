#pragma once

#include <filesystem>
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

// Puts the folder's entries (a name just given, a folder just made) on the disk. Called once
// the work is done, so a failure throws NotFlushed for `operation` on `path`. A folder that
// cannot be flushed at all (its file system has no flush of folders, or it cannot be opened to
// flush) counts as flushed, as other careful programs take it.
void FlushFolder(const std::filesystem::path& folder, const char* operation, std::string_view path);
// The same for a folder held open.
void FlushFolder(int folder, const char* operation, std::string_view path);

}  // namespace qm::platform

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qm::test {

// The calls by which the program writes, names, deletes and flushes files, as an executable
// linked with system_call_log.cpp and `-Wl,--wrap=` for each of them sees them: each call on an
// entry below the root is logged, then passed on, unless a test has it fail. One log at a time.
//
// A call is logged as one line: what it does, then the paths below the root, with "/" and the
// program's own temporary names as "<tmp1>", "<tmp2>", ... in the order they first appear:
//   write P              write, copy_file_range into P
//   flush P              fsync, fdatasync of the file P
//   flush-folder P       fsync, fdatasync of the folder P
//   flush-volume P       syncfs through P
//   name P -> Q          rename, renameat, renameat2, link, linkat
//   delete P             unlink, unlinkat
//   make-folder P        mkdir
// Only calls that took effect are logged, and a run of equal lines once (a file written in
// pieces); a call a test made fail is logged with " failed" after it. Opening a folder
// ("open-folder P", open with O_DIRECTORY) is logged only when it is made to fail.
class SystemCallLog {
 public:
  explicit SystemCallLog(const std::filesystem::path& root);
  ~SystemCallLog();
  SystemCallLog(const SystemCallLog&) = delete;
  SystemCallLog& operator=(const SystemCallLog&) = delete;

  std::vector<std::string> Lines() const;

  // Every call that would be logged as `line` ("flush-folder A") fails with `error` instead,
  // and is not passed on; only the first `times` such calls, when given (a rename that says it
  // cannot refuse to replace, then the hard link that does its work under the same line).
  static constexpr int kEveryTime = -1;
  void Fail(const std::string& line, int error, int times = kEveryTime);
};

}  // namespace qm::test

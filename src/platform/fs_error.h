#pragma once

#include <stdexcept>
#include <string>

namespace qm::platform {

// The reason given when an operation refuses to work through a link.
inline constexpr const char* kIsALinkReason = "it is a link";

// Every failing file-system operation throws this. It names the operation, the Windows path
// (ANSI) and the host's reason, so a caller can show a message that names all three.
class FsError : public std::runtime_error {
 public:
  FsError(std::string operation, std::string path, std::string reason)
      : std::runtime_error(operation + " \"" + path + "\": " + reason),
        operation_(std::move(operation)),
        path_(std::move(path)),
        reason_(std::move(reason)) {}

  const std::string& operation() const { return operation_; }
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string operation_;
  std::string path_;
  std::string reason_;
};

// Thrown where the process, or the system, has no handle left to open one more file or
// folder: a caller holding handles of its own may let some go and try again.
class OutOfHandles : public FsError {
 public:
  using FsError::FsError;
};

// Thrown where the work is done but its last flush failed: a new file or folder has its name,
// readable now, yet a crash or a power loss may still take the name away. Not "nothing
// happened": a caller keeps every copy it relies on, and reports the failure.
class NotFlushed : public FsError {
 public:
  using FsError::FsError;
};

// The reason a move gives when its original could not be deleted once it had its copy, and the
// copy could not be deleted again either: the file stays in its place, and says where its
// second name is.
inline std::string WithCopyThatStays(const std::string& reason, const std::string& copy) {
  return reason + "; its copy \"" + copy + "\" could not be deleted again, and stays there too";
}

}  // namespace qm::platform

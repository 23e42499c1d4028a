#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a Windows path names a host file: parsing and the letter-case-blind walk. Internal to
// the POSIX back end.
namespace qm::platform {

struct WindowsPath {
  char drive;                           // as written
  std::vector<std::string> components;  // ANSI, without empty, "." and ".." parts
};

// "C:", "C:\", "C:\a\\b\": a run of separators is one, a trailing one is ignored. "\" and "/"
// both separate, "." and ".." are applied as Windows applies them. Nothing for a path that
// does not start with a drive letter and a colon.
std::optional<WindowsPath> ParseWindowsPath(std::string_view path);

struct HostPath {
  std::filesystem::path host;  // the components found on disk, the rest as spelled
  bool exists = false;
  struct stat link {};   // lstat of host, when it exists
  std::string diskName;  // last component as spelled on disk (ANSI); empty for a root
};

// Nothing when the path is not a full Windows path or its drive is not mapped.
std::optional<HostPath> ResolveHostPath(std::string_view windowsPath);

// ResolveHostPath, throwing FsError for `operation` when the path names no drive.
HostPath ResolveOrThrow(const char* operation, std::string_view windowsPath);

// FsError for `operation` with the host's reason for `error` (an errno value).
[[noreturn]] void ThrowHostError(const char* operation, std::string_view windowsPath, int error);

}  // namespace qm::platform

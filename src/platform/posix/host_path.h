#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows_path.h"

// How a Windows path names a host file: the letter-case-blind walk. Internal to
// the POSIX back end.
namespace qm::platform {

struct HostPath {
  std::filesystem::path host;  // the components found on disk, the rest as spelled
  bool exists = false;
  struct stat link {};   // lstat of host, when it exists
  std::string diskName;  // last component as spelled on disk (ANSI); empty for a root
  std::string spelled;   // the whole path, "C:\" and the components as spelled on disk
};

// Hidden, on a host without that attribute: a name that begins with ".".
inline bool IsHiddenName(std::string_view name) {
  return !name.empty() && name.front() == '.';
}

// The name by which a Windows path names a host entry, or nothing when no Windows path can
// name it: a name holding "\" (it would split into other components), "." or "..", or one
// that does not come back unchanged from the ANSI code page (two such names would read the
// same, so a path could name the wrong one).
std::optional<std::string> WindowsNameOf(std::string_view hostName);

// The host path naming each component as spelled, with no look at the disk; nothing when the
// path is not a full Windows path or its drive is not mapped.
std::optional<std::string> HostPathAsSpelled(std::string_view windowsPath);

// Nothing when the path is not a full Windows path or its drive is not mapped.
std::optional<HostPath> ResolveHostPath(std::string_view windowsPath);

// Entries this process adds or removes, so that the letter-case-blind matching of their
// folder stays in step without reading the folder again.
void NoteEntryAdded(const std::filesystem::path& entry);
void NoteEntryRemoved(const std::filesystem::path& entry);

// ResolveHostPath, throwing FsError for `operation` when the path names no drive.
HostPath ResolveOrThrow(const char* operation, std::string_view windowsPath);

// FsError for `operation` with the host's reason for `error` (an errno value).
[[noreturn]] void ThrowHostError(const char* operation, std::string_view windowsPath, int error);

}  // namespace qm::platform

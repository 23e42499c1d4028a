#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a full Windows path is read, the same for both back ends.
namespace qm::platform {

struct WindowsPath {
  char drive;                           // as written
  std::vector<std::string> components;  // ANSI, without empty, "." and ".." parts
};

// "C:", "C:\", "C:\a\\b\": a run of separators is one, a trailing one is ignored. "\" and "/"
// both separate, "." and ".." are applied as Windows applies them. Nothing for a path that
// does not start with a drive letter and a colon, or that holds a NUL (it names nothing).
std::optional<WindowsPath> ParseWindowsPath(std::string_view path);

// Whether `path` is `folder` or lies inside it, letter case aside; both spelled alike
// otherwise (one separator between components, none at the end).
bool IsWithinFolder(std::string_view path, std::string_view folder);

}  // namespace qm::platform

/*
 * Parses a drive-letter path into its drive and its components, resolving "." and "..", and tests
 * whether one path lies inside a folder, letter case aside.
 */
#include "platform/windows_path.h"

#include <cctype>

#include "platform/ansi.h"

namespace qm::platform {
namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

std::optional<WindowsPath> ParseWindowsPath(std::string_view path) {
  if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0])) ||
      path.find('\0') != std::string_view::npos)
    return std::nullopt;
  WindowsPath parsed{path[0], {}};
  std::size_t i = 2;
  while (i < path.size()) {
    while (i < path.size() && IsSeparator(path[i])) ++i;
    const std::size_t start = i;
    while (i < path.size() && !IsSeparator(path[i])) ++i;
    const std::string_view part = path.substr(start, i - start);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A ".." at the root is dropped: "C:\..\a" gives just the component "a".
      if (!parsed.components.empty()) parsed.components.pop_back();
      continue;
    }
    parsed.components.emplace_back(part);
  }
  return parsed;
}

bool IsWithinFolder(std::string_view path, std::string_view folder) {
  const std::string inner = AnsiLower(std::string(path));
  const std::string outer = AnsiLower(std::string(folder));
  // The appended separator keeps "C:\ab" from counting as inside "C:\a".
  return inner == outer || inner.starts_with(outer + "\\");
}

}  // namespace qm::platform

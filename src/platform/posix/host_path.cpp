#include "platform/posix/host_path.h"

#include <dirent.h>

#include <cctype>
#include <cstring>

#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "platform/posix/drives.h"

namespace qm::platform {
namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// The entry of `folder` whose name matches `name` without regard to letter case; when
// several do (a host may hold names that differ only in case), the first in byte order.
std::optional<std::string> FindCaseBlind(const fs::path& folder, const std::string& name) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return std::nullopt;
  const std::string wanted = AnsiLower(name);
  std::optional<std::string> found;
  while (const dirent* entry = readdir(dir)) {
    const std::string hostName = entry->d_name;
    const auto windowsName = WindowsNameOf(hostName);
    if (windowsName && AnsiLower(*windowsName) == wanted && (!found || hostName < *found))
      found = hostName;
  }
  closedir(dir);
  return found;
}

// The drive and the components as far as they were found on disk, the rest as given.
std::string Spelled(char drive, const std::vector<std::string>& components) {
  std::string spelled{static_cast<char>(std::toupper(static_cast<unsigned char>(drive))), ':'};
  for (const std::string& component : components) spelled += "\\" + component;
  if (components.empty()) spelled += '\\';
  return spelled;
}

}  // namespace

std::optional<std::string> WindowsNameOf(std::string_view hostName) {
  if (hostName.empty() || hostName == "." || hostName == ".." ||
      hostName.find('\\') != std::string_view::npos)
    return std::nullopt;
  std::string ansi = Utf8ToAnsi(hostName);
  if (AnsiToUtf8(ansi) != hostName) return std::nullopt;
  return ansi;
}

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
      if (!parsed.components.empty()) parsed.components.pop_back();
      continue;
    }
    parsed.components.emplace_back(part);
  }
  return parsed;
}

std::optional<HostPath> ResolveHostPath(std::string_view windowsPath) {
  const auto parsed = ParseWindowsPath(windowsPath);
  if (!parsed) return std::nullopt;
  const auto root = DriveMap::Current().HostRoot(parsed->drive);
  if (!root) return std::nullopt;

  HostPath result;
  result.host = *root;
  for (const std::string& component : parsed->components) result.host /= AnsiToUtf8(component);
  if (lstat(result.host.c_str(), &result.link) == 0) {
    result.exists = true;
    if (!parsed->components.empty()) result.diskName = parsed->components.back();
    result.spelled = Spelled(parsed->drive, parsed->components);
    return result;
  }

  // The exact spelling is missing somewhere: walk it, matching each part without case.
  result.host = *root;
  std::vector<std::string> spelled = parsed->components;
  for (std::size_t i = 0; i < parsed->components.size(); ++i) {
    const std::string& component = parsed->components[i];
    std::string hostName = AnsiToUtf8(component);
    struct stat st {};
    if (lstat((result.host / hostName).c_str(), &st) != 0) {
      const auto found = FindCaseBlind(result.host, component);
      if (!found) {
        for (; i < parsed->components.size(); ++i) result.host /= AnsiToUtf8(parsed->components[i]);
        result.spelled = Spelled(parsed->drive, spelled);
        return result;
      }
      hostName = *found;
      spelled[i] = Utf8ToAnsi(hostName);
    }
    result.host /= hostName;
  }
  result.exists = lstat(result.host.c_str(), &result.link) == 0;
  if (result.exists && !parsed->components.empty()) result.diskName = spelled.back();
  result.spelled = Spelled(parsed->drive, spelled);
  return result;
}

HostPath ResolveOrThrow(const char* operation, std::string_view windowsPath) {
  auto resolved = ResolveHostPath(windowsPath);
  if (resolved) return *std::move(resolved);
  const auto parsed = ParseWindowsPath(windowsPath);
  throw FsError(operation, std::string(windowsPath),
                parsed ? std::string("no drive ") + static_cast<char>(std::toupper(parsed->drive)) +
                             ": is mapped"
                       : "not a full path with a drive letter");
}

void ThrowHostError(const char* operation, std::string_view windowsPath, int error) {
  throw FsError(operation, std::string(windowsPath), std::strerror(error));
}

}  // namespace qm::platform

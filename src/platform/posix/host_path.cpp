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
    if (hostName == "." || hostName == "..") continue;
    if (AnsiLower(Utf8ToAnsi(hostName)) == wanted && (!found || hostName < *found))
      found = hostName;
  }
  closedir(dir);
  return found;
}

}  // namespace

std::optional<WindowsPath> ParseWindowsPath(std::string_view path) {
  if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0])))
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
    return result;
  }

  // The exact spelling is missing somewhere: walk it, matching each part without case.
  result.host = *root;
  for (std::size_t i = 0; i < parsed->components.size(); ++i) {
    const std::string& component = parsed->components[i];
    std::string hostName = AnsiToUtf8(component);
    struct stat st {};
    if (lstat((result.host / hostName).c_str(), &st) != 0) {
      const auto found = FindCaseBlind(result.host, component);
      if (!found) {
        for (; i < parsed->components.size(); ++i) result.host /= AnsiToUtf8(parsed->components[i]);
        return result;
      }
      hostName = *found;
    }
    result.host /= hostName;
  }
  result.exists = lstat(result.host.c_str(), &result.link) == 0;
  if (result.exists && !parsed->components.empty())
    result.diskName = Utf8ToAnsi(result.host.filename().string());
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

#include "platform/posix/host_path.h"

#include <dirent.h>

#include <cctype>
#include <cstring>
#include <unordered_map>

#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "platform/posix/drives.h"

namespace qm::platform {
namespace fs = std::filesystem;

namespace {

// The names of a folder by their lower-cased ANSI form, for matching without regard to letter
// case. An index is kept while the folder's modification time says nothing changed, and the
// program's own additions are entered as they are made, so that filling a folder file by file
// (a backup folder) does not read the whole folder again for each file.
class CaseBlindIndexes {
 public:
  // The entry of `folder` whose name matches `name` without regard to letter case; when
  // several do (a host may hold names that differ only in case), the first in byte order.
  std::optional<std::string> Find(const fs::path& folder, const std::string& name) {
    const Index* index = Current(folder);
    if (!index) return std::nullopt;
    const auto it = index->names.find(AnsiLower(name));
    if (it == index->names.end()) return std::nullopt;
    return it->second;
  }

  void Added(const fs::path& entry) {
    const auto it = indexes_.find(entry.parent_path().string());
    if (it == indexes_.end()) return;
    struct stat st {};
    const auto name = WindowsNameOf(entry.filename().string());
    if (stat(entry.parent_path().c_str(), &st) != 0 || !name) {
      indexes_.erase(it);
      return;
    }
    it->second.modified = st.st_mtim;
    const std::string hostName = entry.filename().string();
    auto [slot, inserted] = it->second.names.emplace(AnsiLower(*name), hostName);
    if (!inserted && hostName < slot->second) slot->second = hostName;
  }

  void Removed(const fs::path& entry) { indexes_.erase(entry.parent_path().string()); }

 private:
  struct Index {
    dev_t device;
    ino_t inode;
    timespec modified;
    std::unordered_map<std::string, std::string> names;  // lowered ANSI -> host name
  };
  static constexpr std::size_t kMostFolders = 64;

  const Index* Current(const fs::path& folder) {
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) return nullptr;
    Index& index = indexes_[folder.string()];
    if (!index.names.empty() && index.device == st.st_dev && index.inode == st.st_ino &&
        index.modified.tv_sec == st.st_mtim.tv_sec && index.modified.tv_nsec == st.st_mtim.tv_nsec)
      return &index;
    if (indexes_.size() > kMostFolders) {
      indexes_.clear();
      return Current(folder);
    }
    index = {st.st_dev, st.st_ino, st.st_mtim, {}};
    DIR* dir = opendir(folder.c_str());
    if (!dir) return nullptr;
    while (const dirent* entry = readdir(dir)) {
      const std::string hostName = entry->d_name;
      const auto windowsName = WindowsNameOf(hostName);
      if (!windowsName) continue;
      auto [slot, inserted] = index.names.emplace(AnsiLower(*windowsName), hostName);
      if (!inserted && hostName < slot->second) slot->second = hostName;
    }
    closedir(dir);
    return &index;
  }

  std::unordered_map<std::string, Index> indexes_;  // by host folder path
};

CaseBlindIndexes& Indexes() {
  static CaseBlindIndexes indexes;
  return indexes;
}

// The drive and the components as far as they were found on disk, the rest as given.
std::string Spelled(char drive, const std::vector<std::string>& components) {
  std::string spelled{static_cast<char>(std::toupper(static_cast<unsigned char>(drive))), ':'};
  for (const std::string& component : components) spelled += "\\" + component;
  if (components.empty()) spelled += '\\';
  return spelled;
}

// The host path of the components as spelled, below the drive's root.
std::string AsSpelled(const fs::path& root, const std::vector<std::string>& components) {
  std::string path = root.native();
  for (const std::string& component : components) {
    if (path.empty() || path.back() != '/') path += '/';
    path += AnsiToUtf8(component);
  }
  return path;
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

std::optional<std::string> HostPathAsSpelled(std::string_view windowsPath) {
  const auto parsed = ParseWindowsPath(windowsPath);
  if (!parsed) return std::nullopt;
  const auto root = DriveMap::Current().HostRoot(parsed->drive);
  if (!root) return std::nullopt;
  return AsSpelled(*root, parsed->components);
}

std::optional<HostPath> ResolveHostPath(std::string_view windowsPath) {
  const auto parsed = ParseWindowsPath(windowsPath);
  if (!parsed) return std::nullopt;
  const auto root = DriveMap::Current().HostRoot(parsed->drive);
  if (!root) return std::nullopt;

  HostPath result;
  result.host = AsSpelled(*root, parsed->components);
  if (lstat(result.host.c_str(), &result.link) == 0) {
    result.exists = true;
    if (!parsed->components.empty()) result.diskName = parsed->components.back();
    result.spelled = Spelled(parsed->drive, parsed->components);
    return result;
  }

  // The exact spelling is missing somewhere: walk it, matching each part without case. Most
  // often only the last part is missing (a file about to be made), so start at the parent
  // when it is there as spelled.
  std::vector<std::string> spelled = parsed->components;
  std::size_t first = 0;
  struct stat parent {};
  if (parsed->components.size() > 1 && stat(result.host.parent_path().c_str(), &parent) == 0 &&
      S_ISDIR(parent.st_mode)) {
    result.host = result.host.parent_path();
    first = parsed->components.size() - 1;
  } else {
    result.host = *root;
  }
  for (std::size_t i = first; i < parsed->components.size(); ++i) {
    const std::string& component = parsed->components[i];
    std::string hostName = AnsiToUtf8(component);
    struct stat st {};
    if (lstat((result.host / hostName).c_str(), &st) != 0) {
      const auto found = Indexes().Find(result.host, component);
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

void NoteEntryAdded(const fs::path& entry) {
  Indexes().Added(entry);
}

void NoteEntryRemoved(const fs::path& entry) {
  Indexes().Removed(entry);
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
  if (error == EMFILE || error == ENFILE)
    throw OutOfHandles(operation, std::string(windowsPath), std::strerror(error));
  throw FsError(operation, std::string(windowsPath), std::strerror(error));
}

}  // namespace qm::platform

#include "platform/filesystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/ansi.h"
#include "platform/folder_walk.h"
#include "platform/fs_error.h"
#include "platform/posix/drives.h"
#include "platform/posix/file_io.h"
#include "platform/posix/host_path.h"

namespace qm::platform {
namespace {

HostPath ResolveExisting(const char* operation, std::string_view path) {
  HostPath resolved = ResolveOrThrow(operation, path);
  if (!resolved.exists) ThrowHostError(operation, path, ENOENT);
  return resolved;
}

// The attributes of an entry that exists; `link` is its lstat.
unsigned AttributesOf(const std::filesystem::path& host, const struct stat& link,
                      std::string_view diskName) {
  unsigned attributes = kNormal;
  struct stat target = link;
  if (S_ISLNK(link.st_mode)) {
    attributes |= kReparsePoint;
    if (stat(host.c_str(), &target) != 0) target = link;  // a dangling link is a plain file
  }
  if (S_ISDIR(target.st_mode)) attributes |= kDirectory;
  if (IsHiddenName(diskName)) attributes |= kHidden;
  if (!S_ISDIR(link.st_mode) && !S_ISLNK(link.st_mode) && (link.st_mode & S_IWUSR) == 0)
    attributes |= kReadOnly;
  return attributes;
}

}  // namespace

const char* WhyANameIsPassedOver() {
  return "no Windows path can hold its name";
}

std::string CurrentDirectory() {
  std::error_code ec;
  const auto host = std::filesystem::current_path(ec);
  if (ec) throw FsError("current directory", "", ec.message());
  auto windows = DriveMap::Current().ToWindowsPath(host);
  if (!windows)
    throw FsError("current directory", Utf8ToAnsi(host.string()), "no Windows path names it");
  return *windows;
}

std::string Lookup(std::string_view path, LookupFilter filter) {
  const auto resolved = ResolveHostPath(path);
  if (!resolved || !resolved->exists || resolved->diskName.empty()) return "";
  const unsigned attributes = AttributesOf(resolved->host, resolved->link, resolved->diskName);
  if (attributes & (kHidden | kSystem)) return "";
  if (filter == LookupFilter::kPlainFiles && (attributes & kDirectory)) return "";
  return resolved->diskName;
}

std::vector<std::string> ListFolder(std::string_view folder, ListFilter filter) {
  std::vector<std::string> names;
  for (ListedEntry& entry : ListFolderEntries(folder, filter).entries)
    names.push_back(std::move(entry.name));
  return names;
}

FolderListing ListFolderEntries(std::string_view folder, ListFilter filter) {
  const auto open = OpenFolder::Open(folder);
  if (!open) return {};
  return open->List(filter);
}

std::optional<std::string> SpelledOnDisk(std::string_view path) {
  const auto resolved = ResolveHostPath(path);
  if (!resolved || !resolved->exists) return std::nullopt;
  return resolved->spelled;
}

bool Exists(std::string_view path) {
  const auto resolved = ResolveHostPath(path);
  return resolved && resolved->exists;
}

unsigned GetAttributes(std::string_view path) {
  const HostPath resolved = ResolveExisting("read attributes", path);
  return AttributesOf(resolved.host, resolved.link, resolved.diskName);
}

void MakeFolder(std::string_view path) {
  const HostPath resolved = ResolveOrThrow("make folder", path);
  if (resolved.exists) ThrowHostError("make folder", path, EEXIST);
  if (mkdir(resolved.host.c_str(), 0777) != 0) ThrowHostError("make folder", path, errno);
  NoteEntryAdded(resolved.host);
  FlushFolder(resolved.host.parent_path(), "make folder", path);
}

void RemoveFolder(std::string_view path) {
  const HostPath resolved = ResolveExisting("remove folder", path);
  const int result =
      S_ISLNK(resolved.link.st_mode) ? unlink(resolved.host.c_str()) : rmdir(resolved.host.c_str());
  if (result != 0) ThrowHostError("remove folder", path, errno);
  NoteEntryRemoved(resolved.host);
}

void RemoveFileEvenIfReadOnly(std::string_view path) {
  const HostPath resolved = ResolveExisting("delete file", path);
  if (S_ISDIR(resolved.link.st_mode))
    throw FsError("delete file", std::string(path), "it is a folder");
  if (unlink(resolved.host.c_str()) != 0) ThrowHostError("delete file", path, errno);
  NoteEntryRemoved(resolved.host);
}

std::vector<char> ListDrives() {
  std::vector<char> letters;
  for (const Drive& d : DriveMap::Current().drives()) letters.push_back(d.letter);
  return letters;
}

std::optional<std::string> ToWindowsPath(const std::filesystem::path& host) {
  return DriveMap::Current().ToWindowsPath(host);
}

bool LiesWithinOnDisk(std::string_view path, std::string_view folder) {
  const auto idOf = [](const std::filesystem::path& host) -> std::optional<FolderId> {
    struct stat status {};
    if (stat(host.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    return FolderId{status.st_dev, status.st_ino};
  };
  const auto folderHost = ToHostPath(folder);
  const auto pathHost = ToHostPath(path);
  const std::optional<FolderId> target = folderHost ? idOf(*folderHost) : std::nullopt;
  if (!target || !pathHost) return false;
  // Where the path really leads: its links followed, as far as it exists.
  std::error_code error;
  std::filesystem::path real = std::filesystem::weakly_canonical(*pathHost, error);
  if (error) real = *pathHost;
  for (; !real.empty(); real = real.parent_path()) {
    if (idOf(real) == target) return true;
    if (real == real.parent_path()) break;
  }
  return false;
}

std::optional<std::filesystem::path> ToHostPath(std::string_view windowsPath) {
  const auto resolved = ResolveHostPath(windowsPath);
  if (!resolved) return std::nullopt;
  return resolved->host;
}

}  // namespace qm::platform

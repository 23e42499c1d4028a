#include "platform/folder_deletion.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "platform/listing_order.h"
#include "platform/posix/host_path.h"

namespace qm::platform {

std::optional<FolderUnderDeletion> FolderUnderDeletion::Open(std::string_view windowsPath) {
  const HostPath resolved = ResolveOrThrow("open folder", windowsPath);
  if (!resolved.exists) return std::nullopt;
  if (S_ISLNK(resolved.link.st_mode))
    throw FsError("open folder", std::string(windowsPath), kIsALinkReason);
  if (!S_ISDIR(resolved.link.st_mode)) return std::nullopt;
  const int fd = open(resolved.host.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) ThrowHostError("open folder", windowsPath, errno);
  struct stat st {};
  fstat(fd, &st);
  std::string path(windowsPath);
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return FolderUnderDeletion(fd, st.st_dev, std::move(path));
}

FolderUnderDeletion::FolderUnderDeletion(NativeHandle fd, unsigned long long volume,
                                         std::string windowsPath)
    : fd_(fd), volume_(volume), windowsPath_(std::move(windowsPath)) {}

FolderUnderDeletion::FolderUnderDeletion(FolderUnderDeletion&& other) noexcept
    : fd_(other.fd_), volume_(other.volume_), windowsPath_(std::move(other.windowsPath_)) {
  other.fd_ = -1;
}

FolderUnderDeletion::~FolderUnderDeletion() {
  if (fd_ >= 0) close(fd_);
}

std::string FolderUnderDeletion::PathOf(const std::string& name) const {
  return windowsPath_ + (windowsPath_.ends_with('\\') ? "" : "\\") + name;
}

std::vector<ListedEntry> FolderUnderDeletion::List(ListFilter filter) const {
  const int dup = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  DIR* dir = dup < 0 ? nullptr : fdopendir(dup);
  if (!dir) {
    if (dup >= 0) close(dup);
    ThrowHostError("list folder", windowsPath_, errno);
  }
  rewinddir(dir);
  std::vector<ListedEntry> entries;
  while (const dirent* entry = readdir(dir)) {
    const auto name = WindowsNameOf(entry->d_name);
    if (!name) continue;
    struct stat st {};
    if (fstatat(fd_, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    const bool isLink = S_ISLNK(st.st_mode);
    struct stat target = st;
    if (isLink && fstatat(fd_, entry->d_name, &target, 0) != 0) target = st;
    const bool isFolder = S_ISDIR(target.st_mode);
    const bool hidden = IsHiddenName(entry->d_name);
    const bool passes = filter == ListFilter::kEverything ||
                        (filter == ListFilter::kNormal && !isFolder && !hidden) ||
                        (filter == ListFilter::kNormalOrHidden && !isFolder) ||
                        (filter == ListFilter::kNormalOrDirectory && !hidden);
    if (passes) entries.push_back({*name, isFolder, isLink});
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const ListedEntry& a, const ListedEntry& b) {
    return ListedBefore(a.name, b.name);
  });
  return entries;
}

void FolderUnderDeletion::RemoveFile(const std::string& name) const {
  if (unlinkat(fd_, AnsiToUtf8(name).c_str(), 0) != 0)
    ThrowHostError("delete file", PathOf(name), errno);
}

FolderUnderDeletion FolderUnderDeletion::OpenSubfolder(const std::string& name) const {
  const std::string hostName = AnsiToUtf8(name);
  const int fd = openat(fd_, hostName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat st {};
    if (fstatat(fd_, hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
      throw FsError("open folder", PathOf(name), kIsALinkReason);
    ThrowHostError("open folder", PathOf(name), error);
  }
  FolderUnderDeletion sub(fd, 0, PathOf(name));
  struct stat st {};
  if (fstat(fd, &st) != 0) ThrowHostError("open folder", PathOf(name), errno);
  if (st.st_dev != volume_)
    throw FsError("open folder", PathOf(name), "another volume is mounted there");
  sub.volume_ = st.st_dev;
  return sub;
}

void FolderUnderDeletion::RemoveSubfolder(const std::string& name) const {
  const std::string hostName = AnsiToUtf8(name);
  struct stat st {};
  const bool isLink =
      fstatat(fd_, hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
  if (unlinkat(fd_, hostName.c_str(), isLink ? 0 : AT_REMOVEDIR) != 0)
    ThrowHostError("remove folder", PathOf(name), errno);
}

}  // namespace qm::platform

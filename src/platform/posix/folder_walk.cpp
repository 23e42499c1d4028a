#include "platform/folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>

#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "platform/listing_order.h"
#include "platform/posix/host_path.h"

namespace qm::platform {
namespace {

constexpr std::size_t kDirectoryBuffer = 32 * 1024;

// Opens a folder by its host path. The system takes no path of PATH_MAX bytes or more in one
// call: such a folder is reached a folder at a time, as each is a name in the one above.
int OpenFolderByPath(const std::string& hostPath) {
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  if (hostPath.size() < PATH_MAX) return open(hostPath.c_str(), kFlags);
  int fd = open(hostPath.starts_with('/') ? "/" : ".", kFlags);
  for (std::size_t start = 0; fd >= 0 && start < hostPath.size();) {
    std::size_t end = hostPath.find('/', start);
    if (end == std::string::npos) end = hostPath.size();
    if (end > start) {
      const int next = openat(fd, hostPath.substr(start, end - start).c_str(), kFlags);
      const int error = errno;
      close(fd);
      errno = error;
      fd = next;
    }
    start = end + 1;
  }
  return fd;
}

std::string Joined(const std::string& folder, std::string_view name, char separator) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  path += folder;
  if (path.empty() || path.back() != separator) path += separator;
  path += name;
  return path;
}

bool Passes(ListFilter filter, bool isFolder, bool isHidden) {
  switch (filter) {
    case ListFilter::kNormal:
      return !isFolder && !isHidden;
    case ListFilter::kNormalOrHidden:
      return !isFolder;
    case ListFilter::kNormalOrDirectory:
      return !isHidden;
    case ListFilter::kEverything:
      return true;
  }
  return false;
}

// Whether a host name is its own Windows name, without converting it: plain ASCII without
// "\\" (the listing never gives "." and ".." here).
bool IsPlainName(std::string_view hostName) {
  return std::none_of(hostName.begin(), hostName.end(),
                      [](char c) { return static_cast<unsigned char>(c) >= 0x80 || c == '\\'; });
}

// A file name holding a byte past ASCII never equals an ASCII name in any letter case, as no
// code page letter lowers into ASCII: the host name is compared as it is.
bool IsWanted(std::string_view hostName, const std::vector<std::string>* wantedFiles) {
  return !wantedFiles ||
         std::any_of(wantedFiles->begin(), wantedFiles->end(), [&](const std::string& wanted) {
           return EqualsIgnoringCase(hostName, wanted);
         });
}

// One entry of a folder's listing: its kind from the listing itself where it says, from the
// entry's own attributes where it does not (a link is a folder when it leads to one). With
// `wantedFiles`, a file not named one of them is only counted when it is unnamable.
void AddListedEntry(int folder, const dirent64& entry, ListFilter filter,
                    const std::vector<std::string>* wantedFiles, FolderListing& listing) {
  const std::string_view hostName = entry.d_name;
  if (hostName == "." || hostName == "..") return;
  bool isFolder = entry.d_type == DT_DIR;
  if (entry.d_type == DT_LNK || entry.d_type == DT_UNKNOWN) {
    struct stat st {};
    isFolder = fstatat(folder, entry.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
  }
  if (!Passes(filter, isFolder, IsHiddenName(hostName))) return;
  const bool plain = IsPlainName(hostName);
  if (!isFolder && !IsWanted(hostName, wantedFiles)) {
    if (!plain && !WindowsNameOf(hostName)) listing.unnamable.emplace_back(hostName);
    return;
  }
  const bool isLink = entry.d_type == DT_LNK;
  const std::uint64_t folderInode = entry.d_type == DT_DIR ? entry.d_ino : 0;
  if (plain) {
    listing.entries.push_back({std::string(hostName), isFolder, isLink, folderInode});
  } else if (auto name = WindowsNameOf(hostName)) {
    listing.entries.push_back({*std::move(name), isFolder, isLink, folderInode});
  } else {
    listing.unnamable.emplace_back(hostName);
  }
}

void SortAsListed(FolderListing& listing) {
  std::sort(
      listing.entries.begin(), listing.entries.end(),
      [](const ListedEntry& a, const ListedEntry& b) { return ListedBefore(a.name, b.name); });
  std::sort(listing.unnamable.begin(), listing.unnamable.end());
}

// File systems whose listings give a folder's inode as its own attributes do, and where no
// folder holds another file system without a mount point (as btrfs sub-volumes do).
bool ListsTrueInodes(const struct statfs& fileSystem) {
  switch (fileSystem.f_type) {
    case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4 share it
    case XFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
      return true;
    default:
      return false;
  }
}

// A mount point as the mount table writes it: blanks, tabs, newlines and backslashes as
// three octal digits after a backslash.
std::string UnescapedMountPoint(std::string_view field) {
  std::string path;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      path += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                (field[i + 3] - '0'));
      i += 3;
    } else {
      path += field[i];
    }
  }
  return path;
}

// Whether some file system is mounted below `realFolder` (a path without links); also when
// the mount table cannot be read.
bool HasMountBelow(const std::string& realFolder) {
  std::ifstream table("/proc/self/mountinfo");
  if (!table) return true;
  const std::string prefix = realFolder == "/" ? "/" : realFolder + "/";
  std::string line;
  while (std::getline(table, line)) {
    // Fields: mount id, parent id, device, root, mount point, ...
    std::size_t start = 0;
    for (int skipped = 0; skipped < 4; ++skipped) {
      const std::size_t blank = line.find(' ', start);
      if (blank == std::string::npos) return true;
      start = blank + 1;
    }
    const std::size_t end = line.find(' ', start);
    const std::string mountPoint =
        UnescapedMountPoint(std::string_view(line).substr(start, end - start));
    if (mountPoint.size() > prefix.size() && mountPoint.starts_with(prefix)) return true;
  }
  return false;
}

}  // namespace

OpenFolder::OpenFolder(NativeHandle fd, FolderId id, std::string hostPath, std::string windowsPath)
    : fd_(fd), id_(id), hostPath_(std::move(hostPath)), windowsPath_(std::move(windowsPath)) {}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : fd_(other.fd_),
      id_(other.id_),
      identity_(other.identity_),
      hostPath_(std::move(other.hostPath_)),
      windowsPath_(std::move(other.windowsPath_)) {
  other.fd_ = -1;
}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
  if (this == &other) return *this;
  if (fd_ >= 0) close(fd_);
  fd_ = other.fd_;
  other.fd_ = -1;
  id_ = other.id_;
  identity_ = other.identity_;
  hostPath_ = std::move(other.hostPath_);
  windowsPath_ = std::move(other.windowsPath_);
  return *this;
}

OpenFolder::~OpenFolder() {
  if (fd_ >= 0) close(fd_);
}

std::optional<OpenFolder> OpenFolder::Open(std::string_view windowsPath) {
  const auto resolved = ResolveHostPath(windowsPath);
  if (!resolved || !resolved->exists) return std::nullopt;
  const int fd = open(resolved->host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    ThrowHostError("list folder", windowsPath, errno);
  }
  struct stat st {};
  fstat(fd, &st);
  std::string path(windowsPath);
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  OpenFolder folder(fd, FolderId{st.st_dev, st.st_ino}, resolved->host.string(), path);
  // Decided now, so that threads may open sub-folders of the same folder at once.
  folder.SubfolderIdentity();
  return folder;
}

OpenFolder::Identity OpenFolder::SubfolderIdentity() const {
  if (identity_ != Identity::kUndecided) return identity_;
  identity_ = Identity::kFromHost;
  struct statfs fileSystem {};
  char* real = realpath(hostPath_.c_str(), nullptr);
  if (real && fd_ >= 0 && fstatfs(fd_, &fileSystem) == 0 && ListsTrueInodes(fileSystem) &&
      !HasMountBelow(real))
    identity_ = Identity::kFromListing;
  std::free(real);
  return identity_;
}

std::optional<OpenFolder> OpenFolder::OpenSubfolder(const ListedEntry& entry) const {
  const std::string& name = entry.name;
  // A plain name is its own host name: only another one is converted.
  const std::string converted = IsPlainName(name) ? std::string() : AnsiToUtf8(name);
  const std::string& hostName = converted.empty() ? name : converted;
  std::string hostPath = Joined(hostPath_, hostName, '/');
  std::string windowsPath = Joined(windowsPath_, name, '\\');
  const Identity identity = SubfolderIdentity();
  const int fd = fd_ >= 0 ? openat(fd_, hostName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                          : OpenFolderByPath(hostPath);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    ThrowHostError("list folder", windowsPath, errno);
  }
  // A folder reached through a link may lie anywhere: below it every identity is the host's.
  if (identity == Identity::kFromListing && entry.folderInode != 0) {
    OpenFolder subfolder(fd, FolderId{id_.first, entry.folderInode}, std::move(hostPath),
                         std::move(windowsPath));
    subfolder.identity_ = Identity::kFromListing;
    return subfolder;
  }
  struct stat st {};
  fstat(fd, &st);
  OpenFolder subfolder(fd, FolderId{st.st_dev, st.st_ino}, std::move(hostPath),
                       std::move(windowsPath));
  subfolder.identity_ = Identity::kFromHost;
  return subfolder;
}

FoundFile OpenFolder::Find(const std::string& name) const {
  return {Joined(hostPath_, AnsiToUtf8(name), '/'), Joined(windowsPath_, name, '\\')};
}

void OpenFolder::ReleaseHandle() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

FolderListing OpenFolder::List(ListFilter filter) const {
  return ListEntries(filter, nullptr);
}

FolderListing OpenFolder::ListForWalk(const std::vector<std::string>& loweredFileNames) const {
  return ListEntries(ListFilter::kNormalOrDirectory, &loweredFileNames);
}

FolderListing OpenFolder::ListEntries(ListFilter filter,
                                      const std::vector<std::string>* wantedFiles) const {
  if (fd_ < 0) {
    FolderListing listing = ListFolderEntries(windowsPath_, filter);
    std::erase_if(listing.entries, [&](const ListedEntry& entry) {
      return !entry.isFolder && !IsWanted(entry.name, wantedFiles);
    });
    return listing;
  }
  FolderListing listing{id_, {}, {}};
  alignas(dirent64) char buffer[kDirectoryBuffer];
  for (;;) {
    const ssize_t n = getdents64(fd_, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowHostError("list folder", windowsPath_, errno);
    }
    for (ssize_t at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      AddListedEntry(fd_, *entry, filter, wantedFiles, listing);
    }
  }
  SortAsListed(listing);
  return listing;
}

}  // namespace qm::platform

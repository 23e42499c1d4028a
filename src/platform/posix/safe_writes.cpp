#include "platform/safe_writes.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/ansi.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "platform/posix/file_io.h"
#include "platform/posix/host_path.h"

namespace qm::platform {
namespace fs = std::filesystem;
namespace {

constexpr const char* kMoveFile = "move file";

HostPath ResolveExisting(const char* operation, std::string_view path) {
  HostPath resolved = ResolveOrThrow(operation, path);
  if (!resolved.exists) ThrowHostError(operation, path, ENOENT);
  return resolved;
}

// A destination named exactly: its folder found as any path is, its own name as given.
fs::path ExactDestination(const char* operation, std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  const std::string_view name =
      separator == std::string_view::npos ? std::string_view() : path.substr(separator + 1);
  if (name.empty() || name == "." || name == "..")
    throw FsError(operation, std::string(path), "not the path of a file");
  const HostPath folder = ResolveExisting(operation, path.substr(0, separator));
  if (!S_ISDIR(folder.link.st_mode) && !S_ISLNK(folder.link.st_mode))
    throw FsError(operation, std::string(path), "its folder is not a folder");
  const fs::path destination = folder.host / AnsiToUtf8(name);
  struct stat st {};
  if (lstat(destination.c_str(), &st) == 0) ThrowHostError(operation, path, EEXIST);
  return destination;
}

// A name of our own beside `path`, hidden, so that no search ever takes it for a file of an
// aircraft, and unique in this process.
fs::path TemporaryBeside(const fs::path& path) {
  static std::atomic<unsigned> counter{0};
  return path.parent_path() /
         (".quillmoor-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp");
}

// The original of a move could not be deleted (`error`) once `to` named its copy or a hard
// link to it: the copy goes again, so that the file stays where it was and only there; where
// it cannot go, the failure says so.
[[noreturn]] void ThrowOriginalStays(int folder, const char* to, int error, std::string_view source,
                                     std::string_view destination) {
  if (unlinkat(folder, to, 0) == 0) ThrowHostError(kMoveFile, source, error);
  throw FsError(kMoveFile, std::string(source),
                WithCopyThatStays(std::strerror(error), std::string(destination)));
}

// Renames without ever replacing: where the file system cannot say "no replace", a hard link
// (which fails when the name exists) and the old name's removal do the same. Gives 0, or the
// errno of the rename (EXDEV: another volume), or of the old name's removal after the link:
// then `bothNames` is set, and the file has both.
int RenameExclusively(int fromFolder, const char* from, int toFolder, const char* to,
                      bool& bothNames) {
  bothNames = false;
  if (renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (linkat(fromFolder, from, toFolder, to, 0) != 0) return errno;
  if (unlinkat(fromFolder, from, 0) == 0) return 0;
  bothNames = true;
  return errno;
}

// Removes a temporary file when the work with it ends before it was given its name.
class TemporaryFile {
 public:
  explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const fs::path& path() const { return path_; }
  void Named() { path_.clear(); }

 private:
  fs::path path_;
};

// Writes the copy of `from` (lstat `link`) to the temporary file `to`, flushed unless the
// caller flushes the whole volume itself.
enum class Flush { kEach, kByCaller };
void WriteCopy(const HostPath& from, std::string_view source, const fs::path& to,
               std::string_view destination, Flush flush = Flush::kEach) {
  if (S_ISLNK(from.link.st_mode)) {
    std::string target(std::size_t(from.link.st_size) + 1, '\0');
    const ssize_t n = readlink(from.host.c_str(), target.data(), target.size());
    if (n < 0) ThrowHostError("copy file", source, errno);
    target.resize(static_cast<std::size_t>(n));
    if (symlink(target.c_str(), to.c_str()) != 0) ThrowHostError("copy file", destination, errno);
    return;
  }
  const FileDescriptor in(open(from.host.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (in.fd < 0) ThrowHostError("copy file", source, errno);
  struct stat st {};
  if (fstat(in.fd, &st) != 0) ThrowHostError("copy file", source, errno);
  if (!S_ISREG(st.st_mode)) throw FsError("copy file", std::string(source), "not a regular file");
  const FileDescriptor out(open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (out.fd < 0) ThrowHostError("copy file", destination, errno);
  CopyBytes(in.fd, out.fd, source, destination);
  if (fchmod(out.fd, st.st_mode & 07777) != 0 || (flush == Flush::kEach && fdatasync(out.fd) != 0))
    ThrowHostError("copy file", destination, errno);
}

// Gives the temporary file its name, exclusively, and flushes the folder unless the caller
// flushes it itself (once for a batch of names).
void NameExclusively(TemporaryFile& temporary, const fs::path& to, const char* operation,
                     std::string_view destination, Flush flush = Flush::kEach) {
  bool bothNames = false;
  const int error =
      RenameExclusively(AT_FDCWD, temporary.path().c_str(), AT_FDCWD, to.c_str(), bothNames);
  if (error != 0 && !bothNames) ThrowHostError(operation, destination, error);
  if (!bothNames) temporary.Named();  // else its temporary name is tried once more as it goes
  NoteEntryAdded(to);
  if (flush == Flush::kEach) FlushFolder(to.parent_path(), operation, destination);
}

void CopyExclusively(const HostPath& from, std::string_view source, const fs::path& to,
                     std::string_view destination) {
  TemporaryFile temporary(TemporaryBeside(to));
  WriteCopy(from, source, temporary.path(), destination);
  NameExclusively(temporary, to, "copy file", destination);
}

// Makes a move's copy with `copy`. A copy whose name could not be flushed is no copy to delete
// the original for: `discard` deletes it again, and the move is not done.
template <typename Copy, typename Discard>
void CopyForMove(Copy&& copy, Discard&& discard) {
  try {
    copy();
  } catch (const NotFlushed& error) {
    discard();
    throw FsError(error.operation(), error.path(), error.reason());
  }
}

}  // namespace

// Everything an open file holds, from its start; nothing when it cannot be read.
std::optional<std::string> ReadAllFrom(int fd) {
  std::string bytes;
  char block[65536];
  for (off_t at = 0;;) {
    const ssize_t n = pread(fd, block, sizeof block, at);
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    bytes.append(block, static_cast<std::size_t>(n));
    at += n;
  }
}

std::optional<std::string> ReplaceFileContent(std::string_view path, std::string_view bytes) {
  const char* operation = "replace";
  const HostPath resolved = ResolveExisting(operation, path);
  if (!S_ISREG(resolved.link.st_mode))
    throw FsError(operation, std::string(path), "it is not a regular file");
  if ((resolved.link.st_mode & S_IWUSR) == 0)
    throw FsError(operation, std::string(path), "it is read-only");
  // The old file, held open: after the rename it still holds what was written to it until then.
  const FileDescriptor old(open(resolved.host.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  TemporaryFile temporary(TemporaryBeside(resolved.host));
  {
    const FileDescriptor out(
        open(temporary.path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.fd < 0) ThrowHostError(operation, path, errno);
    WriteAll(out.fd, bytes, path);
    if (fchmod(out.fd, resolved.link.st_mode & 07777) != 0 || fsync(out.fd) != 0)
      ThrowHostError(operation, path, errno);
  }
  if (rename(temporary.path().c_str(), resolved.host.c_str()) != 0)
    ThrowHostError(operation, path, errno);
  temporary.Named();
  std::optional<std::string> replaced;
  if (old.fd >= 0) replaced = ReadAllFrom(old.fd);
  FlushFolder(resolved.host.parent_path(), operation, path);
  return replaced;
}

void CopyFileExclusively(std::string_view source, std::string_view destination) {
  const HostPath from = ResolveExisting("copy file", source);
  if (S_ISDIR(from.link.st_mode)) throw FsError("copy file", std::string(source), "it is a folder");
  CopyExclusively(from, source, ExactDestination("copy file", destination), destination);
}

MoveKind MoveFileExclusively(std::string_view source, std::string_view destination) {
  const char* operation = kMoveFile;
  const HostPath from = ResolveExisting(operation, source);
  if (S_ISDIR(from.link.st_mode)) throw FsError(operation, std::string(source), "it is a folder");
  const fs::path to = ExactDestination(operation, destination);
  bool bothNames = false;
  const int renamed =
      RenameExclusively(AT_FDCWD, from.host.c_str(), AT_FDCWD, to.c_str(), bothNames);
  if (bothNames) ThrowOriginalStays(AT_FDCWD, to.c_str(), renamed, source, destination);
  if (renamed == 0) {
    NoteEntryRemoved(from.host);
    NoteEntryAdded(to);
    return MoveKind::kRenamed;
  }
  if (renamed != EXDEV) ThrowHostError(operation, source, renamed);
  CopyForMove([&] { CopyExclusively(from, source, to, destination); }, [&] { unlink(to.c_str()); });
  // Deleting needs the folder's permission, not the file's: a read-only file goes like any
  // other, and no other name of the same file has its mode changed.
  if (unlink(from.host.c_str()) != 0)
    ThrowOriginalStays(AT_FDCWD, to.c_str(), errno, source, destination);
  NoteEntryRemoved(from.host);
  return MoveKind::kCopied;
}

struct FolderMover::Folders {
  struct Open {
    std::string windowsPath;
    fs::path host;
    int fd = -1;
    dev_t device = 0;
  };
  Open source;
  Open destination;

  static Open OpenFolder(std::string_view path) {
    const HostPath resolved = ResolveExisting("open folder", path);
    if (S_ISLNK(resolved.link.st_mode))
      throw FsError("open folder", std::string(path), kIsALinkReason);
    Open open{std::string(path), resolved.host,
              ::open(resolved.host.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC),
              resolved.link.st_dev};
    if (open.fd < 0) ThrowHostError("open folder", path, errno);
    return open;
  }
  ~Folders() {
    if (source.fd >= 0) close(source.fd);
    if (destination.fd >= 0) close(destination.fd);
  }

  // A file of the source folder to move, as it is there (a link as a link); never a folder.
  struct File {
    std::string source;       // its Windows path
    std::string destination;  // its copy's
    std::string hostName;
    std::string hostCopyName;
    HostPath host;
    std::uint64_t bytes;
  };
  File FileToMove(const std::string& name, const std::string& copyName) const {
    const char* operation = kMoveFile;
    File file{source.windowsPath + "\\" + name,
              destination.windowsPath + "\\" + copyName,
              AnsiToUtf8(name),
              AnsiToUtf8(copyName),
              {},
              0};
    if (fstatat(source.fd, file.hostName.c_str(), &file.host.link, AT_SYMLINK_NOFOLLOW) != 0)
      ThrowHostError(operation, file.source, errno);
    if (S_ISDIR(file.host.link.st_mode)) throw FsError(operation, file.source, "it is a folder");
    file.host.host = source.host / file.hostName;
    file.host.exists = true;
    file.bytes = S_ISREG(file.host.link.st_mode) ? file.host.link.st_size : 0;
    return file;
  }

  fs::path CopyPath(const File& file) const {
    struct stat there {};
    if (fstatat(destination.fd, file.hostCopyName.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0)
      ThrowHostError(kMoveFile, file.destination, EEXIST);
    return destination.host / file.hostCopyName;
  }

  // Copies `file` under its copy name, which must be free, flushed.
  void Copy(const File& file) const {
    CopyExclusively(file.host, file.source, CopyPath(file), file.destination);
  }

  // A file of a batch moved across volumes, copied under a temporary name beside its copy name
  // (which must be free), not yet flushed; the copy is deleted again unless it is named.
  struct Copied {
    std::size_t index;
    File file;
    std::unique_ptr<TemporaryFile> copy;
  };
  Copied UnflushedCopy(std::size_t index, File file) const {
    auto temporary = std::make_unique<TemporaryFile>(TemporaryBeside(CopyPath(file)));
    WriteCopy(file.host, file.source, temporary->path(), file.destination, Flush::kByCaller);
    return {index, std::move(file), std::move(temporary)};
  }

  // The copies of a batch go to the disk together, then get their names, then their folder
  // goes to the disk: only then do their originals go. The observer hears of each file.
  void FinishBatch(std::vector<Copied>& batch, MoveObserver& observer) const {
    std::vector<Copied> named = NameFlushedCopies(batch, observer);
    if (named.empty()) return;
    try {
      FlushFolder(destination.fd, kMoveFile, named.front().file.destination);
    } catch (const NotFlushed& error) {
      for (const Copied& copied : named) {
        unlinkat(destination.fd, copied.file.hostCopyName.c_str(), 0);  // it stays, and only there
        observer.Failed(copied.index, FsError(kMoveFile, copied.file.destination, error.reason()));
      }
      return;
    }
    for (const Copied& copied : named) DeleteOriginal(copied, observer);
  }

  std::vector<Copied> NameFlushedCopies(std::vector<Copied>& batch, MoveObserver& observer) const {
    std::vector<Copied> named;
    if (batch.empty()) return named;
    if (syncfs(destination.fd) != 0) {
      const int error = errno;
      for (const Copied& copied : batch)
        observer.Failed(copied.index,
                        FsError(kMoveFile, copied.file.destination, std::strerror(error)));
      return named;
    }
    for (Copied& copied : batch) {
      try {
        NameExclusively(*copied.copy, destination.host / copied.file.hostCopyName, kMoveFile,
                        copied.file.destination, Flush::kByCaller);
        named.push_back(std::move(copied));
      } catch (const FsError& error) {
        observer.Failed(copied.index, error);
      }
    }
    return named;
  }

  void DeleteOriginal(const Copied& copied, MoveObserver& observer) const {
    if (unlinkat(source.fd, copied.file.hostName.c_str(), 0) != 0) {
      try {
        ThrowOriginalStays(destination.fd, copied.file.hostCopyName.c_str(), errno,
                           copied.file.source, copied.file.destination);
      } catch (const FsError& error) {
        observer.Failed(copied.index, error);
      }
      return;
    }
    NoteEntryRemoved(copied.file.host.host);
    observer.Moved(copied.index, copied.file.bytes);
  }
};

FolderMover::FolderMover(std::string_view sourceFolder, std::string_view destinationFolder)
    : folders_(std::make_unique<Folders>()) {
  folders_->source = Folders::OpenFolder(sourceFolder);
  folders_->destination = Folders::OpenFolder(destinationFolder);
}

FolderMover::~FolderMover() = default;

const std::string& FolderMover::sourceFolder() const {
  return folders_->source.windowsPath;
}

const std::string& FolderMover::destinationFolder() const {
  return folders_->destination.windowsPath;
}

bool FolderMover::Holds(const std::string& name) const {
  struct stat st {};
  return fstatat(folders_->source.fd, AnsiToUtf8(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::uint64_t FolderMover::Move(const std::string& name, const std::string& copyName) {
  const char* operation = kMoveFile;
  const Folders::Open& from = folders_->source;
  const Folders::Open& to = folders_->destination;
  const Folders::File file = folders_->FileToMove(name, copyName);
  if (from.device == to.device) {
    const char* copyName = file.hostCopyName.c_str();
    bool bothNames = false;
    const int error = RenameExclusively(from.fd, file.hostName.c_str(), to.fd, copyName, bothNames);
    if (bothNames) ThrowOriginalStays(to.fd, copyName, error, file.source, file.destination);
    if (error == 0) {
      NoteEntryRemoved(file.host.host);
      NoteEntryAdded(to.host / file.hostCopyName);
      return file.bytes;
    }
    // EXDEV: one file system seen through two mounts (a bind mount), copied as across volumes.
    if (error != EXDEV)
      ThrowHostError(operation, error == EEXIST ? file.destination : file.source, error);
  }
  CopyForMove([&] { folders_->Copy(file); },
              [&] { unlinkat(to.fd, file.hostCopyName.c_str(), 0); });
  if (unlinkat(from.fd, file.hostName.c_str(), 0) != 0)
    ThrowOriginalStays(to.fd, file.hostCopyName.c_str(), errno, file.source, file.destination);
  NoteEntryRemoved(file.host.host);
  return file.bytes;
}

namespace {

// Where one flush of the destination's volume serves the copies made since the last: often
// enough that a removal's progress moves on, seldom enough that flushing costs little.
constexpr std::size_t kFilesPerFlush = 256;
constexpr std::uint64_t kBytesPerFlush = std::uint64_t{64} << 20;

// Whether a flush of the whole volume puts every file on it on the disk, as a flush of each
// would: so on the kernel's own disk file systems. A file system in user space (ntfs-3g, say)
// may take it for nothing at all, and its files are flushed one by one.
bool FlushesWholeVolume(int folder) {
  struct statfs fileSystem {};
  if (fstatfs(folder, &fileSystem) != 0) return false;
  switch (fileSystem.f_type) {
    case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4 share it
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
      return true;
    default:
      return false;
  }
}

}  // namespace

void FolderMover::MoveAll(const std::vector<NamedMove>& moves, MoveObserver& observer) {
  const Folders::Open& from = folders_->source;
  const Folders::Open& to = folders_->destination;
  // Renames need no flush; copies on a volume that cannot flush as a whole go one by one.
  if (from.device == to.device || !FlushesWholeVolume(to.fd)) {
    MoveEachInTurn(moves, observer,
                   [this](const NamedMove& move) { return Move(move.name, move.copyName); });
    return;
  }

  std::vector<Folders::Copied> batch;
  std::uint64_t batchBytes = 0;
  const auto finishBatch = [&] {
    folders_->FinishBatch(batch, observer);
    batch.clear();
    batchBytes = 0;
  };
  try {
    for (std::size_t i = 0; i < moves.size(); ++i) {
      const MoveObserver::Decision decision = observer.Next(i);
      if (decision == MoveObserver::Decision::kStop) break;
      if (decision == MoveObserver::Decision::kLeave) continue;
      try {
        batch.push_back(
            folders_->UnflushedCopy(i, folders_->FileToMove(moves[i].name, moves[i].copyName)));
        batchBytes += batch.back().file.bytes;
      } catch (const FsError& error) {
        observer.Failed(i, error);
        continue;
      }
      if (batch.size() >= kFilesPerFlush || batchBytes >= kBytesPerFlush) finishBatch();
    }
  } catch (...) {
    finishBatch();  // what was copied is finished before the failure goes on
    throw;
  }
  finishBatch();
}

void CreateFileExclusively(std::string_view destination, std::string_view bytes) {
  const char* operation = "create file";
  const fs::path to = ExactDestination(operation, destination);
  TemporaryFile temporary(TemporaryBeside(to));
  {
    const FileDescriptor out(
        open(temporary.path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (out.fd < 0) ThrowHostError(operation, destination, errno);
    WriteAll(out.fd, bytes, destination);
    if (fdatasync(out.fd) != 0) ThrowHostError(operation, destination, errno);
  }
  NameExclusively(temporary, to, operation, destination);
}

bool IsOnVolatileFileSystem(std::string_view folder) {
  fs::path host = ResolveOrThrow("check the file system of", folder).host;
  struct statfs fileSystem {};
  while (statfs(host.c_str(), &fileSystem) != 0) {
    if (errno != ENOENT || host == host.parent_path()) return false;
    host = host.parent_path();  // where the folder would be made
  }
  return fileSystem.f_type == TMPFS_MAGIC || fileSystem.f_type == RAMFS_MAGIC;
}

std::unique_ptr<FileLock> FileLock::TryTake(std::string_view path) {
  const char* operation = "lock";
  const HostPath resolved = ResolveExisting(operation, path);
  // An flock belongs to the folder's inode, not to its path. Through a link the lock is the
  // real folder's, which every other way to it takes too; taking it changes nothing there.
  const int fd = open(resolved.host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) ThrowHostError(operation, path, errno);
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return nullptr;
    ThrowHostError(operation, path, error);
  }
  return std::unique_ptr<FileLock>(new FileLock(fd));
}

FileLock::~FileLock() {
  close(handle_);  // the lock goes with it
}

std::optional<VolumeRoom> RoomOf(std::string_view folder) {
  const auto resolved = ToHostPath(folder);
  if (!resolved) return std::nullopt;
  fs::path host = *resolved;
  struct statvfs room {};
  while (statvfs(host.c_str(), &room) != 0) {
    if (errno != ENOENT || host == host.parent_path()) return std::nullopt;
    host = host.parent_path();  // where the folder would be made
  }
  // A file system that tells no size (a ramfs, a tmpfs without a limit, some in user space)
  // tells no room either: its free blocks say nothing, and the copies say when it is full.
  if (room.f_blocks == 0) return std::nullopt;
  struct stat st {};
  if (stat(host.c_str(), &st) != 0) return std::nullopt;
  return VolumeRoom{std::to_string(st.st_dev),
                    static_cast<std::uint64_t>(room.f_bavail) * room.f_frsize};
}

void AppendToFile(std::string_view path, std::string_view bytes, bool flush) {
  const char* operation = "append to";
  const HostPath resolved = ResolveExisting(operation, path);
  const FileDescriptor fd(
      open(resolved.host.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.fd < 0) ThrowHostError(operation, path, errno);
  struct stat st {};
  if (fstat(fd.fd, &st) != 0) ThrowHostError(operation, path, errno);
  if (!S_ISREG(st.st_mode)) throw FsError(operation, std::string(path), "it is not a regular file");
  WriteAll(fd.fd, bytes, path);
  if (flush && fdatasync(fd.fd) != 0) ThrowHostError(operation, path, errno);
}

void WriteOverFile(std::string_view path, std::uint64_t offset, std::string_view bytes) {
  const char* operation = "write over";
  const HostPath resolved = ResolveExisting(operation, path);
  const FileDescriptor fd(
      open(resolved.host.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.fd < 0) ThrowHostError(operation, path, errno);
  struct stat st {};
  if (fstat(fd.fd, &st) != 0) ThrowHostError(operation, path, errno);
  if (!S_ISREG(st.st_mode)) throw FsError(operation, std::string(path), "it is not a regular file");
  if (offset > static_cast<std::uint64_t>(st.st_size) ||
      bytes.size() > static_cast<std::uint64_t>(st.st_size) - offset)
    throw FsError(operation, std::string(path), "it is shorter than that");
  for (auto at = static_cast<off_t>(offset); !bytes.empty();) {
    const ssize_t n = pwrite(fd.fd, bytes.data(), bytes.size(), at);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowHostError(operation, path, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
  if (fdatasync(fd.fd) != 0) ThrowHostError(operation, path, errno);
}

}  // namespace qm::platform

#include "platform/safe_writes.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <functional>

#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "platform/win32/file_reading.h"
#include "platform/win32/later_windows.h"
#include "platform/win32/wide_path.h"

namespace qm::platform {
namespace {

constexpr DWORD kCopyBlock = 1 << 20;
// COPY_FILE_COPY_SYMLINK, which the headers declare from Vista on: only Vista on has the
// symbolic links it copies.
constexpr DWORD kCopyLinkItself = 0x00000800;

WIN32_FIND_DATAW ExistingEntry(const char* operation, std::string_view path,
                               const std::wstring& longPath) {
  const auto entry = FindEntry(longPath);
  if (!entry) ThrowWindowsError(operation, path, ERROR_FILE_NOT_FOUND);
  return *entry;
}

bool IsPlainFolder(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A destination named exactly: its folder found as any path is, its own name as given. An
// entry there under any letter case is the same file on Windows, and is never replaced.
std::wstring ExactDestination(const char* operation, std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  const std::string_view name =
      separator == std::string_view::npos ? std::string_view() : path.substr(separator + 1);
  if (name.empty() || name == "." || name == "..")
    throw FsError(operation, std::string(path), "not the path of a file");
  const std::string_view folder = path.substr(0, separator);
  const std::wstring longFolder = LongPathOrThrow(operation, folder);
  const DWORD attributes = GetFileAttributesW(longFolder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) ThrowLastError(operation, path);
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
    throw FsError(operation, std::string(path), "its folder is not a folder");
  const std::wstring destination = Below(longFolder, name);
  if (FindEntry(destination)) ThrowWindowsError(operation, path, ERROR_FILE_EXISTS);
  return destination;
}

// A hidden name of our own beside `path`, so that no search ever takes it for a file of an
// aircraft, and unique in this process.
std::wstring TemporaryBeside(const std::wstring& path) {
  static std::atomic<unsigned> counter{0};
  return path.substr(0, path.find_last_of(L'\\') + 1) + L".quillmoor-" +
         std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++) + L".tmp";
}

// Removes a temporary file when the work with it ends before it was given its name.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::wstring path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (path_.empty()) return;
    SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::wstring& path() const { return path_; }
  void Named() { path_.clear(); }

 private:
  std::wstring path_;
};

Handle CreateNew(const std::wstring& longPath) {
  return Handle(CreateFileW(longPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_HIDDEN, nullptr));
}

void WriteAll(HANDLE file, std::string_view bytes, std::string_view path) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) ThrowLastError("write", path);
    bytes.remove_prefix(written);
  }
}

// The temporary file written, flushed, closed, and given the attributes its final name is to
// have.
void Finish(Handle& file, const std::wstring& temporary, DWORD attributes, const char* operation,
            std::string_view path) {
  if (!FlushFileBuffers(file.get())) ThrowLastError(operation, path);
  file.Reset();
  if (!SetFileAttributesW(temporary.c_str(), attributes)) ThrowLastError(operation, path);
}

// Writes a flushed copy of the regular file `from` to the new file `to`; gives its size.
std::uint64_t WriteFlushedCopy(const std::wstring& from, std::string_view source,
                               const std::wstring& to, std::string_view destination) {
  const char* operation = "copy file";
  const Handle in(CreateFileW(from.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!in.valid()) ThrowLastError(operation, source);
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(in.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(in.get(), &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
    throw FsError(operation, std::string(source), "not a regular file");
  Handle out = CreateNew(to);
  if (!out.valid()) ThrowLastError(operation, destination);
  std::string buffer(kCopyBlock, '\0');
  std::uint64_t size = 0;
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(in.get(), buffer.data(), kCopyBlock, &read, nullptr))
      ThrowLastError(operation, source);
    if (read == 0) break;
    WriteAll(out.get(), std::string_view(buffer.data(), read), destination);
    size += read;
  }
  Finish(out, to,
         SettableAttributes(info.dwFileAttributes, info.dwFileAttributes & FILE_ATTRIBUTE_READONLY),
         operation, destination);
  return size;
}

// Gives the finished temporary file its name, never replacing an entry.
void NameExclusively(TemporaryFile& temporary, const std::wstring& to, const char* operation,
                     std::string_view destination) {
  if (!MoveFileExW(temporary.path().c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH))
    ThrowLastError(operation, destination);
  temporary.Named();
}

// A copy of a link is a link to the same place.
void CopyLink(const std::wstring& from, std::string_view source, const std::wstring& to,
              std::string_view destination) {
  if (!CopyFileExW(from.c_str(), to.c_str(), nullptr, nullptr, nullptr,
                   kCopyLinkItself | COPY_FILE_FAIL_IF_EXISTS)) {
    const DWORD error = GetLastError();
    ThrowWindowsError("copy file", error == ERROR_FILE_EXISTS ? destination : source, error);
  }
}

void CopyExclusively(const std::wstring& from, DWORD attributes, std::string_view source,
                     const std::wstring& to, std::string_view destination) {
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return CopyLink(from, source, to, destination);
  TemporaryFile temporary(TemporaryBeside(to));
  WriteFlushedCopy(from, source, temporary.path(), destination);
  NameExclusively(temporary, to, "copy file", destination);
}

bool SameVolume(const std::wstring& a, const std::wstring& b) {
  wchar_t volumeA[MAX_PATH + 1];
  wchar_t volumeB[MAX_PATH + 1];
  return GetVolumePathNameW(a.c_str(), volumeA, MAX_PATH + 1) &&
         GetVolumePathNameW(b.c_str(), volumeB, MAX_PATH + 1) &&
         CompareIgnoringCase(volumeA, volumeB) == CSTR_EQUAL;
}

// Deletes a file that has a complete copy elsewhere, read-only or not.
BOOL DeleteMovedFile(const std::wstring& path, DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_READONLY)
    SetFileAttributesW(path.c_str(), SettableAttributes(attributes, false));
  if (DeleteFileW(path.c_str())) return TRUE;
  const DWORD error = GetLastError();
  if (attributes & FILE_ATTRIBUTE_READONLY)
    SetFileAttributesW(path.c_str(), SettableAttributes(attributes, true));
  SetLastError(error);
  return FALSE;
}

// Moves one file to a destination checked to be free: by a rename where Windows can, else by
// a flushed copy and the original's deletion.
MoveKind MoveExclusively(const std::wstring& from, DWORD attributes, std::string_view source,
                         const std::wstring& to, std::string_view destination) {
  const char* operation = "move file";
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return MoveKind::kRenamed;
  const DWORD error = GetLastError();
  if (error != ERROR_NOT_SAME_DEVICE)
    ThrowWindowsError(operation, error == ERROR_ALREADY_EXISTS ? destination : source, error);
  CopyExclusively(from, attributes, source, to, destination);
  if (!DeleteMovedFile(from, attributes)) {
    const DWORD deleteError = GetLastError();
    // The file stays where it was, and only there; where its copy cannot go, the failure says so.
    if (DeleteMovedFile(to, attributes)) ThrowWindowsError(operation, source, deleteError);
    try {
      ThrowWindowsError(operation, source, deleteError);
    } catch (const FsError& error) {
      throw FsError(operation, std::string(source),
                    WithCopyThatStays(error.reason(), std::string(destination)));
    }
  }
  return MoveKind::kCopied;
}

}  // namespace

std::optional<std::string> ReplaceFileContent(std::string_view path, std::string_view bytes) {
  const char* operation = "replace";
  const std::wstring longPath = LongPathOrThrow(operation, path);
  const WIN32_FIND_DATAW entry = ExistingEntry(operation, path, longPath);
  if (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
    throw FsError(operation, std::string(path), "it is not a regular file");
  if (entry.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
    throw FsError(operation, std::string(path), "it is read-only");
  // The name on disk is kept, whatever letter case the path gave.
  const std::wstring onDisk =
      longPath.substr(0, longPath.find_last_of(L'\\') + 1) + entry.cFileName;
  // From here to the rename no other program can write to the file, and what it holds is read
  // through the handle that keeps them out: an edit made since the caller read it is seen.
  // Windows replaces no file held open, so the handle is closed just before the rename.
  Handle held(CreateFileW(onDisk.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!held.valid()) ThrowLastError(operation, path);
  std::string replaced = ReadToEnd(held, std::string(path));
  TemporaryFile temporary(TemporaryBeside(longPath));
  {
    Handle out = CreateNew(temporary.path());
    if (!out.valid()) ThrowLastError(operation, path);
    WriteAll(out.get(), bytes, path);
    Finish(out, temporary.path(), SettableAttributes(entry.dwFileAttributes, false), operation,
           path);
  }
  held.Reset();
  if (!MoveFileExW(temporary.path().c_str(), onDisk.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    ThrowLastError(operation, path);
  temporary.Named();
  return replaced;
}

void CopyFileExclusively(std::string_view source, std::string_view destination) {
  const char* operation = "copy file";
  const std::wstring from = LongPathOrThrow(operation, source);
  const WIN32_FIND_DATAW entry = ExistingEntry(operation, source, from);
  if (IsPlainFolder(entry.dwFileAttributes))
    throw FsError(operation, std::string(source), "it is a folder");
  CopyExclusively(from, entry.dwFileAttributes, source, ExactDestination(operation, destination),
                  destination);
}

MoveKind MoveFileExclusively(std::string_view source, std::string_view destination) {
  const char* operation = "move file";
  const std::wstring from = LongPathOrThrow(operation, source);
  const WIN32_FIND_DATAW entry = ExistingEntry(operation, source, from);
  if (IsPlainFolder(entry.dwFileAttributes))
    throw FsError(operation, std::string(source), "it is a folder");
  return MoveExclusively(from, entry.dwFileAttributes, source,
                         ExactDestination(operation, destination), destination);
}

// Both folders are held open without sharing the right to delete or rename them, so neither
// can be swapped for a link while files move.
struct FolderMover::Folders {
  struct Open {
    std::string windowsPath;
    std::wstring longPath;
    Handle handle;
  };
  Open source;
  Open destination;
  bool sameVolume = false;

  static Open OpenFolder(std::string_view path) {
    const char* operation = "open folder";
    std::wstring longPath = LongPathOrThrow(operation, path);
    if (longPath.size() != 7) {
      const WIN32_FIND_DATAW entry = ExistingEntry(operation, path, longPath);
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        throw FsError(operation, std::string(path), kIsALinkReason);
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        ThrowWindowsError(operation, path, ERROR_DIRECTORY);
    }
    Handle handle = OpenFolderHandle(longPath, false, false);
    if (!handle.valid()) ThrowLastError(operation, path);
    return {std::string(path), std::move(longPath), std::move(handle)};
  }
};

FolderMover::FolderMover(std::string_view sourceFolder, std::string_view destinationFolder)
    : folders_(std::make_unique<Folders>()) {
  folders_->source = Folders::OpenFolder(sourceFolder);
  folders_->destination = Folders::OpenFolder(destinationFolder);
  folders_->sameVolume = SameVolume(folders_->source.longPath, folders_->destination.longPath);
}

FolderMover::~FolderMover() = default;

const std::string& FolderMover::sourceFolder() const {
  return folders_->source.windowsPath;
}

const std::string& FolderMover::destinationFolder() const {
  return folders_->destination.windowsPath;
}

bool FolderMover::Holds(const std::string& name) const {
  const auto entry = FindEntry(Below(folders_->source.longPath, name));
  return entry && WideToAnsi(entry->cFileName) == name;
}

std::uint64_t FolderMover::Move(const std::string& name, const std::string& copyName) {
  const char* operation = "move file";
  const std::string source = folders_->source.windowsPath + "\\" + name;
  const std::string destination = folders_->destination.windowsPath + "\\" + copyName;
  const std::wstring from = Below(folders_->source.longPath, name);
  const std::wstring to = Below(folders_->destination.longPath, copyName);
  const WIN32_FIND_DATAW entry = ExistingEntry(operation, source, from);
  if (IsPlainFolder(entry.dwFileAttributes)) throw FsError(operation, source, "it is a folder");
  if (FindEntry(to)) ThrowWindowsError(operation, destination, ERROR_FILE_EXISTS);
  const std::uint64_t bytes = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
                                  ? 0
                                  : (std::uint64_t{entry.nFileSizeHigh} << 32) | entry.nFileSizeLow;
  MoveExclusively(from, entry.dwFileAttributes, source, to, destination);
  return bytes;
}

void CreateFileExclusively(std::string_view destination, std::string_view bytes) {
  const char* operation = "create file";
  const std::wstring to = ExactDestination(operation, destination);
  TemporaryFile temporary(TemporaryBeside(to));
  {
    Handle out = CreateNew(temporary.path());
    if (!out.valid()) ThrowLastError(operation, destination);
    WriteAll(out.get(), bytes, destination);
    Finish(out, temporary.path(), FILE_ATTRIBUTE_NORMAL, operation, destination);
  }
  NameExclusively(temporary, to, operation, destination);
}

namespace {

// A regular file that is there, opened for `access` (never through a link), and what it is.
Handle OpenRegularFile(const char* operation, std::string_view path, DWORD access,
                       BY_HANDLE_FILE_INFORMATION& info) {
  const std::wstring longPath = LongPathOrThrow(operation, path);
  Handle file(CreateFileW(longPath.c_str(), access, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.valid()) ThrowLastError(operation, path);
  if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.get(), &info))
    ThrowLastError(operation, path);
  if (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
    throw FsError(operation, std::string(path), "it is not a regular file");
  return file;
}

}  // namespace

void AppendToFile(std::string_view path, std::string_view bytes, bool flush) {
  const char* operation = "append to";
  BY_HANDLE_FILE_INFORMATION info{};
  const Handle file = OpenRegularFile(operation, path, FILE_APPEND_DATA, info);
  WriteAll(file.get(), bytes, path);
  if (flush && !FlushFileBuffers(file.get())) ThrowLastError(operation, path);
}

void WriteOverFile(std::string_view path, std::uint64_t offset, std::string_view bytes) {
  const char* operation = "write over";
  BY_HANDLE_FILE_INFORMATION info{};
  const Handle file = OpenRegularFile(operation, path, GENERIC_WRITE, info);
  const std::uint64_t size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  if (offset > size || bytes.size() > size - offset)
    throw FsError(operation, std::string(path), "it is shorter than that");
  // SetFilePointer, as XP has it: SetFilePointerEx is not there.
  LONG high = static_cast<LONG>(offset >> 32);
  if (SetFilePointer(file.get(), static_cast<LONG>(offset & 0xFFFFFFFFu), &high, FILE_BEGIN) ==
          INVALID_SET_FILE_POINTER &&
      GetLastError() != NO_ERROR)
    ThrowLastError(operation, path);
  WriteAll(file.get(), bytes, path);
  if (!FlushFileBuffers(file.get())) ThrowLastError(operation, path);
}

void FolderMover::MoveAll(const std::vector<NamedMove>& moves, MoveObserver& observer) {
  MoveEachInTurn(moves, observer, [this](const NamedMove& move) {
    return Move(move.name, move.copyName);
  });  // Windows has no flush of a whole volume for a program
}

bool IsOnVolatileFileSystem(std::string_view folder) {
  const std::wstring longPath = LongPathOrThrow("check the file system of", folder);
  wchar_t volume[MAX_PATH + 1];
  return GetVolumePathNameW(longPath.c_str(), volume, MAX_PATH + 1) &&
         GetDriveTypeW(volume) == DRIVE_RAMDISK;
}

// A lock held on the folder or file itself would keep it from being emptied, removed or
// replaced, so the lock is a semaphore of one named after the path: the same path in any letter
// case, with any run of backslashes and trailing ones, gives the same name; a thread that holds
// it cannot take it twice, and when the process that holds it ends, even killed, its handle
// goes and the semaphore with it.
std::unique_ptr<FileLock> FileLock::TryTake(std::string_view path) {
  const std::wstring longPath = LongPathOrThrow("lock", path);
  if (GetFileAttributesW(longPath.c_str()) == INVALID_FILE_ATTRIBUTES) ThrowLastError("lock", path);
  std::string lowered;
  for (const char c : path) {
    if (c != '\\' || lowered.empty() || lowered.back() != '\\')
      lowered += AnsiLowerChar(c);  // windows.h makes AnsiLower a macro
  }
  while (lowered.size() > 1 && lowered.back() == '\\') lowered.pop_back();
  char name[64];
  std::snprintf(name, sizeof name, "Local\\Quillmoor file %016llx",
                static_cast<unsigned long long>(std::hash<std::string>{}(lowered)));
  HANDLE semaphore = CreateSemaphoreA(nullptr, 1, 1, name);
  if (semaphore == nullptr) ThrowLastError("lock", path);
  if (WaitForSingleObject(semaphore, 0) == WAIT_OBJECT_0)
    return std::unique_ptr<FileLock>(new FileLock(semaphore));
  CloseHandle(semaphore);
  return nullptr;
}

FileLock::~FileLock() {
  ReleaseSemaphore(handle_, 1, nullptr);
  CloseHandle(handle_);
}

std::optional<VolumeRoom> RoomOf(std::string_view folder) {
  std::wstring longPath;
  try {
    longPath = LongPathOrThrow("check the room of", folder);
  } catch (const FsError&) {
    return std::nullopt;
  }
  wchar_t volume[MAX_PATH + 1];
  ULARGE_INTEGER available{};
  ULARGE_INTEGER total{};
  if (!GetVolumePathNameW(longPath.c_str(), volume, MAX_PATH + 1) ||
      !GetDiskFreeSpaceExW(volume, &available, &total, nullptr))
    return std::nullopt;
  // A file system that tells no size (some network and user-space ones) tells no room either:
  // the copies say when it is full.
  if (total.QuadPart == 0) return std::nullopt;
  return VolumeRoom{WideToAnsi(volume), available.QuadPart};
}

}  // namespace qm::platform

#include "platform/folder_deletion.h"

#include <windows.h>

#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "platform/win32/listing.h"
#include "platform/win32/wide_path.h"

// Each folder of a deletion is held open without sharing the right to delete or rename it, so
// no folder on the way can be swapped for a link while the deletion runs; a reparse point (a
// symbolic link, a junction, a mount point) is never entered, only removed itself.
namespace qm::platform {
namespace {

DWORD VolumeOf(HANDLE folder, const std::string& path) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(folder, &info)) ThrowLastError("open folder", path);
  return info.dwVolumeSerialNumber;
}

// The folder itself, never what a link there leads to; held so that it cannot be renamed or
// removed meanwhile.
Handle OpenHeld(const std::wstring& longPath) {
  return OpenFolderHandle(longPath, false, false);
}

}  // namespace

std::optional<FolderUnderDeletion> FolderUnderDeletion::Open(std::string_view windowsPath) {
  const char* operation = "open folder";
  const std::wstring longPath = LongPathOrThrow(operation, windowsPath);
  const auto entry = longPath.size() == 7 ? std::nullopt : FindEntry(longPath);
  if (longPath.size() != 7) {
    if (!entry) return std::nullopt;
    if (entry->dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
      throw FsError(operation, std::string(windowsPath), kIsALinkReason);
    if (!(entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
  }
  Handle folder = OpenHeld(longPath);
  if (!folder.valid()) ThrowLastError(operation, windowsPath);
  std::string path(windowsPath);
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  const DWORD volume = VolumeOf(folder.get(), path);
  return FolderUnderDeletion(folder.Release(), volume, std::move(path));
}

FolderUnderDeletion::FolderUnderDeletion(NativeHandle fd, unsigned long long volume,
                                         std::string windowsPath)
    : fd_(fd), volume_(volume), windowsPath_(std::move(windowsPath)) {}

FolderUnderDeletion::FolderUnderDeletion(FolderUnderDeletion&& other) noexcept
    : fd_(other.fd_), volume_(other.volume_), windowsPath_(std::move(other.windowsPath_)) {
  other.fd_ = kNoHandle;
}

FolderUnderDeletion::~FolderUnderDeletion() {
  if (fd_ != kNoHandle) CloseHandle(fd_);
}

std::string FolderUnderDeletion::PathOf(const std::string& name) const {
  return windowsPath_ + (windowsPath_.ends_with('\\') ? "" : "\\") + name;
}

std::vector<ListedEntry> FolderUnderDeletion::List(ListFilter filter) const {
  return ListFolderAt(LongPathOrThrow("list folder", windowsPath_), windowsPath_, filter, nullptr)
      .entries;
}

void FolderUnderDeletion::RemoveFile(const std::string& name) const {
  RemoveFileEvenIfReadOnly(PathOf(name));
}

FolderUnderDeletion FolderUnderDeletion::OpenSubfolder(const std::string& name) const {
  const char* operation = "open folder";
  const std::string path = PathOf(name);
  const std::wstring longPath = LongPathOrThrow(operation, path);
  const auto entry = FindEntry(longPath);
  if (!entry) ThrowWindowsError(operation, path, ERROR_PATH_NOT_FOUND);
  if (entry->dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
    throw FsError(operation, path, kIsALinkReason);
  if (!(entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    ThrowWindowsError(operation, path, ERROR_DIRECTORY);
  Handle folder = OpenHeld(longPath);
  if (!folder.valid()) ThrowLastError(operation, path);
  // Opened without following: a link put there since it was looked at is refused here.
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(folder.get(), &info)) ThrowLastError(operation, path);
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
    throw FsError(operation, path, kIsALinkReason);
  if (info.dwVolumeSerialNumber != volume_)
    throw FsError(operation, path, "another volume is mounted there");
  return FolderUnderDeletion(folder.Release(), info.dwVolumeSerialNumber, path);
}

void FolderUnderDeletion::RemoveSubfolder(const std::string& name) const {
  const std::string path = PathOf(name);
  const std::wstring longPath = LongPathOrThrow("remove folder", path);
  if (!RemoveDirectoryW(longPath.c_str())) ThrowLastError("remove folder", path);
}

}  // namespace qm::platform

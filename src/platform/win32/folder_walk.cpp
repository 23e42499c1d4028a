#include "platform/folder_walk.h"

#include <windows.h>

#include "platform/fs_error.h"
#include "platform/win32/listing.h"
#include "platform/win32/native_api.h"
#include "platform/win32/wide_path.h"

// A walk's folders are held open while they are listed, so that none can be renamed or
// removed meanwhile; each is listed through the handle held (past the depth where a walk lets
// go of its handles, through its long path, which Windows resolves through the open folders
// above).
namespace qm::platform {
namespace {

std::string Joined(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '\\') path += '\\';
  path += name;
  return path;
}

// Nothing when the path names no folder; throws FsError when it cannot be opened.
std::optional<Handle> OpenExisting(const std::wstring& longPath, std::string_view windowsPath) {
  Handle folder = OpenFolderHandle(longPath, true, true);
  if (!folder.valid()) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
        error == ERROR_DIRECTORY || error == ERROR_INVALID_NAME)
      return std::nullopt;
    ThrowWindowsError("list folder", windowsPath, error);
  }
  return folder;
}

// The folder at `longPath` opened (through links), with its identity; nothing when no folder
// is there.
std::optional<std::pair<Handle, FolderId>> OpenWalked(const std::wstring& longPath,
                                                      std::string_view windowsPath) {
  auto folder = OpenExisting(longPath, windowsPath);
  if (!folder) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(folder->get(), &info)) ThrowLastError("list folder", windowsPath);
  if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
  const FolderId id{info.dwVolumeSerialNumber,
                    (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
  return std::make_pair(*std::move(folder), id);
}

// A plain sub-folder (no link, no mount point) at `longPath` of a folder on volume `volume`,
// opened, with its identity; nothing when no folder is there. Its identity is the file index
// alone, asked of the system directly: GetFileInformationByHandle asks for the volume's
// serial number too, which is the parent's, and which under Wine costs a call to the mount
// manager, a service in another process, for every folder.
std::optional<std::pair<Handle, FolderId>> OpenPlainSubfolder(const std::wstring& longPath,
                                                              std::string_view windowsPath,
                                                              std::uint64_t volume) {
  FILE_STANDARD_INFORMATION standard{};
  FILE_INTERNAL_INFORMATION internal{};
  auto folder = OpenExisting(longPath, windowsPath);
  if (!folder) return std::nullopt;
  if (!QueryFileInformation(folder->get(), FileStandardInformation, &standard, sizeof standard) ||
      !QueryFileInformation(folder->get(), FileInternalInformation, &internal, sizeof internal))
    return OpenWalked(longPath, windowsPath);
  if (!standard.Directory) return std::nullopt;
  const FolderId id{volume, static_cast<std::uint64_t>(internal.IndexNumber.QuadPart)};
  return std::make_pair(*std::move(folder), id);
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
  other.fd_ = kNoHandle;
}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
  if (this == &other) return *this;
  ReleaseHandle();
  fd_ = other.fd_;
  other.fd_ = kNoHandle;
  id_ = other.id_;
  identity_ = other.identity_;
  hostPath_ = std::move(other.hostPath_);
  windowsPath_ = std::move(other.windowsPath_);
  return *this;
}

OpenFolder::~OpenFolder() {
  ReleaseHandle();
}

std::optional<OpenFolder> OpenFolder::Open(std::string_view windowsPath) {
  const auto longPath = LongPath(windowsPath);
  if (!longPath) return std::nullopt;
  auto opened = OpenWalked(*longPath, windowsPath);
  if (!opened) return std::nullopt;
  std::string path(windowsPath);
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  // The host path is the long path, in UTF-8.
  return OpenFolder(opened->first.Release(), opened->second, WideToUtf8(*longPath), path);
}

std::optional<OpenFolder> OpenFolder::OpenSubfolder(const ListedEntry& entry) const {
  const std::string windowsPath = Joined(windowsPath_, entry.name);
  const std::wstring longPath = Below(LongPathOrThrow("list folder", windowsPath_), entry.name);
  auto opened = entry.isLink ? OpenWalked(longPath, windowsPath)
                             : OpenPlainSubfolder(longPath, windowsPath, id_.first);
  if (!opened) return std::nullopt;
  return OpenFolder(opened->first.Release(), opened->second, WideToUtf8(longPath), windowsPath);
}

FoundFile OpenFolder::Find(const std::string& name) const {
  return {Joined(hostPath_, WideToUtf8(AnsiToWide(name))), Joined(windowsPath_, name)};
}

void OpenFolder::ReleaseHandle() {
  if (fd_ != kNoHandle) CloseHandle(fd_);
  fd_ = kNoHandle;
}

FolderListing OpenFolder::List(ListFilter filter) const {
  return ListFolderAt(LongPathOrThrow("list folder", windowsPath_), windowsPath_, filter, nullptr);
}

FolderListing OpenFolder::ListForWalk(const std::vector<std::string>& loweredFileNames) const {
  // The walk knows the folder's identity, and lists it through the handle it holds while it
  // has one: nothing is opened again.
  FolderListing listing =
      fd_ != kNoHandle
          ? ListOpenFolder(fd_, windowsPath_, ListFilter::kNormalOrDirectory, &loweredFileNames)
          : ListEntriesAt(LongPathOrThrow("list folder", windowsPath_), windowsPath_,
                          ListFilter::kNormalOrDirectory, &loweredFileNames);
  listing.folderId = id_;
  return listing;
}

}  // namespace qm::platform

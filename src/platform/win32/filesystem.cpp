/*
 * Carries out the program's file operations on Windows, on Windows paths that are first made long
 * "\\?\" paths. An entry's attributes come from FindEntry, except for a drive root, which is asked
 * with GetFileAttributesW. Names go back to the program in ANSI, and Lookup and SpelledOnDisk
 * treat a name that has no ANSI form as missing. Making a folder flushes its parent afterwards, so
 * that the new entry reaches the disk.
 */
#include "platform/filesystem.h"

#include <windows.h>

#include <cctype>

#include "platform/fs_error.h"
#include "platform/win32/listing.h"
#include "platform/win32/wide_path.h"
#include "platform/windows_path.h"

namespace qm::platform {
namespace {

bool IsDriveRoot(const std::wstring& longPath) {
  // "\\?\C:" without its backslash has six characters, so callers add the backslash before asking.
  return longPath.size() == 7;  // "\\?\C:\"
}

// Windows' attributes of an entry (a link's own), or nothing when it is missing.
std::optional<DWORD> WindowsAttributes(const std::wstring& longPath) {
  if (IsDriveRoot(longPath)) {
    const DWORD attributes = GetFileAttributesW(longPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return attributes;
  }
  const auto entry = FindEntry(longPath);
  if (!entry) return std::nullopt;
  return entry->dwFileAttributes;
}

// Attributes of an entry that must exist; a missing one throws as ERROR_FILE_NOT_FOUND, naming the
// operation and the path.
DWORD ExistingAttributes(const char* operation, std::string_view path,
                         const std::wstring& longPath) {
  const auto attributes = WindowsAttributes(longPath);
  if (!attributes) ThrowWindowsError(operation, path, ERROR_FILE_NOT_FOUND);
  return *attributes;
}

// Puts a new entry of the folder on the disk, as MOVEFILE_WRITE_THROUGH does for a rename: a
// power loss keeps it even on a volume without a journal (FAT). A folder that cannot be
// flushed (no right to write to it, or a file system without the flush) counts as flushed.
void FlushFolder(const std::wstring& folder, const char* operation, std::string_view path) {
  const Handle handle(CreateFileW(folder.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (handle.valid() && FlushFileBuffers(handle.get())) return;
  // An open that failed also lands here, so an open refused with access denied counts as flushed,
  // the same as a refused flush.
  const DWORD error = GetLastError();
  if (error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_FUNCTION ||
      error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_PARAMETER)
    return;
  throw NotFlushed(operation, std::string(path), WindowsReason(error));
}

// The volume and file index of an existing folder (through links), or nothing.
std::optional<FolderId> FolderIdOf(const std::wstring& longPath) {
  const Handle handle(CreateFileW(longPath.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!handle.valid() || !GetFileInformationByHandle(handle.get(), &info) ||
      !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  // The 64-bit file index is joined from its two halves. With the volume's serial number it names
  // the folder itself, so two spellings of one folder, or a link and its target, give equal ids.
  return FolderId{info.dwVolumeSerialNumber,
                  (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

}  // namespace

// Compares identities, not spellings: it climbs from path to its drive root and is true when any
// folder on the way, path itself included, is folder. Folder or path without a long form, or a
// folder that cannot be opened as one, gives false.
bool LiesWithinOnDisk(std::string_view path, std::string_view folder) {
  const auto folderPath = LongPath(folder);
  const auto target = folderPath ? FolderIdOf(*folderPath) : std::nullopt;
  auto at = LongPath(path);
  if (!target || !at) return false;
  // Each folder on the way, up to the drive's root ("\\?\C:\").
  while (true) {
    if (FolderIdOf(*at) == target) return true;
    if (IsDriveRoot(*at)) return false;
    // E.g. "\\?\C:\a\b" becomes "\\?\C:\a", then "\\?\C:", which gets its backslash back, so the
    // root is tested once before the loop ends.
    at->erase(at->find_last_of(L'\\'));
    if (IsDriveRoot(*at + L'\\')) *at += L'\\';
  }
}

// The entry's name as spelled on disk; empty for a drive root, a missing entry, a name without an
// ANSI form, a hidden or system entry, or a folder when only plain files are asked for.
std::string Lookup(std::string_view path, LookupFilter filter) {
  const auto longPath = LongPath(path);
  if (!longPath || IsDriveRoot(*longPath)) return "";
  const auto entry = FindEntry(*longPath);
  if (!entry || !HasAnsiForm(entry->cFileName)) return "";
  const DWORD attributes = entry->dwFileAttributes;
  if (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) return "";
  if (filter == LookupFilter::kPlainFiles && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return "";
  return WideToAnsi(entry->cFileName);
}

std::vector<std::string> ListFolder(std::string_view folder, ListFilter filter) {
  std::vector<std::string> names;
  for (ListedEntry& entry : ListFolderEntries(folder, filter).entries)
    names.push_back(std::move(entry.name));
  return names;
}

FolderListing ListFolderEntries(std::string_view folder, ListFilter filter) {
  const auto longPath = LongPath(folder);
  // A folder without a long path lists as empty instead of throwing.
  if (!longPath) return {};
  return ListFolderAt(*longPath, folder, filter, nullptr);
}

// Rebuilds the path one component at a time from what the disk holds, so "c:\program files\x" can
// come back as "C:\Program Files\X". Nothing when the drive or any component is missing, or when a
// name has no ANSI form.
std::optional<std::string> SpelledOnDisk(std::string_view path) {
  const auto parsed = ParseWindowsPath(path);
  if (!parsed) return std::nullopt;
  std::string spelled{static_cast<char>(std::toupper(static_cast<unsigned char>(parsed->drive))),
                      ':', '\\'};
  std::wstring longPath = L"\\\\?\\" + AnsiToWide(spelled);
  if (GetFileAttributesW(longPath.c_str()) == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  for (const std::string& component : parsed->components) {
    longPath = Below(longPath, component);
    const auto entry = FindEntry(longPath);
    if (!entry || !HasAnsiForm(entry->cFileName)) return std::nullopt;
    // Only the root "C:\" ends in a backslash, so one goes before every component but the first.
    if (spelled.back() != '\\') spelled += '\\';
    spelled += WideToAnsi(entry->cFileName);
  }
  return spelled;
}

bool Exists(std::string_view path) {
  const auto longPath = LongPath(path);
  return longPath && WindowsAttributes(*longPath).has_value();
}

unsigned GetAttributes(std::string_view path) {
  const char* operation = "read attributes";
  return ProgramAttributes(ExistingAttributes(operation, path, LongPathOrThrow(operation, path)));
}

void MakeFolder(std::string_view path) {
  const std::wstring longPath = LongPathOrThrow("make folder", path);
  if (!CreateDirectoryW(longPath.c_str(), nullptr)) ThrowLastError("make folder", path);
  // For "\\?\C:\new" the cut leaves "\\?\C:".
  std::wstring parent = longPath.substr(0, longPath.find_last_of(L'\\'));
  if (IsDriveRoot(parent + L'\\')) parent += L'\\';  // the root folder, not the volume
  FlushFolder(parent, "make folder", path);
}

void RemoveFolder(std::string_view path) {
  const std::wstring longPath = LongPathOrThrow("remove folder", path);
  // Checked first, so that a missing folder fails as file not found whatever RemoveDirectoryW
  // would report.
  ExistingAttributes("remove folder", path, longPath);
  if (!RemoveDirectoryW(longPath.c_str())) ThrowLastError("remove folder", path);
}

void RemoveFileEvenIfReadOnly(std::string_view path) {
  const char* operation = "delete file";
  const std::wstring longPath = LongPathOrThrow(operation, path);
  const DWORD attributes = ExistingAttributes(operation, path, longPath);
  // A link to a folder is let through and removed with RemoveDirectoryW; a real folder is refused.
  const bool isLink = attributes & FILE_ATTRIBUTE_REPARSE_POINT;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !isLink)
    throw FsError(operation, std::string(path), "it is a folder");
  // Windows refuses to delete a read-only file: the attribute goes first, and comes back
  // when the file stays.
  const bool readOnly = attributes & FILE_ATTRIBUTE_READONLY;
  if (readOnly && !SetFileAttributesW(longPath.c_str(), SettableAttributes(attributes, false)))
    ThrowLastError(operation, path);
  const BOOL deleted = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryW(longPath.c_str())
                                                               : DeleteFileW(longPath.c_str());
  if (!deleted) {
    // Taken before SetFileAttributesW runs, since that call can replace the last error.
    const DWORD error = GetLastError();
    if (readOnly) SetFileAttributesW(longPath.c_str(), SettableAttributes(attributes, true));
    ThrowWindowsError(operation, path, error);
  }
}

}  // namespace qm::platform

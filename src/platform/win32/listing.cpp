#include "platform/win32/listing.h"

#include <algorithm>

#include "platform/ansi.h"
#include "platform/win32/later_windows.h"
#include "platform/win32/wide_path.h"

namespace qm::platform {
namespace {

struct WideEntry {
  std::wstring name;
  ListedEntry entry;
};

// NTFS keeps a folder's names ordered by their upper-cased UTF-16 code units; names that
// differ only in letter case (possible under Wine) by their own code units.
bool ListedBefore(const std::wstring& a, const std::wstring& b) {
  const int blind = CompareIgnoringCase(a, b);
  if (blind != CSTR_EQUAL) return blind == CSTR_LESS_THAN;
  return a < b;
}

bool IsWanted(const std::string& name, const std::vector<std::string>* wantedFiles) {
  return !wantedFiles ||
         std::any_of(wantedFiles->begin(), wantedFiles->end(),
                     [&](const std::string& wanted) { return EqualsIgnoringCase(name, wanted); });
}

}  // namespace

bool PassesFilter(ListFilter filter, DWORD attributes) {
  const bool isFolder = attributes & FILE_ATTRIBUTE_DIRECTORY;
  const bool isHidden = attributes & FILE_ATTRIBUTE_HIDDEN;
  const bool isSystem = attributes & FILE_ATTRIBUTE_SYSTEM;
  switch (filter) {
    case ListFilter::kNormal:
      return !isFolder && !isHidden && !isSystem;
    case ListFilter::kNormalOrHidden:
      return !isFolder && !isSystem;
    case ListFilter::kNormalOrDirectory:
      return !isHidden && !isSystem;
    case ListFilter::kEverything:
      return true;
  }
  return false;
}

FolderListing ListFolderAt(const std::wstring& longPath, std::string_view windowsPath,
                           ListFilter filter, const std::vector<std::string>* wantedFiles) {
  FolderListing listing;
  {
    const Handle folder = OpenFolderHandle(longPath, true, true);
    if (!folder.valid()) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
          error == ERROR_DIRECTORY || error == ERROR_INVALID_NAME)
        return listing;
      ThrowWindowsError("list folder", windowsPath, error);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(folder.get(), &info))
      ThrowLastError("list folder", windowsPath);
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return listing;
    listing.folderId = FolderId{info.dwVolumeSerialNumber,
                                (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
  }
  WIN32_FIND_DATAW data{};
  const std::wstring pattern = Below(longPath, "*");
  const HANDLE find = FindFirst(pattern, data, true);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES) return listing;
    ThrowWindowsError("list folder", windowsPath, error);
  }
  std::vector<WideEntry> found;
  do {
    const std::wstring_view name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    if (!PassesFilter(filter, data.dwFileAttributes)) continue;
    if (!HasAnsiForm(name)) {
      listing.unnamable.push_back(WideToUtf8(name));
      continue;
    }
    const bool isFolder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    std::string ansi = WideToAnsi(name);
    if (!isFolder && !IsWanted(ansi, wantedFiles)) continue;
    const bool isLink = data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
    found.push_back({std::wstring(name), {std::move(ansi), isFolder, isLink, 0}});
  } while (FindNextFileW(find, &data));
  const DWORD error = GetLastError();
  FindClose(find);
  if (error != ERROR_NO_MORE_FILES) ThrowWindowsError("list folder", windowsPath, error);
  std::sort(found.begin(), found.end(),
            [](const WideEntry& a, const WideEntry& b) { return ListedBefore(a.name, b.name); });
  listing.entries.reserve(found.size());
  for (WideEntry& entry : found) listing.entries.push_back(std::move(entry.entry));
  std::sort(listing.unnamable.begin(), listing.unnamable.end());
  return listing;
}

}  // namespace qm::platform

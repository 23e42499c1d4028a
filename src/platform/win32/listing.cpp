/*
 * Builds a FolderListing either by a Win32 search on a path or by native directory queries on an
 * open folder handle. Every name found passes through Listed::Take, which keeps folders and wanted
 * files. Names with no ANSI form are set aside as UTF-8 in `unnamable`. Listed::Sorted then orders
 * the kept entries by ListedBefore and the unnamable ones by their bytes. ListFolderAt first opens
 * the folder to read its volume serial and file index, closes it again, and only then lists
 * through ListEntriesAt.
 */
#include "platform/win32/listing.h"

#include <algorithm>

#include "platform/ansi.h"
#include "platform/win32/later_windows.h"
#include "platform/win32/native_api.h"
#include "platform/win32/wide_path.h"

namespace qm::platform {
namespace {

// The wide name is kept beside the entry because sorting uses the UTF-16 name, not its ANSI form.
struct WideEntry {
  std::wstring name;
  ListedEntry entry;
};

// NTFS keeps a folder's names ordered by their upper-cased UTF-16 code units; names that
// differ only in letter case (possible under Wine) by their own code units.
bool ListedBefore(const std::wstring& a, const std::wstring& b) {
  // Falling back on plain code units when the case-blind comparison ties keeps the order strict,
  // as std::sort needs: "A" against "a" ties, then 0x41 < 0x61 puts "A" first.
  const int blind = CompareIgnoringCase(a, b);
  if (blind != CSTR_EQUAL) return blind == CSTR_LESS_THAN;
  return a < b;
}

bool IsWanted(const std::string& name, const std::vector<std::string>* wantedFiles) {
  // A null list wants every file; an empty list wants none, since any_of over nothing is false.
  return !wantedFiles ||
         std::any_of(wantedFiles->begin(), wantedFiles->end(),
                     [&](const std::string& wanted) { return EqualsIgnoringCase(name, wanted); });
}

// The entries a listing keeps, as the folder's search gives them, then in NTFS order.
class Listed {
 public:
  Listed(ListFilter filter, const std::vector<std::string>* wantedFiles)
      : filter_(filter), wantedFiles_(wantedFiles) {}

  void Take(std::wstring_view name, DWORD attributes) {
    if (name == L"." || name == L"..") return;
    if (!PassesFilter(filter_, attributes)) return;
    // Names with no ANSI form skip the wanted-files test and never reach `entries`.
    if (!HasAnsiForm(name)) {
      listing_.unnamable.push_back(WideToUtf8(name));
      return;
    }
    const bool isFolder = attributes & FILE_ATTRIBUTE_DIRECTORY;
    std::string ansi = WideToAnsi(name);
    // The wanted-files test applies to files only; folders that pass the filter are always kept.
    if (!isFolder && !IsWanted(ansi, wantedFiles_)) return;
    const bool isLink = attributes & FILE_ATTRIBUTE_REPARSE_POINT;
    found_.push_back({std::wstring(name), {std::move(ansi), isFolder, isLink, 0}});
  }

  // Moves `listing_` out, so it is called once, after the last Take.
  FolderListing Sorted() {
    std::sort(found_.begin(), found_.end(),
              [](const WideEntry& a, const WideEntry& b) { return ListedBefore(a.name, b.name); });
    listing_.entries.reserve(found_.size());
    for (WideEntry& entry : found_) listing_.entries.push_back(std::move(entry.entry));
    // Unnamable names are ordered by their UTF-8 bytes, not in the NTFS order used for entries.
    std::sort(listing_.unnamable.begin(), listing_.unnamable.end());
    return std::move(listing_);
  }

 private:
  ListFilter filter_;
  const std::vector<std::string>* wantedFiles_;
  std::vector<WideEntry> found_;
  FolderListing listing_;
};

}  // namespace

// System entries pass only kEverything; folders pass kNormalOrDirectory and kEverything, and
// hidden ones only kNormalOrHidden and kEverything.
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
  // Reached only for a value outside the four enumerators.
  return false;
}

FolderListing ListFolderAt(const std::wstring& longPath, std::string_view windowsPath,
                           ListFilter filter, const std::vector<std::string>* wantedFiles) {
  FolderListing listing;
  {
    // The block scope closes this handle before the search starts.
    const Handle folder = OpenFolderHandle(longPath, true, true);
    if (!folder.valid()) {
      const DWORD error = GetLastError();
      // A path that is not there, or not a folder, gives an empty listing with no identity; any
      // other error throws.
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
          error == ERROR_DIRECTORY || error == ERROR_INVALID_NAME)
        return listing;
      ThrowWindowsError("list folder", windowsPath, error);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(folder.get(), &info))
      ThrowLastError("list folder", windowsPath);
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return listing;
    // The two 32-bit index halves join into one number: high 1 and low 2 give 0x100000002.
    listing.folderId = FolderId{info.dwVolumeSerialNumber,
                                (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
  }
  FolderListing entries = ListEntriesAt(longPath, windowsPath, filter, wantedFiles);
  entries.folderId = listing.folderId;
  return entries;
}

FolderListing ListEntriesAt(const std::wstring& longPath, std::string_view windowsPath,
                            ListFilter filter, const std::vector<std::string>* wantedFiles) {
  WIN32_FIND_DATAW data{};
  const std::wstring pattern = Below(longPath, "*");
  const HANDLE find = FindFirst(pattern, data, true);
  if (find == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // An empty folder ends here with an empty listing; the other errors throw.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES) return {};
    ThrowWindowsError("list folder", windowsPath, error);
  }
  Listed listed(filter, wantedFiles);
  // FindFirst has already filled `data` with the first entry, so the loop takes that entry before
  // FindNextFileW is first called.
  do {
    listed.Take(data.cFileName, data.dwFileAttributes);
  } while (FindNextFileW(find, &data));
  // The error is read before FindClose can overwrite it. Anything but ERROR_NO_MORE_FILES means
  // the search stopped early, and that is thrown once the handle is closed.
  const DWORD error = GetLastError();
  FindClose(find);
  if (error != ERROR_NO_MORE_FILES) ThrowWindowsError("list folder", windowsPath, error);
  return listed.Sorted();
}

FolderListing ListOpenFolder(HANDLE folder, std::string_view windowsPath, ListFilter filter,
                             const std::vector<std::string>* wantedFiles) {
  Listed listed(filter, wantedFiles);
  // 4096 eight-byte elements give a buffer of 32768 bytes with 8-byte alignment.
  std::vector<LONGLONG> buffer(4096);  // 32 KB, aligned for the records: a few queries at most
  DWORD error = ERROR_SUCCESS;
  // Only the first query restarts the folder's enumeration; each later one continues from where
  // the previous one stopped.
  for (bool first = true;; first = false) {
    const auto filled = QueryDirectory(
        folder, buffer.data(), static_cast<ULONG>(buffer.size() * sizeof(LONGLONG)), first, error);
    // No value means either the end or a failure, and `error` tells which; zero bytes also ends
    // the loop.
    if (!filled || *filled == 0) break;
    const char* record = reinterpret_cast<const char*>(buffer.data());
    for (;;) {
      const auto* entry = reinterpret_cast<const FILE_DIRECTORY_INFORMATION*>(record);
      // FileNameLength counts bytes and the name has no terminator: 10 bytes give 5 characters.
      listed.Take(std::wstring_view(entry->FileName, entry->FileNameLength / sizeof(wchar_t)),
                  entry->FileAttributes);
      // A zero offset marks the last record in this batch.
      if (entry->NextEntryOffset == 0) break;
      record += entry->NextEntryOffset;
    }
  }
  if (error != ERROR_SUCCESS) ThrowWindowsError("list folder", windowsPath, error);
  return listed.Sorted();
}

}  // namespace qm::platform

/*
 * Converts between the program's ANSI paths and the wide strings Windows takes, builds "\\?\" long
 * paths from parsed drive-letter paths, and turns Windows error codes into FsError messages. Each
 * conversion first asks Windows for the output length, then converts into a string of exactly that
 * size. Entry lookups, folder handles and attribute mapping work on these long paths.
 */
#include "platform/win32/wide_path.h"

#include <algorithm>
#include <cctype>

#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "platform/win32/failure_reasons.h"
#include "platform/win32/later_windows.h"
#include "platform/windows_path.h"

namespace qm::platform {

std::wstring AnsiToWide(std::string_view ansi) {
  if (ansi.empty()) return {};
  const int size = static_cast<int>(ansi.size());
  // The first call has no output buffer and only measures how many wide characters the whole input
  // makes; the string is sized to that before the second call fills it.
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string WideToAnsi(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // WC_NO_BEST_FIT_CHARS keeps Windows from swapping an unmappable character for a look-alike;
  // each such character becomes the given "?" instead, which callers can look for.
  std::string ansi(static_cast<std::size_t>(WideCharToMultiByte(
                       CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, "?", nullptr)),
                   '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, ansi.data(),
                      static_cast<int>(ansi.size()), "?", nullptr);
  return ansi;
}

bool HasAnsiForm(std::wstring_view wide) {
  // Most names are ASCII, which every code page holds: no conversion for them.
  if (std::all_of(wide.begin(), wide.end(), [](wchar_t c) { return c < 0x80; })) return true;
  // A name comes back unchanged only when each character survived the trip to ANSI; a "?" or any
  // other changed character makes the two differ.
  return AnsiToWide(WideToAnsi(wide)) == wide;
}

std::string WideToUtf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size,
                                                                nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                      nullptr, nullptr);
  return utf8;
}

std::wstring Utf8ToWide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::optional<std::wstring> LongPath(std::string_view windowsPath) {
  const auto parsed = ParseWindowsPath(windowsPath);
  if (!parsed) return std::nullopt;
  // The "\\?\" prefix makes Windows take the path as written, so each component is appended
  // already resolved by ParseWindowsPath.
  std::wstring wide = L"\\\\?\\";
  wide += static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(parsed->drive)));
  wide += L':';
  for (const std::string& component : parsed->components) {
    wide += L'\\';
    wide += AnsiToWide(component);
  }
  // A drive alone needs its closing separator: "c:" and "c:\a\.." both give "\\?\C:\".
  if (parsed->components.empty()) wide += L'\\';
  return wide;
}

std::wstring LongPathOrThrow(const char* operation, std::string_view windowsPath) {
  auto wide = LongPath(windowsPath);
  if (!wide)
    throw FsError(operation, std::string(windowsPath), "not a full path with a drive letter");
  return *std::move(wide);
}

std::wstring Below(const std::wstring& folder, std::string_view name) {
  std::wstring path = folder;
  // Adds a separator only when the folder lacks one, so the root "\\?\C:\" and the name "a" give
  // "\\?\C:\a", with no doubled separator.
  if (path.back() != L'\\') path += L'\\';
  path += AnsiToWide(name);
  return path;
}

std::string WindowsReason(DWORD error) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&text), 0,
      nullptr);
  // FormatMessageA allocates the text itself, hence the LocalFree; when no text is known, code 5
  // reads as "error 5".
  std::string reason = length ? std::string(text, length) : "error " + std::to_string(error);
  if (text) LocalFree(text);
  // Trailing line breaks, spaces and full stops are trimmed so the reason can be followed by "; "
  // and more text.
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == ' ' || reason.back() == '.'))
    reason.pop_back();
  return reason;
}

void ThrowWindowsError(const char* operation, std::string_view windowsPath, DWORD error) {
  std::string reason = WindowsReason(error);
  const std::string more = error == ERROR_DIR_NOT_EMPTY   ? WhatTheFolderHolds(windowsPath)
                           : error == ERROR_ACCESS_DENIED ? ProgramFilesAdvice(windowsPath)
                                                          : "";
  if (!more.empty()) reason += "; " + more;
  if (error == ERROR_TOO_MANY_OPEN_FILES)
    throw OutOfHandles(operation, std::string(windowsPath), reason);
  throw FsError(operation, std::string(windowsPath), reason);
}

void ThrowLastError(const char* operation, std::string_view windowsPath) {
  ThrowWindowsError(operation, windowsPath, GetLastError());
}

std::optional<WIN32_FIND_DATAW> FindEntry(const std::wstring& longPath) {
  const std::size_t last = longPath.find_last_of(L'\\');
  // Windows' directory search reads "*" and "?" in the last component as wildcards, so such a name
  // could match another entry; it counts as missing.
  if (longPath.find_first_of(L"*?", last) != std::wstring::npos) return std::nullopt;
  WIN32_FIND_DATAW data{};
  const HANDLE find = FindFirst(longPath, data, false);
  if (find == INVALID_HANDLE_VALUE) return std::nullopt;
  FindClose(find);
  return data;
}

Handle OpenFolderHandle(const std::wstring& longPath, bool followLinks, bool shareDelete) {
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder at all.
  return Handle(CreateFileW(
      longPath.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
      shareDelete ? kShareAll : FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
      FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr));
}

unsigned ProgramAttributes(DWORD windowsAttributes) {
  unsigned attributes = kNormal;
  if (windowsAttributes & FILE_ATTRIBUTE_READONLY) attributes |= kReadOnly;
  if (windowsAttributes & FILE_ATTRIBUTE_HIDDEN) attributes |= kHidden;
  if (windowsAttributes & FILE_ATTRIBUTE_SYSTEM) attributes |= kSystem;
  if (windowsAttributes & FILE_ATTRIBUTE_DIRECTORY) attributes |= kDirectory;
  if (windowsAttributes & FILE_ATTRIBUTE_REPARSE_POINT) attributes |= kReparsePoint;
  return attributes;
}

DWORD SettableAttributes(DWORD windowsAttributes, bool readOnly) {
  constexpr DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                              FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                              FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  // Read-only is cleared first so that `readOnly` alone decides it; the directory and
  // reparse-point bits are never passed back.
  DWORD attributes = windowsAttributes & kSettable & ~FILE_ATTRIBUTE_READONLY;
  if (readOnly) attributes |= FILE_ATTRIBUTE_READONLY;
  // An empty set becomes FILE_ATTRIBUTE_NORMAL: a folder with only FILE_ATTRIBUTE_DIRECTORY and
  // `readOnly` false gives NORMAL.
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

}  // namespace qm::platform

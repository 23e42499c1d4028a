// Drives, the current folder and host paths, as Windows itself gives them: on Windows a host
// path is a Windows path.
#include <windows.h>

#include <cctype>

#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "platform/win32/wide_path.h"
#include "platform/windows_path.h"

namespace qm::platform {
namespace {

// "C:\dir" from "C:\dir", "\\?\C:\dir" or "C:\dir\"; nothing for a path without a drive
// letter (a UNC path) or with a name that has no ANSI form.
std::optional<std::string> DriveLetteredPath(std::wstring wide) {
  if (wide.starts_with(L"\\\\?\\")) wide.erase(0, 4);
  if (wide.size() < 2 || wide[1] != L':' || wide[0] > 0x7f ||
      !std::isalpha(static_cast<unsigned char>(wide[0])) || !HasAnsiForm(wide))
    return std::nullopt;
  std::string path = WideToAnsi(wide);
  path[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  if (path.size() == 2) path += '\\';
  return path;
}

}  // namespace

std::vector<char> ListDrives() {
  std::vector<char> letters;
  const DWORD drives = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (drives & (DWORD{1} << i)) letters.push_back(static_cast<char>('A' + i));
  }
  return letters;
}

const char* WhyANameIsPassedOver() {
  return "the system's ANSI code page cannot hold its name";
}

std::string CurrentDirectory() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring wide(size, L'\0');
  const DWORD length = GetCurrentDirectoryW(size, wide.data());
  if (length == 0 || length >= size) ThrowLastError("current directory", "");
  wide.resize(length);
  const auto path = DriveLetteredPath(wide);
  if (!path) throw FsError("current directory", WideToAnsi(wide), "no Windows path names it");
  return *path;
}

std::optional<std::string> ToWindowsPath(const std::filesystem::path& host) {
  const std::wstring given = host.wstring();
  const DWORD size = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (size == 0) return std::nullopt;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(given.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return std::nullopt;
  full.resize(length);
  return DriveLetteredPath(full);
}

std::optional<std::filesystem::path> ToHostPath(std::string_view windowsPath) {
  const auto parsed = ParseWindowsPath(windowsPath);
  if (!parsed) return std::nullopt;
  const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(parsed->drive)));
  if (!(GetLogicalDrives() & (DWORD{1} << (drive - 'A')))) return std::nullopt;
  // The components found on disk as spelled there, as the POSIX back end gives them; the
  // rest as given.
  std::wstring path{static_cast<wchar_t>(drive), L':', L'\\'};
  bool found = true;
  for (const std::string& component : parsed->components) {
    if (path.back() != L'\\') path += L'\\';
    const std::wstring wide = AnsiToWide(component);
    const auto entry = found ? FindEntry(L"\\\\?\\" + path + wide) : std::nullopt;
    found = entry.has_value();
    path += found ? std::wstring(entry->cFileName) : wide;
  }
  return std::filesystem::path(path);
}

}  // namespace qm::platform

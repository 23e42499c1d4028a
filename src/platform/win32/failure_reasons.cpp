/*
 * Adds wording to a Windows failure's reason where Windows' own words give the user nothing to do
 * next. WhatTheFolderHolds lists a folder through its long path and skips "." and "..". It sorts
 * the other entries by name without regard to case, names the first few with their hidden and
 * system marks, and counts the rest. ProgramFilesAdvice parses the path, then each Program Files
 * folder the environment names, and gives advice only when the path lies below one of them. Both
 * return an empty string when the path cannot be parsed or nothing applies.
 */
#include "platform/win32/failure_reasons.h"

#include <algorithm>
#include <vector>

#include "platform/ansi.h"
#include "platform/win32/later_windows.h"
#include "platform/win32/wide_path.h"
#include "platform/windows_path.h"

namespace qm::platform {
namespace {

// The most entries named: seven entries give four names and " and 3 more".
constexpr std::size_t kEntriesNamed = 4;

// The entry's ANSI name, a backslash after a folder, then its marks, e.g. "desktop.ini (hidden,
// system)".
std::string Described(const WIN32_FIND_DATAW& entry) {
  std::string described = WideToAnsi(entry.cFileName);
  if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) described += "\\";
  const bool hidden = entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN;
  const bool system = entry.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM;
  if (hidden && system) return described + " (hidden, system)";
  if (hidden) return described + " (hidden)";
  if (system) return described + " (system)";
  return described;
}

// True only when path lies strictly below folder: the same drive letter, and folder's components
// as the first of path's, each compared letter by letter without case. A path with no more
// components than folder, as folder itself, gives false, which also keeps std::equal inside path's
// components.
bool IsInside(const WindowsPath& path, const WindowsPath& folder) {
  if (AnsiLowerChar(path.drive) != AnsiLowerChar(folder.drive) ||
      path.components.size() <= folder.components.size())
    return false;
  const auto sameLetters = [](char a, char b) { return AnsiLowerChar(a) == AnsiLowerChar(b); };
  return std::equal(folder.components.begin(), folder.components.end(), path.components.begin(),
                    [&](const std::string& a, const std::string& b) {
                      return std::ranges::equal(a, b, sameLetters);
                    });
}

}  // namespace

std::string WhatTheFolderHolds(std::string_view windowsPath) {
  const auto longPath = LongPath(windowsPath);
  if (!longPath) return "";
  WIN32_FIND_DATAW data{};
  const HANDLE find = FindFirst(Below(*longPath, "*"), data, false);
  if (find == INVALID_HANDLE_VALUE) return "";
  std::vector<WIN32_FIND_DATAW> entries;
  bool hiddenOrSystem = false;
  // A continue in a do-while goes on to its condition, so skipping "." or ".." still moves to the
  // next entry.
  do {
    const std::wstring_view name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    entries.push_back(data);
    hiddenOrSystem |= (data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  } while (FindNextFileW(find, &data));
  FindClose(find);
  // Only "." and ".." were found: there is nothing to name.
  if (entries.empty()) return "";
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return CompareIgnoringCase(a.cFileName, b.cFileName) == CSTR_LESS_THAN;
  });
  std::string holds = "it still holds ";
  for (std::size_t i = 0; i < entries.size() && i < kEntriesNamed; ++i)
    holds += (i ? ", " : "") + Described(entries[i]);
  if (entries.size() > kEntriesNamed)
    holds += " and " + std::to_string(entries.size() - kEntriesNamed) + " more";
  if (hiddenOrSystem)
    holds += "; Explorer shows hidden and system files only when its folder options say so";
  return holds;
}

std::string ProgramFilesAdvice(std::string_view windowsPath) {
  const auto path = ParseWindowsPath(windowsPath);
  if (!path) return "";
  // Tried in turn; the first folder that holds the path gives the advice. A variable that is
  // unset, or too long for the buffer, is skipped: GetEnvironmentVariableA returns 0 for it, or
  // the size it needs, which is at least the buffer's.
  for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"}) {
    char folder[MAX_PATH + 1] = {};
    const DWORD length = GetEnvironmentVariableA(variable, folder, sizeof folder);
    if (length == 0 || length >= sizeof folder) continue;
    const auto programFiles = ParseWindowsPath(folder);
    if (programFiles && IsInside(*path, *programFiles))
      return "it is under Program Files: start Quillmoor as the simulator is started (\"Run as "
             "administrator\" if that is how it runs), or move the simulator out of Program "
             "Files";
  }
  return "";
}

}  // namespace qm::platform

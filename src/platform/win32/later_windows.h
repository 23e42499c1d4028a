#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// What Windows gained after XP SP3, looked up at run time so that one program runs on XP SP3
// to 11, each with the way to do the same where it is missing. Internal to the Windows back end.
namespace qm::platform {

// `name` from the system DLL `module` (loaded in every process) as a `Function`, or null where
// this Windows lacks it.
template <typename Function>
Function SystemFunction(const wchar_t* module, const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(module), name)));
}

// Compares as NTFS orders names: UTF-16 code units after upper-casing. CSTR_LESS_THAN,
// CSTR_EQUAL or CSTR_GREATER_THAN. CompareStringOrdinal (Vista on) where Windows has it.
int CompareIgnoringCase(std::wstring_view a, std::wstring_view b);
// What CompareIgnoringCase does without CompareStringOrdinal: the invariant locale's capitals.
int CompareIgnoringCaseByCapitals(std::wstring_view a, std::wstring_view b);

// FindFirstFileExW for `pattern`, without the short names and, when `manyEntries`, in large
// batches (both Windows 7 on; an older Windows refuses them, and the plain search is used).
HANDLE FindFirst(const std::wstring& pattern, WIN32_FIND_DATAW& data, bool manyEntries);
// The plain search, as XP and Vista do it.
HANDLE FindFirstAsBeforeWindows7(const std::wstring& pattern, WIN32_FIND_DATAW& data);

}  // namespace qm::platform

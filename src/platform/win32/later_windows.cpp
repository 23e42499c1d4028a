/*
 * Chooses at run time between a newer Windows call and an older way of doing the same, for
 * case-blind name comparison and for starting a folder search. Comparison uses
 * CompareStringOrdinal when kernel32 exports it, looked up once. Otherwise it upper-cases both
 * names in the invariant locale and compares code units. FindFirst tries the basic, optionally
 * large-fetch search first. When that fails with ERROR_INVALID_PARAMETER, it sets a process-wide
 * flag so that every later search goes straight to the standard form.
 */
#include "platform/win32/later_windows.h"

#include <atomic>

namespace qm::platform {
namespace {

using CompareStringOrdinalFunction = int(WINAPI*)(LPCWCH, int, LPCWCH, int, BOOL);

std::wstring Capitals(std::wstring_view text) {
  std::wstring capitals(text);
  // An empty text skips the mapping call and comes back empty; otherwise the copy is overwritten
  // in place with its capitals, at the same length.
  if (!capitals.empty())
    LCMapStringW(LOCALE_INVARIANT, LCMAP_UPPERCASE, text.data(), static_cast<int>(text.size()),
                 capitals.data(), static_cast<int>(capitals.size()));
  return capitals;
}

// Windows 7's FindFirstFileExW options; set once an older Windows has refused them.
std::atomic<bool> searchesAsBeforeWindows7{false};

}  // namespace

int CompareIgnoringCaseByCapitals(std::wstring_view a, std::wstring_view b) {
  const int order = Capitals(a).compare(Capitals(b));
  // Maps the sign of the code-unit comparison onto the CSTR values, so both paths answer alike:
  // "a" against "B" compares "A" with "B" and gives CSTR_LESS_THAN.
  return order < 0 ? CSTR_LESS_THAN : order > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL;
}

int CompareIgnoringCase(std::wstring_view a, std::wstring_view b) {
  static const auto compare =
      SystemFunction<CompareStringOrdinalFunction>(L"kernel32.dll", "CompareStringOrdinal");
  if (!compare) return CompareIgnoringCaseByCapitals(a, b);
  // Lengths are passed explicitly, so the views need not end in a null; TRUE asks for the case to
  // be ignored.
  return compare(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE);
}

HANDLE FindFirstAsBeforeWindows7(const std::wstring& pattern, WIN32_FIND_DATAW& data) {
  return FindFirstFileExW(pattern.c_str(), FindExInfoStandard, &data, FindExSearchNameMatch,
                          nullptr, 0);
}

HANDLE FindFirst(const std::wstring& pattern, WIN32_FIND_DATAW& data, bool manyEntries) {
  if (searchesAsBeforeWindows7.load(std::memory_order_relaxed))
    return FindFirstAsBeforeWindows7(pattern, data);
  const HANDLE find =
      FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                       manyEntries ? FIND_FIRST_EX_LARGE_FETCH : 0);
  // Only ERROR_INVALID_PARAMETER is read as the options being refused; a success or any other
  // failure is returned unchanged.
  if (find != INVALID_HANDLE_VALUE || GetLastError() != ERROR_INVALID_PARAMETER) return find;
  // Relaxed order is enough because the flag guards no other data; a race only lets a few searches
  // try the newer form once more.
  searchesAsBeforeWindows7.store(true, std::memory_order_relaxed);
  return FindFirstAsBeforeWindows7(pattern, data);
}

}  // namespace qm::platform

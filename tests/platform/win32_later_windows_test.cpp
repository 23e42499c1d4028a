// What the Windows back end does where Windows lacks a function it looks up at run time (XP
// SP3 lacks them all): the way it takes instead must give what the function gives. Wine has
// the functions, so each is set beside its stand-in. Built for Windows only.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/later_windows.h"
#include "support/wine_prefix.h"

namespace qm::platform {
namespace {

int Sign(int order) {
  return order == CSTR_LESS_THAN ? -1 : order == CSTR_EQUAL ? 0 : 1;
}

TEST(LaterWindowsTest, NamesCompareInOneOrderWithOrWithoutCompareStringOrdinal) {
  // Letters compare as capitals ("_" sorts between them); accented letters and their
  // capitals are one; other characters by their code units.
  const std::vector<std::pair<std::wstring, std::wstring>> pairs = {
      {L"ab", L"a_"},
      {L"Cessna", L"cessna"},
      {L"b747", L"B747"},
      {L"\u00e9t\u00e9", L"\u00c9T\u00c9"},
      {L"\u00e9", L"f"},
      {L"a", L"ab"},
      {L"", L"a"},
      {L"Z", L"a"},
      {L"\u0436", L"\u0416"},
      {L"\u00df", L"SS"},
      {L"~", L"z"},
      {L"a.cfg", L"A.CFG1"},
      {L"x[", L"X{"},
      {L"\u00ff", L"\u0178"},
  };
  for (const auto& [a, b] : pairs) {
    EXPECT_EQ(Sign(CompareIgnoringCaseByCapitals(a, b)), Sign(CompareIgnoringCase(a, b)))
        << std::string(a.begin(), a.end()) << " / " << std::string(b.begin(), b.end());
    EXPECT_EQ(Sign(CompareIgnoringCaseByCapitals(b, a)), -Sign(CompareIgnoringCase(a, b)));
  }
}

std::vector<std::wstring> NamesFound(HANDLE find, WIN32_FIND_DATAW& data) {
  std::vector<std::wstring> names;
  if (find == INVALID_HANDLE_VALUE) return names;
  do names.emplace_back(data.cFileName);
  while (FindNextFileW(find, &data));
  FindClose(find);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(LaterWindowsTest, TheSearchBeforeWindows7FindsWhatTheBatchedOneFinds) {
  test::WinePrefix prefix;
  for (const char* name : {"one.cfg", "two.air", "Thumbs.db", "desktop.ini", "texture"})
    test::WriteFile(prefix.Host(std::string("C:\\search\\") + name), "x");
  const std::wstring pattern = L"\\\\?\\" + prefix.Host("C:\\search").wstring() + L"\\*";
  WIN32_FIND_DATAW data{};
  const auto batched = NamesFound(FindFirst(pattern, data, true), data);
  const auto plain = NamesFound(FindFirstAsBeforeWindows7(pattern, data), data);
  EXPECT_EQ(batched.size(), 7u);  // with "." and ".."
  EXPECT_EQ(plain, batched);
}

}  // namespace
}  // namespace qm::platform

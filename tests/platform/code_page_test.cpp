#include "platform/code_page.h"

#include <gtest/gtest.h>
#include <windows.h>
#undef AnsiLower  // old names of CharLowerA and CharUpperA
#undef AnsiUpper

#include <cstdlib>
#include <string>

#include "platform/ansi.h"

namespace qm::platform {
namespace {

// Under Wine the system's code page follows the locale; the build's tests run in a Western
// one, and again in a Central European and a Cyrillic one for the cases below, each naming
// the code page it must have.
TEST(SystemCodePage, IsTheOneTheLocaleGives) {
  const char* expected = std::getenv("QUILLMOOR_CODE_PAGE");
  if (!expected) GTEST_SKIP() << "run in the build's own locale";
  EXPECT_EQ(std::to_string(GetACP()), expected);
}

TEST(SystemCodePage, AWesternSystemHasWindows1252) {
  if (GetACP() != 1252) GTEST_SKIP() << "the system's code page is " << GetACP();
  EXPECT_EQ(AnsiCodePage(), Windows1252());
}

// Text in a code page other than Windows-1252 reaches JSON as its own characters, and its
// letters match in either case.
TEST(SystemCodePage, OtherCodePagesGiveTheirOwnCharactersAndLetterCase) {
  struct Case {
    unsigned int codePage;
    std::string capitals;  // ANSI
    std::string smalls;    // ANSI
    std::string utf8;      // the capitals
  };
  const Case cases[] = {
      {1250,
       "\xA3\xD3"
       "D\x8F \x8C",
       "\xB3\xF3"
       "d\x9F \x9C",
       "\u0141\u00D3D\u0179 \u015A"},
      {1251, "\xCC\xC8\xC3 \xA8\x80", "\xEC\xE8\xE3 \xB8\x90", "\u041C\u0418\u0413 \u0401\u0402"},
  };
  bool ran = false;
  for (const Case& c : cases) {
    if (GetACP() != c.codePage) continue;
    ran = true;
    EXPECT_EQ(AnsiToUtf8(c.capitals), c.utf8);
    EXPECT_EQ(Utf8ToAnsi(c.utf8), c.capitals);
    EXPECT_EQ(AnsiLower(c.capitals), c.smalls);
    EXPECT_EQ(AnsiUpper(c.smalls), c.capitals);
    EXPECT_TRUE(EqualsIgnoringCase(c.capitals, c.smalls));
    EXPECT_EQ(AnsiLower("I"), "i");  // in every language, as file names have it
  }
  if (!ran) GTEST_SKIP() << "no case for the system's code page " << GetACP();
}

}  // namespace
}  // namespace qm::platform

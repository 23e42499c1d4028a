/*
 * Tests Windows-1252 conversion to and from UTF-8, the code page's case mapping and
 * case-insensitive search.
 */
#include "platform/ansi.h"

#include <gtest/gtest.h>

namespace qm::platform {
namespace {

TEST(AnsiText, EveryByteSurvivesTheRoundTripThroughUtf8) {
  std::string all;
  // All 256 bytes go through, so the five bytes the code page leaves unassigned, such as 0x81,
  // must map to the C1 controls of the same value and back.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
  EXPECT_EQ(AnsiToUtf8("Caf\xE9 \x80 au lait"), "Caf\u00E9 \u20AC au lait");
}

TEST(AnsiText, HighBytesMapToTheirWindows1252Characters) {
  struct Case {
    unsigned char byte;
    const char* utf8;
  };
  const Case cases[] = {
      {0x80, "\u20AC"}, {0x81, "\u0081"}, {0x8A, "\u0160"}, {0x8D, "\u008D"}, {0x8F, "\u008F"},
      {0x90, "\u0090"}, {0x92, "\u2019"}, {0x9D, "\u009D"}, {0x9F, "\u0178"}, {0xA0, "\u00A0"},
      {0xE9, "\u00E9"}, {0xFF, "\u00FF"}, {'A', "A"},
  };
  for (const Case& c : cases) {
    const std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(AnsiToUtf8(byte), c.utf8) << int{c.byte};
    EXPECT_EQ(Utf8ToAnsi(c.utf8), byte) << int{c.byte};
  }
}

TEST(AnsiText, CharactersWithoutAnAnsiFormBecomeQuestionMarks) {
  // Each character with no code page form becomes one '?', even one outside the basic plane. An
  // invalid UTF-8 byte gives one '?' per byte, so the two-byte overlong form gives two.
  EXPECT_EQ(Utf8ToAnsi("Cessna \u65E5\u672C"), "Cessna ??");
  EXPECT_EQ(Utf8ToAnsi("emoji \U0001F600!"), "emoji ?!");
  EXPECT_EQ(Utf8ToAnsi("bad \xC3 byte"), "bad ? byte");
  EXPECT_EQ(Utf8ToAnsi("overlong \xC0\xAF"), "overlong ??");
}

TEST(AnsiText, LowerAndUpperCaseFollowTheCodePage) {
  struct Case {
    unsigned char capital;
    unsigned char small;
  };
  // Besides ASCII, the pairs cover accented letters and the 0x8A to 0x9E block, where capital and
  // small forms sit 16 apart, plus 0x9F against 0xFF.
  const Case pairs[] = {{'A', 'a'},   {'Z', 'z'},   {0xC0, 0xE0}, {0xC9, 0xE9}, {0xDE, 0xFE},
                        {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};
  for (const Case& c : pairs) {
    EXPECT_EQ(AnsiLowerChar(static_cast<char>(c.capital)), static_cast<char>(c.small))
        << int{c.capital};
    EXPECT_EQ(AnsiUpperChar(static_cast<char>(c.small)), static_cast<char>(c.capital))
        << int{c.small};
  }
  // Characters without a case partner stay as they are.
  for (int unchanged : {0xD7, 0xF7, 0xDF, 0xB5, int{'['}, int{'_'}, int{'1'}}) {
    EXPECT_EQ(AnsiLowerChar(static_cast<char>(unchanged)), static_cast<char>(unchanged));
    EXPECT_EQ(AnsiUpperChar(static_cast<char>(unchanged)), static_cast<char>(unchanged));
  }
  EXPECT_EQ(AnsiLower("[FltSim.0] \xC9T\xC9"), "[fltsim.0] \xE9t\xE9");
}

TEST(AnsiText, FindIgnoringCaseFindsTheFirstPlaceInAnyCase) {
  struct Case {
    std::string text;
    std::string needle;
    std::size_t from;
    std::size_t found;
  };
  constexpr std::size_t npos = std::string_view::npos;
  // from is where the search starts. A start at the text's end, or an empty text, finds nothing.
  const Case cases[] = {
      {"Title=x\r\ntitle=y", "title=", 0, 0},
      {"Title=x\r\ntitle=y", "title=", 1, 9},
      {"xTITLE=", "title=", 0, 1},
      {"titl", "title", 0, npos},
      {"\xC9T\xC9 \xE9t\xE9", "\xE9t\xE9", 0, 0},  // Windows-1252 capitals match too
      {"tItLe", "title", 0, 0},
      {"[FLTSIM.0]", "[fltsim", 0, 0},
      {"abc", "c", 3, npos},
      {"", "a", 0, npos},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindIgnoringCase(c.text, c.needle, c.from), c.found) << c.text << " " << c.needle;
}

}  // namespace
}  // namespace qm::platform

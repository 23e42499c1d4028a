/*
 * Tests the byte-level edits on aircraft.cfg text: renumbering variation headers, finding and
 * cutting one section by its normalized text, asking whether other variation headers remain, and
 * appending a section under a free number. Across the cases every byte outside the edit stays as
 * it was, including a byte order mark and each line's own end of CR, LF or CRLF. FindSection gives
 * the byte range that CutSection removes.
 */
#include "fsops/aircraft_cfg_writer.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/config_lines.h"

namespace qm {
namespace {

using test::CrLfLines;

// A header counts only at the very start of a line or right after a byte order mark, in any letter
// case. Its name is rewritten in lower case with the new number, and what follows the closing
// bracket stays, so '[FLTSIM.4] ; note' becomes '[fltsim.0] ; note'.
TEST(RenumberVariationHeaders, NumbersTheHeadersThatBeginALineFromZero) {
  struct Case {
    const char* name;
    std::string text;
    std::string renumbered;
  };
  const Case cases[] = {
      {"GapsClosed", CrLfLines({"[fltsim.0]", "a=1", "[fltsim.3]", "[fltsim.7]", "b=2"}),
       CrLfLines({"[fltsim.0]", "a=1", "[fltsim.1]", "[fltsim.2]", "b=2"})},
      {"LowerCaseAndTextAfterTheBracketKept", CrLfLines({"[FLTSIM.4] ; note", "title=X"}),
       CrLfLines({"[fltsim.0] ; note", "title=X"})},
      {"OtherSectionsKept", CrLfLines({"[General]", "[fltsim.12]", "x=1", "[Other]"}),
       CrLfLines({"[General]", "[fltsim.0]", "x=1", "[Other]"})},
      {"NoDotIsNoVariationHeader", CrLfLines({"[fltsim]", "[fltsim.5]"}),
       CrLfLines({"[fltsim]", "[fltsim.0]"})},
      {"InsideAValueOrAfterABlankKept",
       CrLfLines({"[fltsim.1]", "description=see [fltsim.9] below", " [fltsim.8]", "[fltsim.2]"}),
       CrLfLines({"[fltsim.0]", "description=see [fltsim.9] below", " [fltsim.8]", "[fltsim.1]"})},
      {"NoClosingBracketOnItsLineKept", CrLfLines({"[fltsim.3", "]", "[fltsim.5]"}),
       CrLfLines({"[fltsim.3", "]", "[fltsim.0]"})},
      {"EndingWithALineEnd", "[fltsim.1]\r\nx=1\r\n", "[fltsim.0]\r\nx=1\r\n"},
      {"NoHeaders", "title=A\r\nb", "title=A\r\nb"},
      {"Empty", "", ""},
      {"EachLineKeepsItsLineEnd", "[fltsim.4]\nx=1\r[fltsim.9]\r\r\ny\n",
       "[fltsim.0]\nx=1\r[fltsim.1]\r\r\ny\n"},
      {"AfterAByteOrderMark", "\xEF\xBB\xBF[fltsim.3]\r\n[fltsim.5]",
       "\xEF\xBB\xBF[fltsim.0]\r\n[fltsim.1]"},
  };
  for (const Case& c : cases) EXPECT_EQ(RenumberVariationHeaders(c.text), c.renumbered) << c.name;
}

// The section goes from the file's own bytes at its own place; every other byte stays.
TEST(CutSection, TakesTheSectionWhereItStandsAndKeepsEveryOtherByte) {
  struct Case {
    const char* name;
    std::string bytes;
    // The section is matched with CRLF line ends whatever the file uses, and a lone CR before CRLF
    // counts as two line ends, so '[fltsim.0]' followed by CR CR LF matches the header followed by
    // two CRLFs. occurrence picks among equal matches, counting from zero. A match that does not
    // start a line, or too few matches, gives nullopt.
    std::string section;  // as the readers give it
    std::size_t occurrence;
    std::optional<std::string> cut;
  };
  const Case cases[] = {
      {"Middle", "[fltsim.0]\r\na=1\r\n[fltsim.1]\r\nb=2\r\n[General]\r\n", "[fltsim.1]\r\nb=2\r\n",
       0, "[fltsim.0]\r\na=1\r\n[General]\r\n"},
      {"LastSectionTakesTheFilesEnd", "[fltsim.0]\r\na\r\n[fltsim.1]\r\nb\r\n\r\n",
       "[fltsim.1]\r\nb\r\n", 0, "[fltsim.0]\r\na\r\n"},
      {"LineFeedsOnlyAndLoneCarriageReturnsKept", "[fltsim.0]\na\r[fltsim.1]\nb\n[x]\rc\n",
       "[fltsim.1]\r\nb\r\n", 0, "[fltsim.0]\na\r[x]\rc\n"},
      {"CarriageReturnBeforeCrLfIsTwoLineEnds", "[fltsim.0]\r\r\n[fltsim.1]\r\r\nz",
       "[fltsim.0]\r\n\r\n", 0, "[fltsim.1]\r\r\nz"},
      {"SecondOfTwoEqualSections", "[fltsim.0]\r\nt=A\r\n[fltsim.0]\r\nt=A\r\n[x]",
       "[fltsim.0]\r\nt=A\r\n", 1, "[fltsim.0]\r\nt=A\r\n[x]"},
      {"LeadingEmptyLinesAndByteOrderMarkStay", "\xEF\xBB\xBF\r\n\r\n[fltsim.0]\r\na\r\n[b]",
       "[fltsim.0]\r\na\r\n", 0, "\xEF\xBB\xBF\r\n\r\n[b]"},
      {"OnlyWholeLines", "x[fltsim.0]\r\na\r\n", "[fltsim.0]\r\na", 0, std::nullopt},
      {"Missing", "[fltsim.0]\r\na\r\n", "[fltsim.0]\r\nb", 0, std::nullopt},
      {"NotThatMany", "[fltsim.0]\r\na\r\n", "[fltsim.0]\r\na", 1, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CutSection(c.bytes, c.section, c.occurrence), c.cut) << c.name;
}

// Unlike RenumberVariationHeaders, a header behind blanks or a tab counts here. A repeated number
// counts again, and a header inside a value does not.
TEST(HoldsOtherVariationHeaders, CountsEveryHeaderLineListedOrNot) {
  struct Case {
    const char* name;
    std::string bytes;
    bool others;
  };
  const Case cases[] = {
      {"OneSection", "[fltsim.0]\r\ntitle=A\r\n[General]", false},
      {"BehindBlanks", "[fltsim.0]\r\n \t[fltsim.1]", true},
      {"Repeated", "[fltsim.0]\r\n[FLTSIM.0]", true},
      {"AfterAByteOrderMark", "\xEF\xBB\xBF[fltsim.0]\r\n[fltsim.1]", true},
      {"InsideAValueIsNone", "[fltsim.0]\r\ndescription=[fltsim.1]", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HoldsOtherVariationHeaders(c.bytes, 1), c.others) << c.name;
}

// A section put back takes the lowest number no variation header holds, and everything else
// of the file and of the section stays as it was.
TEST(AppendSection, TakesTheLowestFreeNumberAndKeepsEveryOtherByte) {
  struct Case {
    const char* name;
    std::string file;
    std::string section;
    std::string result;
  };
  // The new number is the lowest not held: with 0 and 2 taken, it is 1. '[fltsim.x]' and
  // '[fltsim.0 ]' hold no number. A missing last line end in the file is added as CRLF, and the
  // section's own line ends and note stay.
  const Case cases[] = {
      {"AfterTheOthers", "[fltsim.0]\r\na=1\r\n[fltsim.1]\r\n", "[fltsim.0]\r\ntitle=B\r\n",
       "[fltsim.0]\r\na=1\r\n[fltsim.1]\r\n[fltsim.2]\r\ntitle=B\r\n"},
      {"IntoAGap", "[FLTSIM.0]\r\n[fltsim.2]\r\n[General]\r\n", "[fltsim.7] ; note\nx=1\n",
       "[FLTSIM.0]\r\n[fltsim.2]\r\n[General]\r\n[fltsim.1] ; note\nx=1\n"},
      {"ALastLineWithoutItsEnd", "[fltsim.0]\r\nb=2", "[fltsim.1]\r\nc=3",
       "[fltsim.0]\r\nb=2\r\n[fltsim.1]\r\nc=3"},
      {"IntoAnEmptyFile", "", "[fltsim.4]\r\n", "[fltsim.0]\r\n"},
      {"HeadersOfOtherKindsTakeNoNumber", "[fltsim.x]\r\n[fltsim.0 ]\r\n", "[fltsim.3]\r\n",
       "[fltsim.x]\r\n[fltsim.0 ]\r\n[fltsim.0]\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(AppendSection(c.file, c.section), c.result) << c.name;
}

// The file's first section ends in LF LF yet matches text ending in CRLF CRLF. The second header
// is [fltsim.1], so no second match exists.
TEST(FindSection, GivesTheBytesCutSectionCuts) {
  const std::string file = "[fltsim.0]\r\ntitle=A\n\n[fltsim.1]\rtitle=A\r\n[General]\r\n";
  const std::string text = "[fltsim.0]\r\ntitle=A\r\n\r\n";
  const auto first = FindSection(file, text, 0);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(file.substr(first->from, first->to - first->from), "[fltsim.0]\r\ntitle=A\n\n");
  EXPECT_EQ(*CutSection(file, text, 0), file.substr(0, first->from) + file.substr(first->to));
  EXPECT_FALSE(FindSection(file, text, 1).has_value());
}

}  // namespace
}  // namespace qm

/*
 * Covers the byte-level edits on aircraft.cfg text. RenumberVariationHeaders renumbers the
 * variation headers, and SectionsOf cuts the text into sections from one header line to the next.
 * WithoutSection and InsertSection remove and put back a section while keeping every other byte.
 * SameLines, SameSection and HoldsEveryLineOf compare texts regardless of line ends. A header
 * counts only at the start of a line with its closing bracket on that line. CR LF, LF and CR all
 * end a line.
 */
#include "catalogue/aircraft_cfg_sections.h"

#include <gtest/gtest.h>

#include <vector>

#include "catalogue/config_text.h"
#include "support/config_lines.h"

namespace qm {
namespace {

using test::CrLfLines;

TEST(RenumberVariationHeaders, NumbersTheHeadersThatBeginALineFromZero) {
  struct Case {
    const char* name;
    std::string text;
    std::string renumbered;
  };
  // Headers are numbered 0, 1, 2 in the order they appear; for example, 0, 3, 7 become 0, 1, 2. An
  // upper-case header is rewritten in lower case, while text after the bracket and each line's own
  // end are kept. A header without a dot, one inside a value, one after a blank, or one with no
  // closing bracket on its line is left alone.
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

// Where each section stands, what its header is, and whether the list holds it.
TEST(SectionsOf, RunFromOneHeaderLineToTheNext) {
  // Text is the section's bytes, header the bracketed part alone, and listed whether IsListed()
  // holds for it.
  struct Section {
    std::string text;
    std::string header;
    bool listed;
    bool operator==(const Section&) const = default;
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Section> sections;
  };
  // Text before the first header belongs to no section. An indented header still begins a section,
  // but that section is not listed. Two equal sections stay separate. When no line starts with a
  // closed header, there are no sections at all.
  const Case cases[] = {
      {"VariationsAndOthers",
       "x=1\r\n[fltsim.0]\r\na=1\r\n[General]\r\nb\r\n[FLTSIM.1]\r\nc",
       {{"[fltsim.0]\r\na=1\r\n", "[fltsim.0]", true},
        {"[General]\r\nb\r\n", "[General]", false},
        {"[FLTSIM.1]\r\nc", "[FLTSIM.1]", true}}},
      {"AHeaderInsideAValueIsNone",
       "[fltsim.0]\r\ndescription=repaint of [fltsim.1] scheme\r\n"
       "[fltsim.1]\r\n",
       {{"[fltsim.0]\r\ndescription=repaint of [fltsim.1] scheme\r\n", "[fltsim.0]", true},
        {"[fltsim.1]\r\n", "[fltsim.1]", true}}},
      {"AnIndentedHeaderEndsTheSectionButIsNotListed",
       "[fltsim.0]\r\na\r\n \t[fltsim.1]\r\nb",
       {{"[fltsim.0]\r\na\r\n", "[fltsim.0]", true}, {" \t[fltsim.1]\r\nb", "[fltsim.1]", false}}},
      {"EqualSectionsAreEachTheirOwn",
       "[fltsim.0]\r\nt=A\r\n[fltsim.0]\r\nt=A\r\n",
       {{"[fltsim.0]\r\nt=A\r\n", "[fltsim.0]", true},
        {"[fltsim.0]\r\nt=A\r\n", "[fltsim.0]", true}}},
      {"EveryLineEnd",
       "[fltsim.0]\na\r[x] rest\r\r\n[y]",
       {{"[fltsim.0]\na\r", "[fltsim.0]", true},
        {"[x] rest\r\r\n", "[x]", false},
        {"[y]", "[y]", false}}},
      {"NoClosingBracketOnItsLine", "[fltsim.0\r\n]\r\n[a]", {{"[a]", "[a]", false}}},
      {"AfterAByteOrderMark",
       "\xEF\xBB\xBF[fltsim.0]\r\nt",
       {{"[fltsim.0]\r\nt", "[fltsim.0]", true}}},
      {"TextBeforeTheFirstHeader", "x[fltsim.0]\r\n", {}},
      {"Empty", "", {}},
  };
  for (const Case& c : cases) {
    std::vector<Section> found;
    // Each CfgSection is read through TextIn with the same bytes SectionsOf was given.
    for (const CfgSection& section : SectionsOf(c.bytes)) {
      found.push_back(
          {std::string(section.TextIn(c.bytes)), std::string(section.header), section.IsListed()});
    }
    EXPECT_EQ(found, c.sections) << c.name;
  }
}

// One section goes; every byte of the others stays, the text before the first header too.
TEST(WithoutSection, KeepsEveryOtherByte) {
  // The text before the first header stays untouched. The indented third header still starts a
  // section, which gives three sections.
  const std::string bytes = "\xEF\xBB\xBF; top\n[fltsim.0]\na\r[fltsim.1]\r\nb\n [fltsim.2]\nc";
  const std::vector<CfgSection> sections = SectionsOf(bytes);
  ASSERT_EQ(sections.size(), 3u);
  // Removing the middle section takes out its header, its lines and its own line ends, and nothing
  // more.
  EXPECT_EQ(WithoutSection(bytes, sections[1]), "\xEF\xBB\xBF; top\n[fltsim.0]\na\r [fltsim.2]\nc");
  EXPECT_EQ(WithoutSection(bytes, sections[0]),
            "\xEF\xBB\xBF; top\n[fltsim.1]\r\nb\n [fltsim.2]\nc");
}

TEST(SameLines, ComparesLinesWhateverTheirEnds) {
  // LF, CR LF and CR line ends all compare equal, as long as the lines themselves match.
  EXPECT_TRUE(SameLines("[fltsim.0]\ntitle=A\n\n", "[fltsim.0]\r\ntitle=A\r\n\r\n"));
  EXPECT_TRUE(SameLines("[fltsim.0]\rt=A", "[fltsim.0]\r\nt=A\r\n"));
  EXPECT_FALSE(SameLines("[fltsim.0]\r\nt=A", "[fltsim.0]\r\nt=B"));
  // An extra blank line in the middle of the text is a difference, unlike blank lines at the end.
  EXPECT_FALSE(SameLines("[fltsim.0]\r\n\r\nt=A", "[fltsim.0]\r\nt=A"));
}

// The last section of a file that ends in blank lines, as the file holds it and as the list's
// reader cut it from the file's configuration text: the same section.
TEST(SameLines, BlankLinesAtTheEndDoNotCount) {
  // The file's last section ends in zero or more blank lines and differs from ConfigTextOf's text
  // only in those. Both comparisons must still hold.
  for (const char* file : {"[fltsim.0]\r\nt=A\r\n\r\n", "[fltsim.0]\nt=A\n\n\n",
                           "[fltsim.0]\rt=A\r\r", "[fltsim.0]\r\nt=A\r\n"}) {
    const std::string text = ConfigTextOf(file);
    EXPECT_TRUE(SameLines(file, text)) << file;
    EXPECT_TRUE(SameSection(file, text)) << file;
  }
}

// A section put back goes in before the section at its place, or at the end; every byte of
// both stays, and a line without its end gets a CR LF.
TEST(InsertSection, PutsTheSectionAtItsPlaceAndKeepsEveryOtherByte) {
  struct Case {
    const char* name;
    std::string file;
    std::string section;
    std::size_t place;
    std::string result;
  };
  // Place is a section index, and one past the last section, such as 5 here, appends at the end.
  // The inserted text keeps its own line ends. A line missing its end, whether at the end of the
  // file or of the section, gets CR LF so the next header still starts a line.
  const Case cases[] = {
      {"First", "[fltsim.0]\r\na=1\r\n[General]\r\n", "[fltsim.5]\nb=2\n", 0,
       "[fltsim.5]\nb=2\n[fltsim.0]\r\na=1\r\n[General]\r\n"},
      {"Between", "x=1\r\n[fltsim.0]\r\na=1\r\n[General]\r\n", "[fltsim.1]\r\nb=2\r\n", 1,
       "x=1\r\n[fltsim.0]\r\na=1\r\n[fltsim.1]\r\nb=2\r\n[General]\r\n"},
      {"ASectionWithoutItsLastLineEnd", "[fltsim.0]\r\na\r\n[General]", "[fltsim.1]\r\nb", 1,
       "[fltsim.0]\r\na\r\n[fltsim.1]\r\nb\r\n[General]"},
      {"AtTheEndAfterALineWithoutItsEnd", "[fltsim.0]\r\nb=2", "[fltsim.1]\r\nc=3", 5,
       "[fltsim.0]\r\nb=2\r\n[fltsim.1]\r\nc=3"},
      {"IntoAnEmptyFile", "", "[fltsim.4]\r\n", 0, "[fltsim.4]\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InsertSection(c.file, c.section, c.place), c.result) << c.name;
}

TEST(HoldsEveryLineOf, SaysWhetherNothingOfTheOldFileIsMissing) {
  // Every line of the second text must appear in the first. The order of lines does not matter,
  // and a variation header matches regardless of its number or letter case.
  EXPECT_TRUE(HoldsEveryLineOf("[fltsim.0]\r\nt=A\r\n[FLTSIM.1]\nt=B\n[General]\r\n",
                               "[General]\r\n[fltsim.3]\r\nt=B\r\n"));
  EXPECT_FALSE(HoldsEveryLineOf("[fltsim.0]\r\nt=A\r\n", "[fltsim.0]\r\nt=A\r\n[General]\r\n"));
  // Values are compared exactly, so a change in letter case counts as a missing line.
  EXPECT_FALSE(HoldsEveryLineOf("[fltsim.0]\r\nt=A\r\n", "[fltsim.0]\r\nt=a\r\n"));
}

}  // namespace
}  // namespace qm

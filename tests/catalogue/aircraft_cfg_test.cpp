/*
 * Tests how aircraft.cfg text is read: GetCfgValue finds one key's value in a section's text, and
 * ParseAircraftCfg cuts CR LF text into one entry per fltsim header and fills each entry's keys
 * the same way. The cases fix the rules by example. A key matches in any case. The first place
 * "key=" appears wins, even inside a commented line or a longer key. A value runs to the end of
 * its line. A section starts only at a line that opens with a bracketed fltsim header.
 * test::CrLfLines joins a list of lines into the text the parser takes.
 */
#include "catalogue/aircraft_cfg.h"

#include <gtest/gtest.h>

#include "support/config_lines.h"

namespace qm {
namespace {

// Each case gives section text, key and expected value. The search wants the key followed at once
// by "=", so "title = My Plane" finds nothing and gives "". A value keeps its trailing blank,
// quotes and anything after a semicolon. Bytes above 0x7F come back unchanged.
TEST(GetCfgValue, TakesTheRestOfTheLineAfterTheFirstKey) {
  struct Case {
    std::string section;
    std::string key;
    std::string value;
  };
  const Case cases[] = {
      {"[fltsim.0]\r\ntitle=Alpha One\r\nsim=alpha", "title", "Alpha One"},
      {"[fltsim.0]\r\ntitle=Alpha One\r\nsim=alpha", "sim", "alpha"},  // last line, no CR LF
      {"[fltsim.0]\r\nTitle=My Plane \r\n", "title", "My Plane "},     // case-blind, kept blank
      {"[fltsim.0]\r\ntitle = My Plane\r\n", "title", ""},             // blank before "="
      {"[fltsim.0]\r\n//title=Old\r\ntitle=New\r\n", "title", "Old"},  // first place wins
      {"[fltsim.0]\r\nvisual_sim=long\r\nsim=short\r\n", "sim", "long"},
      {"[fltsim.0]\r\ntitle=\r\nsim=x\r\n", "title", ""},
      {"[fltsim.0]\r\ntitle=\"Q\" ; note\r\n", "title", "\"Q\" ; note"},
      {"[fltsim.0]\r\nmodel=A\r\n", "MODEL", "A"},
      {"[fltsim.0]\r\ntitle=\xC9t\xE9\r\n", "title", "\xC9t\xE9"},
      {"", "title", ""},
  };
  // Streaming the section makes a failing case name its own input.
  for (const Case& c : cases) EXPECT_EQ(GetCfgValue(c.section, c.key), c.value) << c.section;
}

// The reader finds its nine keys in one pass over a section; each must come out as a search
// for that key alone finds it, whatever keys stand around it.
TEST(ParseAircraftCfg, ReadsEachKeyAsGetCfgValueFindsIt) {
  // "sim" first appears inside "visual_sim=long", "title" inside the commented "//Title=Old", and
  // "texture" inside "xtexture=t=u". The one-pass reader must land on those same places. The last
  // line, "sim=third", has no CR LF.
  const std::string section =
      "[fltsim.0]\r\nvisual_sim=long\r\nsim=short\r\n//Title=Old\r\ntitle=New\r\n"
      "kb_checklists=kbc\r\nchecklist=c\r\nmodel==twice\r\npanel=\r\nxtexture=t=u\r\n"
      "KB_REFERENCE=ref \r\nsound=s\r\nsim=third";
  const auto entries = ParseAircraftCfg(section, "C:\\A");
  ASSERT_EQ(entries.size(), 1u);
  const AircraftEntry& e = entries[0];
  // Pairs each of the nine keys with the entry field it fills, so the loop checks every field
  // against a search for that key alone.
  const std::pair<std::string, const std::string*> keys[] = {{"title", &e.title},
                                                             {"sim", &e.sim},
                                                             {"model", &e.model},
                                                             {"panel", &e.panel},
                                                             {"sound", &e.sound},
                                                             {"texture", &e.texture},
                                                             {"checklist", &e.checklist},
                                                             {"kb_checklists", &e.kb_checklists},
                                                             {"kb_reference", &e.kb_reference}};
  for (const auto& [key, value] : keys) EXPECT_EQ(*value, GetCfgValue(section, key)) << key;
  // Worked values: the value starts after the first "=" that follows the key, so "model==twice"
  // gives "=twice" and "xtexture=t=u" gives "t=u".
  EXPECT_EQ(e.sim, "long");
  EXPECT_EQ(e.model, "=twice");
  EXPECT_EQ(e.texture, "t=u");
}

// Two fltsim sections give two entries. "[Other]" ends the second, so its title is never read.
// Keys that are absent stay empty, and "model=" gives an empty model.
TEST(ParseAircraftCfg, WorkedExample) {
  const std::vector<std::string> lines = {"[fltsim.0]", "title=Alpha One", "sim=alpha",
                                          "model=",     "[fltsim.1]",      "title=Alpha Two",
                                          "[Other]",    "title=Never Read"};
  const auto entries = ParseAircraftCfg(test::CrLfLines(lines), "C:\\FS2002\\Aircraft\\Alpha");
  ASSERT_EQ(entries.size(), 2u);
  AircraftEntry first;
  first.folder = "C:\\FS2002\\Aircraft\\Alpha";
  first.title = "Alpha One";
  first.sim = "alpha";
  // sectionText keeps the header and the CR LF after every line up to the next header.
  first.sectionText = "[fltsim.0]\r\ntitle=Alpha One\r\nsim=alpha\r\nmodel=\r\n";
  EXPECT_EQ(entries[0], first);
  AircraftEntry second;
  second.folder = first.folder;
  second.title = "Alpha Two";
  second.sectionText = "[fltsim.1]\r\ntitle=Alpha Two\r\n";
  second.section = 1;
  EXPECT_EQ(entries[1], second);
}

// One table row: input lines, then the titles and section texts expected, in order.
struct SectionCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> titles;
  std::vector<std::string> sections;
};

TEST(ParseAircraftCfg, CutsSectionsAsTheHeadersSay) {
  const SectionCase cases[] = {
      {"OtherSectionFirst",
       {"[Other]", "a=1", "[fltsim.0]", "title=A", "[fltsim.1]", "title=B"},
       {"A", "B"},
       {"[fltsim.0]\r\ntitle=A\r\n", "[fltsim.1]\r\ntitle=B"}},
      {"UpperCaseHeaderAndTextAfterTheBracket",
       {"[FLTSIM.0] ; first", "title=A", "[General]", "title=G"},
       {"A"},
       {"[FLTSIM.0] ; first\r\ntitle=A\r\n"}},
      // The simulator reads a header after blanks, so the section before ends there; the list
      // does not show it.
      {"HeaderAfterBlanksEndsTheSectionBefore",
       {"[fltsim.0]", "title=A", " [fltsim.1]", "title=B"},
       {"A"},
       {"[fltsim.0]\r\ntitle=A\r\n"}},
      {"LineWithoutClosingBracketIsNoHeader",
       {"[fltsim.0]", "title=A", "[fltsim.1", "title=B"},
       {"A"},
       {"[fltsim.0]\r\ntitle=A\r\n[fltsim.1\r\ntitle=B"}},
      {"HeaderWithoutNumber", {"[fltsim]", "title=A"}, {"A"}, {"[fltsim]\r\ntitle=A"}},
      {"LeadingAndInnerEmptyLines",
       {"", "", "[fltsim.0]", "title=A", "", "[fltsim.1]", "title=B", ""},
       {"A", "B"},
       {"[fltsim.0]\r\ntitle=A\r\n\r\n", "[fltsim.1]\r\ntitle=B\r\n"}},
      // Each header line begins a section of its own, whatever text stands elsewhere.
      {"RepeatedHeaderText",
       {"[fltsim.0]", "title=A", "[fltsim.0]", "title=B", "[fltsim.1]", "title=C"},
       {"A", "B", "C"},
       {"[fltsim.0]\r\ntitle=A\r\n", "[fltsim.0]\r\ntitle=B\r\n", "[fltsim.1]\r\ntitle=C"}},
      {"HeaderTextInsideAValue",
       {"[fltsim.0]", "title=A see [fltsim.1] too", "[fltsim.1]", "title=B"},
       {"A see [fltsim.1] too", "B"},
       {"[fltsim.0]\r\ntitle=A see [fltsim.1] too\r\n", "[fltsim.1]\r\ntitle=B"}},
      {"HeaderTextInAnotherCaseEarlier",
       {"[fltsim.0]", "title=A", "see [FLTSIM.1]", "[fltsim.1]", "title=B"},
       {"A", "B"},
       {"[fltsim.0]\r\ntitle=A\r\nsee [FLTSIM.1]\r\n", "[fltsim.1]\r\ntitle=B"}},
      // Windows tools start a file with a byte order mark: it is no part of the first line.
      {"ByteOrderMarkBeforeTheFirstHeader",
       {"\xEF\xBB\xBF[fltsim.0]", "title=A", "[fltsim.1]", "title=B"},
       {"A", "B"},
       {"[fltsim.0]\r\ntitle=A\r\n", "[fltsim.1]\r\ntitle=B"}},
      {"ByteOrderMarkBeforeEmptyLines",
       {"\xEF\xBB\xBF", "", "[fltsim.0]", "title=A"},
       {"A"},
       {"[fltsim.0]\r\ntitle=A"}},
      {"BracketInsideAHeader", {"[x]", "[fltsim[0]", "title=A"}, {"A"}, {"[fltsim[0]\r\ntitle=A"}},
      {"BracketOneByteIntoTheFirstLine", {"x[fltsim.0]", "title=A"}, {}, {}},
      {"NoHeaders", {"title=A"}, {}, {}},
      {"EmptyFile", {}, {}, {}}};
  // Gathers titles and section texts together so each case checks both the cut and the reading.
  for (const SectionCase& c : cases) {
    std::vector<std::string> titles;
    std::vector<std::string> sections;
    for (const auto& e : ParseAircraftCfg(test::CrLfLines(c.lines), "C:\\A")) {
      titles.push_back(e.title);
      sections.push_back(e.sectionText);
    }
    EXPECT_EQ(titles, c.titles) << c.name;
    EXPECT_EQ(sections, c.sections) << c.name;
  }
}

}  // namespace
}  // namespace qm

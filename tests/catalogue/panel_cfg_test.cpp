/*
 * Tests of the panel.cfg reader on CR LF text. BuildGaugeList keeps each gaugeNN value cut just
 * after its first "!" (or, where there is none, its first ","), orders them by number and then by
 * place in the file, and closes the list with "-end of list-". ParsePanelCfg returns that list
 * with the folder it was given and whether an alias key appears.
 */
#include "catalogue/panel_cfg.h"

#include <gtest/gtest.h>

#include "support/config_lines.h"

namespace qm {
namespace {

TEST(BuildGaugeList, WorkedExample) {
  const std::string panel =
      test::CrLfLines({"[Window00]", "gauge00=Alpha!Speed, 10, 10", "gauge01=Bravo, 20, 20",
                       "[Window01]", "gauge00=Alpha!Speed, 30, 30"});
  const PanelEntry entry = ParsePanelCfg(panel, "C:\\A\\panel");
  // Both gauge00 values come before Bravo's gauge01 although Bravo is read second, and each keeps
  // its text up to and including its "!" or ",".
  EXPECT_EQ(entry.gauges, "Alpha!\r\nAlpha!\r\nBravo,\r\n-end of list-");
  EXPECT_FALSE(entry.uses_alias);
  EXPECT_EQ(entry.folder, "C:\\A\\panel");
}

TEST(BuildGaugeList, Tokens) {
  struct Case {
    const char* name;
    std::string panel;
    std::string gauges;
  };
  // Keys match in any letter case and anywhere in the line, even behind "//", but only for numbers
  // 00 to 100 written with at least two digits, so gauge5 and gauge101 are skipped.
  const Case cases[] = {
      {"ExclamationKept", "gauge00=Cockpit!Airspeed, 10, 20", "Cockpit!\r\n-end of list-"},
      {"CommaKept", "gauge01=Attitude, 50, 20", "Attitude,\r\n-end of list-"},
      {"ExclamationPreferred", "gauge02=a,b!c, 1, 2", "a,b!\r\n-end of list-"},
      {"NumberThenTextOrder",
       test::CrLfLines({"[Window00]", "gauge01=W1g1,", "gauge00=W1g0,", "[Window01]",
                        "gauge00=W2g0,", "gauge01=W2g1,"}),
       "W1g0,\r\nW2g0,\r\nW1g1,\r\nW2g1,\r\n-end of list-"},
      {"CapitalsFoundOthersNot",
       test::CrLfLines({"GAUGE05=Five,", "gauge5=NoZero,", "gauge101=TooHigh,",
                        "gauge100=Hundred!x", "//gauge10=Commented,"}),
       "Five,\r\nCommented,\r\nHundred!\r\n-end of list-"},
      {"NoGauges", test::CrLfLines({"[Window00]", "file=panel.bmp"}), ""},
      {"LastLineWithoutLineEnd", "gauge00=Last", ""},  // neither separator: left out
      {"LastLineToTheEnd", test::CrLfLines({"x=1", "gauge03=End!"}), "End!\r\n-end of list-"},
      {"EntryWithoutSeparatorLeavesOthersAlone", test::CrLfLines({"gauge00=", "gauge01=Kept,1"}),
       "Kept,\r\n-end of list-"},
      {"SeparatorOnlyWithinTheLine", test::CrLfLines({"gauge00=NoSep", "gauge01=x,"}),
       "x,\r\n-end of list-"},
      {"DuplicatesKept", test::CrLfLines({"gauge00=A!", "gauge00=A!"}),
       "A!\r\nA!\r\n-end of list-"},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildGaugeList(c.panel), c.gauges) << c.name;
}

TEST(ParsePanelCfg, AliasAnywhereInAnyCase) {
  EXPECT_TRUE(
      ParsePanelCfg(test::CrLfLines({"[fltsim]", "Alias=Cessna\\panel"}), "C:\\p").uses_alias);
  const PanelEntry both = ParsePanelCfg(test::CrLfLines({"gauge00=A!", "; ALIAS=old"}), "C:\\p");
  EXPECT_TRUE(both.uses_alias);
  EXPECT_EQ(both.gauges, "A!\r\n-end of list-");
  // A space before "=" keeps the line from counting, while "; ALIAS=old" behind a comment sign
  // still counts.
  EXPECT_FALSE(ParsePanelCfg("alias =x", "C:\\p").uses_alias);
}

}  // namespace
}  // namespace qm

#include "fsops/aircraft_cfg_writer.h"

#include <gtest/gtest.h>

#include "support/config_lines.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {

using test::CrLfLines;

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
  };
  for (const Case& c : cases) EXPECT_EQ(RenumberVariationHeaders(c.text), c.renumbered) << c.name;
}

TEST(WriteAircraftCfg, WritesExactlyTheRenumberedBytes) {
  test::WinePrefix prefix;
  test::WriteFile(prefix.Host("C:\\A\\aircraft.cfg"), "old content that is longer");
  WriteAircraftCfg("C:\\A\\aircraft.cfg", "[fltsim.3]\r\ntitle=\xC9t\xE9");
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\A\\aircraft.cfg")), "[fltsim.0]\r\ntitle=\xC9t\xE9");
}

}  // namespace
}  // namespace qm

#include "catalogue/config_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_file.h"
#include "support/config_lines.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {

// The configuration text is built from the file's bytes in one pass; it must be the text the
// line reader's lines give, joined by the rule, for every kind of line end.
TEST(ConfigText, IsTheLineReadersLinesJoinedByCrLf) {
  test::WinePrefix prefix;
  std::vector<std::string> cases = {
      "",
      "\r\n\n\r",
      "a",
      "a\r\n",
      "a\r\n\r\n",
      "\r\n\r\na\r\nb",
      "\n\na\nb\n",
      "a\rb\r",
      "a\r\r\nb",
      "a\n\rb\r\n\r\n",
      "\r\n a\r\n\r\n\r\nb\r",
      std::string("\xEF\xBB\xBF\r\n[x]\r\n", 9),
      std::string("\x80\xFF\x00z\r\n", 6),
      std::string(70000, 'x') + "\r\n" + std::string(70000, 'y'),
  };
  // Line ends at every place within the sixteen or eight bytes the scan takes at a time, and
  // across them; one other line end after many CR LF ones.
  for (std::size_t length = 0; length < 40; ++length) {
    const std::string line(length, 'q');
    cases.push_back(line + "\r\n" + line + "\r\n" + line);
    cases.push_back(line + "\r\n" + line + "\n" + line + "\r" + line + "\r\n");
    cases.push_back(line + "\n" + line + "\r" + line + "\r\r\n" + line);
    std::string crLfLines;
    for (int i = 0; i < 9; ++i) crLfLines += line + "\r\n";
    cases.push_back(crLfLines + line + "\n" + line);
    cases.push_back(crLfLines + line + "\r");
    cases.push_back(crLfLines + line + "\n\r\n");
  }
  for (const std::string& bytes : cases) {
    test::WriteFile(prefix.Host("C:\\work\\a.cfg"), bytes);
    platform::TextFileReader reader("C:\\work\\a.cfg");
    std::vector<std::string> lines;
    while (!reader.AtEnd()) {
      std::string line = reader.ReadLine();
      if (!lines.empty() || !line.empty()) lines.push_back(std::move(line));
    }
    EXPECT_EQ(ReadConfigText("C:\\work\\a.cfg"), test::CrLfLines(lines))
        << testing::PrintToString(bytes);
  }
}

TEST(ConfigText, MixedLineEndsBecomeCrLf) {
  EXPECT_EQ(ConfigTextOf("\n\r\na\nb\rc\r\n\nd\r"), "a\r\nb\r\nc\r\n\r\nd");
  EXPECT_EQ(ConfigTextOf("\r\n\r\n"), "");
}

// A walk converts file after file in one room: what a longer file left in it must never show
// through, and a text already in CR LF is given as a part of the file's own bytes.
TEST(ConfigText, ARoomUsedBeforeGivesEachFileItsOwnText) {
  std::string room;
  const std::string files[] = {std::string(5000, 'L') + "\nlong\n", "short\nx", "a\r\nb\r\n",
                               "\rq\r", "[x]\ny=1\n\n"};
  for (const std::string& bytes : files) {
    const std::string_view text = ConfigTextIn(bytes, room);
    EXPECT_EQ(text, ConfigTextOf(bytes)) << testing::PrintToString(bytes);
  }
  const std::string crLf = "\r\na\r\nb\r\n";
  const std::string_view text = ConfigTextIn(crLf, room);
  EXPECT_EQ(text, "a\r\nb");
  EXPECT_EQ(text.data(), crLf.data() + 2);
}

}  // namespace
}  // namespace qm

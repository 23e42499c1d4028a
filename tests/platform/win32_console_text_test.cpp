/*
 * Tests ConsoleTextBuffer, a stream buffer that turns narrow text into wide strings and hands each
 * piece to a callback; Console gathers the pieces in writes and writes to the buffer through an
 * ostream. Members are built in order, so writes and buffer exist before stream takes the buffer's
 * address.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/win32/console_text.h"

namespace qm::platform {
namespace {

struct Console {
  std::vector<std::wstring> writes;
  ConsoleTextBuffer buffer{[this](std::wstring_view text) { writes.emplace_back(text); }};
  std::ostream stream{&buffer};
};

TEST(ConsoleText, AnsiLettersReachTheConsoleAsTheCharactersTheyMean) {
  // 0x80 is the euro sign only in code page 1252, so other systems skip the test.
  if (GetACP() != 1252) GTEST_SKIP() << "the system's code page is " << GetACP();
  Console console;
  console.stream << "Caf\xE9 \x80 \xFF" << std::flush;
  ASSERT_EQ(console.writes.size(), 1u);
  // Western code page: what a console in the OEM one would otherwise show as other letters.
  EXPECT_EQ(console.writes[0], L"Caf\u00E9 \u20AC \u00FF");
}

TEST(ConsoleText, LongOutputGoesOutInPiecesOfWholeLinesAndTheRestOnFlush) {
  Console console;
  const std::string line(99, 'x');
  std::string text;
  for (int i = 0; i < 100; ++i) text += line + '\n';
  // 100 lines of 99 x's and a newline make 10000 characters, then 11 more with no newline.
  console.stream << text << "half a line";  // 10 KB in one go
  ASSERT_FALSE(console.writes.empty()) << "10 KB held back until the end";
  // Before the flush every piece ends with a newline, so the half line is held back.
  for (const std::wstring& written : console.writes) EXPECT_EQ(written.back(), L'\n');

  console.stream << std::flush;
  for (const std::wstring& written : console.writes) EXPECT_LE(written.size(), 8192u);
  std::wstring all;
  for (const std::wstring& written : console.writes) all += written;
  // 100 * 100 + 11 is 10011: no character is lost or doubled across the pieces.
  EXPECT_EQ(all.size(), 100u * 100u + 11u);
  EXPECT_EQ(all.substr(all.size() - 11), L"half a line");
}

}  // namespace
}  // namespace qm::platform

#pragma once

#include <string>
#include <string_view>

// Text inside the program is ANSI: one byte per character, in the host's ANSI code page
// (code_page.h): Windows-1252 on hosts that have none of their own. These convert at the edges
// (host file names, windows, terminal, JSON) and give the code page's letter case.
namespace qm::platform {

// Lossless for all 256 byte values; a byte the code page leaves unassigned maps to the
// character of the same value (a C1 control character).
std::string AnsiToUtf8(std::string_view ansi);

// A character without a form in the code page, or a byte that is not valid UTF-8, becomes
// '?', as Windows reports such names to ANSI programs.
std::string Utf8ToAnsi(std::string_view utf8);

// Text for the terminal and from it: UTF-8 on hosts whose terminals speak it; on Windows the
// ANSI text itself (the command line takes its arguments in the ANSI code page, and what goes
// to a console is shown there as characters: console.h).
std::string AnsiToTerminal(std::string_view ansi);
std::string TerminalToAnsi(std::string_view terminal);

char AnsiLowerChar(char c);
char AnsiUpperChar(char c);
std::string AnsiLower(std::string_view text);
std::string AnsiUpper(std::string_view text);

// Whether `text` is `lowered` (given in lower case) without regard to letter case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowered);

// The places where `text` holds `loweredNeedle` (given in lower case) without regard to
// letter case, one after another; npos after the last. No lowered copy of the text is made,
// and finding them all reads the text about once.
class CaseBlindSearch {
 public:
  CaseBlindSearch(std::string_view text, std::string_view loweredNeedle, std::size_t from = 0);
  std::size_t Next();

 private:
  std::size_t NextOf(char c, std::size_t at) const;

  std::string_view text_;
  std::string_view needle_;
  std::size_t last_ = 0;  // the last place a match may begin
  char small_ = 0;
  char capital_ = 0;
  std::size_t nextSmall_;
  std::size_t nextCapital_;
};

// The first such place at or after `from`; npos when there is none.
std::size_t FindIgnoringCase(std::string_view text, std::string_view loweredNeedle,
                             std::size_t from = 0);

}  // namespace qm::platform

#include "platform/code_page.h"

#include <windows.h>

#include <algorithm>
#include <optional>

namespace qm::platform {
namespace {

// The byte of the system's code page standing for `character`, if one does.
std::optional<unsigned char> ByteOf(const CodePage& page, char32_t character) {
  const auto it = std::find(page.characters.begin(), page.characters.end(), character);
  if (it == page.characters.end()) return std::nullopt;
  return static_cast<unsigned char>(it - page.characters.begin());
}

// The character's small or capital form by Unicode's own rules, the same in every language
// (so "I" lowers to "i" on a Turkish system too, as file names do). The invariant locale's
// LCMapStringW maps as LCMapStringEx does, and XP has it.
char32_t MappedCase(char32_t character, DWORD mapping) {
  wchar_t in = static_cast<wchar_t>(character);
  wchar_t out = in;
  if (LCMapStringW(LOCALE_INVARIANT, mapping, &in, 1, &out, 1) != 1) return character;
  return static_cast<char32_t>(out);
}

CodePage SystemCodePage() {
  CodePage page;
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    wchar_t character = 0;
    const bool assigned =
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &byte, 1, &character, 1) == 1;
    page.characters[b] = assigned ? static_cast<char32_t>(character) : static_cast<char32_t>(b);
  }
  for (int b = 0; b < 256; ++b) {
    const auto small = ByteOf(page, MappedCase(page.characters[b], LCMAP_LOWERCASE));
    const auto capital = ByteOf(page, MappedCase(page.characters[b], LCMAP_UPPERCASE));
    page.lower[b] = small.value_or(static_cast<unsigned char>(b));
    page.upper[b] = capital.value_or(static_cast<unsigned char>(b));
  }
  return page;
}

}  // namespace

const CodePage& AnsiCodePage() {
  static const CodePage page = [] {
    CPINFO info{};
    if (!GetCPInfo(CP_ACP, &info) || info.MaxCharSize != 1) return Windows1252();
    return SystemCodePage();
  }();
  return page;
}

}  // namespace qm::platform

#include "platform/ansi.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/code_page.h"

namespace qm::platform {
namespace {

// Read once: the hot loops below look up every byte.
const CodePage& Page() {
  static const CodePage& page = AnsiCodePage();
  return page;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char AnsiByteOf(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);  // ASCII in every ANSI code page
  static const std::unordered_map<char32_t, char> kHighBytes = [] {
    std::unordered_map<char32_t, char> m;
    for (int b = 0xFF; b >= 0x80; --b) m[Page().characters[b]] = static_cast<char>(b);
    return m;
  }();
  auto it = kHighBytes.find(cp);
  return it == kHighBytes.end() ? '?' : it->second;
}

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is not valid.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length;
  char32_t min;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  // ASCII is the same in UTF-8: the text up to its first other byte, mostly all of it, is
  // taken as it stands.
  const auto other = std::find_if(ansi.begin(), ansi.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  std::string out(ansi.begin(), other);
  const CodePage& page = Page();
  for (auto c = other; c != ansi.end(); ++c)
    AppendUtf8(out, page.characters[static_cast<unsigned char>(*c)]);
  return out;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const std::size_t length = DecodeUtf8(utf8, i, cp);
    out += length == 0 ? '?' : AnsiByteOf(cp);
    i += length == 0 ? 1 : length;
  }
  return out;
}

std::string AnsiToTerminal(std::string_view ansi) {
#ifdef _WIN32
  return std::string(ansi);
#else
  return AnsiToUtf8(ansi);
#endif
}

std::string TerminalToAnsi(std::string_view terminal) {
#ifdef _WIN32
  return std::string(terminal);
#else
  return Utf8ToAnsi(terminal);
#endif
}

char AnsiLowerChar(char c) {
  return static_cast<char>(Page().lower[static_cast<unsigned char>(c)]);
}

char AnsiUpperChar(char c) {
  return static_cast<char>(Page().upper[static_cast<unsigned char>(c)]);
}

std::string AnsiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AnsiLowerChar(c);
  return out;
}

std::string AnsiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AnsiUpperChar(c);
  return out;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowered) {
  if (text.size() != lowered.size()) return false;
  const auto& lower = Page().lower;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (static_cast<char>(lower[static_cast<unsigned char>(text[i])]) != lowered[i]) return false;
  }
  return true;
}

CaseBlindSearch::CaseBlindSearch(std::string_view text, std::string_view loweredNeedle,
                                 std::size_t from)
    : text_(text), needle_(loweredNeedle) {
  constexpr std::size_t npos = std::string_view::npos;
  if (needle_.empty() || needle_.size() > text_.size()) {
    nextSmall_ = nextCapital_ = npos;
    return;
  }
  last_ = text_.size() - needle_.size();
  // The first byte of a match is the needle's first letter in one of its two cases: finding
  // each with memchr keeps the scan as fast as a plain search.
  small_ = needle_.front();
  capital_ = AnsiUpperChar(small_);
  nextSmall_ = NextOf(small_, from);
  nextCapital_ = capital_ == small_ ? npos : NextOf(capital_, from);
}

std::size_t CaseBlindSearch::NextOf(char c, std::size_t at) const {
  if (at > last_) return std::string_view::npos;
  const void* hit = std::memchr(text_.data() + at, c, last_ - at + 1);
  return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data())
             : std::string_view::npos;
}

std::size_t CaseBlindSearch::Next() {
  while (nextSmall_ != std::string_view::npos || nextCapital_ != std::string_view::npos) {
    const std::size_t at = std::min(nextSmall_, nextCapital_);
    if (at == nextSmall_) nextSmall_ = NextOf(small_, at + 1);
    if (at == nextCapital_) nextCapital_ = NextOf(capital_, at + 1);
    std::size_t matched = 1;
    const auto& lower = Page().lower;
    while (matched < needle_.size() &&
           static_cast<char>(lower[static_cast<unsigned char>(text_[at + matched])]) ==
               needle_[matched])
      ++matched;
    if (matched == needle_.size()) return at;
  }
  return std::string_view::npos;
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view loweredNeedle,
                             std::size_t from) {
  if (loweredNeedle.empty()) return from <= text.size() ? from : std::string_view::npos;
  return CaseBlindSearch(text, loweredNeedle, from).Next();
}

}  // namespace qm::platform

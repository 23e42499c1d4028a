#include "platform/code_page.h"

namespace qm::platform {
namespace {

// The characters of the bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr CodePage MakeWindows1252() {
  CodePage page;
  for (int b = 0; b < 256; ++b) {
    page.characters[b] = b >= 0x80 && b < 0xA0 ? kHighControlBlock[b - 0x80] : char32_t(b);
    page.lower[b] = page.upper[b] = static_cast<unsigned char>(b);
  }
  auto pair = [&page](int capital, int small) {
    page.lower[capital] = static_cast<unsigned char>(small);
    page.upper[small] = static_cast<unsigned char>(capital);
  };
  for (int b = 'A'; b <= 'Z'; ++b) pair(b, b + 32);
  for (int b = 0xC0; b <= 0xDE; ++b) {
    if (b != 0xD7) pair(b, b + 32);  // 0xD7 is the multiplication sign
  }
  pair(0x8A, 0x9A);  // S caron
  pair(0x8C, 0x9C);  // OE
  pair(0x8E, 0x9E);  // Z caron
  pair(0x9F, 0xFF);  // Y diaeresis
  return page;
}

constexpr CodePage kWindows1252 = MakeWindows1252();

}  // namespace

const CodePage& Windows1252() {
  return kWindows1252;
}

}  // namespace qm::platform

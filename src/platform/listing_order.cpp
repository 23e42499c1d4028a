#include "platform/listing_order.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/ansi.h"

namespace qm::platform {
namespace {

// The UTF-16 code unit of one ANSI character (every Windows-1252 character has one).
std::uint16_t CodeUnit(char c) {
  const std::string utf8 = AnsiToUtf8(std::string_view(&c, 1));
  const auto byte = [&](std::size_t i) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(utf8[i]));
  };
  if (utf8.size() == 1) return byte(0);
  if (utf8.size() == 2)
    return static_cast<std::uint16_t>(((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F));
  return static_cast<std::uint16_t>(((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) |
                                    (byte(2) & 0x3F));
}

// Tables, so that comparing names calls nothing.
struct Units {
  std::array<std::uint16_t, 256> own{};
  std::array<std::uint16_t, 256> upper{};
};

const Units& UnitsOfAnsi() {
  static const Units units = [] {
    Units u;
    for (int b = 0; b < 256; ++b) {
      u.own[b] = CodeUnit(static_cast<char>(b));
      u.upper[b] = CodeUnit(AnsiUpperChar(static_cast<char>(b)));
    }
    return u;
  }();
  return units;
}

bool Before(std::string_view a, std::string_view b, const std::array<std::uint16_t, 256>& unit) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
    return unit[static_cast<unsigned char>(x)] < unit[static_cast<unsigned char>(y)];
  });
}

}  // namespace

bool ListedBefore(std::string_view a, std::string_view b) {
  const Units& units = UnitsOfAnsi();
  if (Before(a, b, units.upper)) return true;
  if (Before(b, a, units.upper)) return false;
  return Before(a, b, units.own);
}

}  // namespace qm::platform

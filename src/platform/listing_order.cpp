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

}  // namespace

bool ListedBefore(std::string_view a, std::string_view b) {
  // Upper-cased first; names equal so are ordered by their own code units.
  const Units& units = UnitsOfAnsi();
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const std::uint16_t x = units.upper[static_cast<unsigned char>(a[i])];
    const std::uint16_t y = units.upper[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  for (std::size_t i = 0; i < common; ++i) {
    const std::uint16_t x = units.own[static_cast<unsigned char>(a[i])];
    const std::uint16_t y = units.own[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y;
  }
  return false;
}

}  // namespace qm::platform

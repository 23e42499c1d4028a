#pragma once

// What both floor programs (the walk a catalogue load cannot beat) count and look for.
#include <algorithm>
#include <cstddef>
#include <string_view>

struct Seen {
  std::size_t folders = 0;
  std::size_t files = 0;
  std::size_t lines = 0;
};

// Whether `name` is aircraft.cfg or panel.cfg, ASCII letter case aside.
template <typename Char>
bool IsConfigName(std::basic_string_view<Char> name) {
  const auto equals = [name](std::string_view lowered) {
    return std::equal(name.begin(), name.end(), lowered.begin(), lowered.end(),
                      [](Char x, char y) { return (x >= 'A' && x <= 'Z' ? x + 32 : x) == y; });
  };
  return equals("aircraft.cfg") || equals("panel.cfg");
}

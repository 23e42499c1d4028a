#pragma once

#include <charconv>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace qm::sample {

// A whole command-line argument as a number; false when it is not one.
template <typename T>
bool ParseNumberArgument(std::string_view text, T& value) {
  return !text.empty() && std::from_chars(text.data(), text.data() + text.size(), value).ptr ==
                              text.data() + text.size();
}

// "--flag value" pairs, each value handed to its flag's reader; false for an unknown flag, a
// missing value, or a value its reader refuses.
using FlagReader = std::pair<std::string_view, std::function<bool(std::string_view)>>;
inline bool ParseFlags(int argc, char** argv, std::initializer_list<FlagReader> readers) {
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) return false;
    bool known = false;
    for (const auto& [flag, read] : readers) {
      if (flag != argv[i]) continue;
      if (!read(argv[i + 1])) return false;
      known = true;
    }
    if (!known) return false;
  }
  return true;
}

// A reader that stores a positive number.
template <typename T>
std::function<bool(std::string_view)> PositiveNumber(T& value) {
  return [&value](std::string_view text) { return ParseNumberArgument(text, value) && value > 0; };
}

// "N,N,..." as positive numbers; nothing when one is not.
inline std::vector<int> ParseSizes(std::string_view text) {
  std::vector<int> sizes;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    int size = 0;
    if (!ParseNumberArgument(text.substr(0, comma), size) || size <= 0) return {};
    sizes.push_back(size);
    text = comma == std::string_view::npos ? "" : text.substr(comma + 1);
  }
  return sizes;
}

}  // namespace qm::sample

#pragma once

#include <charconv>
#include <string_view>

namespace qm::sample {

// A whole command-line argument as a number; false when it is not one.
template <typename T>
bool ParseNumberArgument(std::string_view text, T& value) {
  return !text.empty() && std::from_chars(text.data(), text.data() + text.size(), value).ptr ==
                              text.data() + text.size();
}

}  // namespace qm::sample

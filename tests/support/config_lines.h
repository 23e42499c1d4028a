#pragma once

#include <string>
#include <vector>

namespace qm::test {

// Lines joined as a configuration text holds them: CR LF between them, none after the last,
// empty lines before the first non-empty one dropped.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

}  // namespace qm::test

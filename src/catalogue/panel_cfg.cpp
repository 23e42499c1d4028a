#include "catalogue/panel_cfg.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "catalogue/config_text.h"
#include "platform/ansi.h"

namespace qm {
namespace {

constexpr int kLastGaugeNumber = 100;

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// At `pos` the text holds "gauge" in some letter case; when a gauge key starts there ("gauge"
// with two digits, or with 100, then "="), gives its number and length.
bool GaugeKeyAt(std::string_view text, std::size_t pos, int& number, std::size_t& keyLength) {
  const std::string_view rest = text.substr(pos + 5);
  if (rest.size() >= 3 && IsDigit(rest[0]) && IsDigit(rest[1]) && rest[2] == '=') {
    number = (rest[0] - '0') * 10 + (rest[1] - '0');
    keyLength = 8;
    return true;
  }
  if (rest.starts_with("100=")) {
    number = kLastGaugeNumber;
    keyLength = 9;
    return true;
  }
  return false;
}

struct GaugeKey {
  std::size_t pos;
  std::size_t length;
  int number;
};

}  // namespace

std::string BuildGaugeList(std::string_view panelText) {
  // One pass over the text collects every entry with its number; a stable sort by number
  // then keeps the text's order within each number.
  struct Token {
    int number;
    std::string_view text;
  };
  std::vector<Token> tokens;
  std::vector<GaugeKey> lineKeys;
  platform::CaseBlindSearch keys(panelText, "gauge");
  for (std::size_t pos = keys.Next(); pos != std::string_view::npos;) {
    // The keys of the line the next key stands on; no key runs over a line end.
    const std::size_t lineEnd = LineEndOf(panelText, pos);
    lineKeys.clear();
    for (; pos < lineEnd; pos = keys.Next()) {
      GaugeKey key{pos, 0, 0};
      if (GaugeKeyAt(panelText, pos, key.number, key.length)) lineKeys.push_back(key);
    }
    // An entry runs to the end of its line, or to the next key on the same line: so every
    // byte belongs to one token at most, and a line packed with keys stays linear.
    for (std::size_t k = 0; k < lineKeys.size(); ++k) {
      const std::size_t entryEnd = k + 1 < lineKeys.size() ? lineKeys[k + 1].pos : lineEnd;
      const std::string_view entry = panelText.substr(lineKeys[k].pos, entryEnd - lineKeys[k].pos);
      const std::size_t valueStart = lineKeys[k].length;
      std::size_t separator = entry.find('!', valueStart);
      if (separator == std::string_view::npos) separator = entry.find(',', valueStart);
      if (separator == std::string_view::npos) continue;
      tokens.push_back({lineKeys[k].number, entry.substr(valueStart, separator - valueStart + 1)});
    }
  }

  std::stable_sort(tokens.begin(), tokens.end(),
                   [](const Token& a, const Token& b) { return a.number < b.number; });
  std::string list;
  for (const Token& token : tokens) {
    if (!list.empty()) list += kCrLf;
    list += token.text;
  }
  if (!list.empty()) {
    list += kCrLf;
    list += kEndOfGaugeList;
  }
  return list;
}

PanelEntry ParsePanelCfg(std::string_view configText, const std::string& folder) {
  const std::string_view panelText = WithoutByteOrderMark(configText);
  return {folder, BuildGaugeList(panelText),
          platform::FindIgnoringCase(panelText, "alias=") != std::string_view::npos};
}

}  // namespace qm

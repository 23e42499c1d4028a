#include "catalogue/panel_cfg.h"

#include <array>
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

// At `pos` the lowered text holds "gauge"; when a gauge key starts there ("gauge" with two
// digits, or with 100, then "="), gives its number and length.
bool GaugeKeyAt(std::string_view lowered, std::size_t pos, int& number, std::size_t& keyLength) {
  const std::string_view rest = lowered.substr(pos + 5);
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

// One pass over the text collects every entry under its number; the gauge numbers' order
// then comes from reading the buckets in turn.
std::string BuildGaugeList(std::string_view text, std::string_view lowered) {
  std::array<std::vector<std::string_view>, kLastGaugeNumber + 1> tokens;
  for (std::size_t pos = lowered.find("gauge"); pos != std::string_view::npos;
       pos = lowered.find("gauge", pos + 1)) {
    int number = 0;
    std::size_t keyLength = 0;
    if (!GaugeKeyAt(lowered, pos, number, keyLength)) continue;
    const std::size_t lineEnd = text.find('\r', pos);
    const std::string_view entry = text.substr(
        pos, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - pos);
    std::size_t separator = entry.find('!', keyLength);
    if (separator == std::string_view::npos) separator = entry.find(',', keyLength);
    if (separator == std::string_view::npos) continue;
    tokens[number].push_back(entry.substr(keyLength, separator - keyLength + 1));
  }

  std::string list;
  for (const auto& bucket : tokens) {
    for (std::string_view token : bucket) {
      if (!list.empty()) list += kCrLf;
      list += token;
    }
  }
  if (!list.empty()) {
    list += kCrLf;
    list += kEndOfGaugeList;
  }
  return list;
}

}  // namespace

std::string BuildGaugeList(std::string_view panelText) {
  return BuildGaugeList(panelText, platform::AnsiLower(panelText));
}

PanelEntry ParsePanelCfg(std::string_view panelText, const std::string& folder) {
  const std::string lowered = platform::AnsiLower(panelText);
  return {folder, BuildGaugeList(panelText, lowered), lowered.find("alias=") != std::string::npos};
}

void ReadPanelCfg(const std::string& folder, const std::string& fileName, Catalogue& catalogue) {
  catalogue.panels.push_back(ParsePanelCfg(ReadConfigText(folder + "\\" + fileName), folder));
}

}  // namespace qm

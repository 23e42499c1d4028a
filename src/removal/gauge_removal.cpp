/*
 * Splits a panel's gauge list into tokens, and turns a token into a gauge file kept inside the
 * gauge folder.
 */
#include "removal/gauge_removal.h"

#include "catalogue/config_text.h"
#include "catalogue/panel_cfg.h"

namespace qm {
namespace {

bool IsOnlyDotsAndSpaces(std::string_view part) {
  return part.find_first_not_of(". ") == std::string_view::npos;
}

}  // namespace

std::vector<std::string> GaugeTokens(const std::string& gauges) {
  std::vector<std::string> tokens;
  std::size_t pos = 0;
  // Each token runs up to a CR LF; a list without the end marker stops at its last CR LF, keeping
  // the tokens before it.
  while (gauges.compare(pos, kEndOfGaugeList.size(), kEndOfGaugeList) != 0) {
    const std::size_t next = gauges.find(kCrLf, pos);
    if (next == std::string::npos) break;  // no end marker: not a list the reader made
    tokens.push_back(gauges.substr(pos, next - pos));
    pos = next + kCrLf.size();
  }
  return tokens;
}

std::optional<std::string> GaugeFileOf(const std::string& token) {
  if (token.empty()) return std::nullopt;
  // Drops the trailing separator: "B767oh!" gives "B767oh.gau".
  const std::string name = token.substr(0, token.size() - 1);
  if (name.find_first_of(":/") != std::string::npos) return std::nullopt;
  for (std::size_t start = 0;;) {
    const std::size_t end = name.find('\\', start);
    const std::string_view part = std::string_view(name).substr(
        start, end == std::string::npos ? std::string::npos : end - start);
    // An empty part (from a leading, doubled or trailing backslash) also matches, since it has no
    // other character.
    if (IsOnlyDotsAndSpaces(part)) return std::nullopt;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return name + ".gau";
}

}  // namespace qm

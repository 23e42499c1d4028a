#include "catalogue/aircraft_cfg_sections.h"

#include <algorithm>

#include "catalogue/config_text.h"
#include "platform/ansi.h"

namespace qm {
namespace {

constexpr std::string_view kVariationHeader = "[fltsim.";

std::size_t StartAfterByteOrderMark(std::string_view bytes) {
  return bytes.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
}

// Where the line holding `at` ends: at its CR or LF, or at the end.
std::size_t LineEndFrom(std::string_view bytes, std::size_t at) {
  return std::min(bytes.find_first_of("\r\n", at), bytes.size());
}

// The header lines that begin with "[fltsim." (any case): the ones that carry a number.
template <typename EachHeader>
void ForEachNumberedHeader(std::string_view bytes, EachHeader each) {
  for (const CfgSection& section : SectionsOf(bytes)) {
    if (section.indented ||
        !platform::EqualsIgnoringCase(section.header.substr(0, kVariationHeader.size()),
                                      kVariationHeader))
      continue;
    each(section);
  }
}

}  // namespace

bool CfgSection::IsVariation() const {
  return platform::FindIgnoringCase(header, "[fltsim") != std::string_view::npos;
}

std::vector<CfgSection> SectionsOf(std::string_view bytes) {
  std::vector<CfgSection> sections;
  const std::size_t textStart = StartAfterByteOrderMark(bytes);
  // Most lines hold no "[": a search for it passes over them at once.
  for (std::size_t open = bytes.find('[', textStart); open != std::string_view::npos;) {
    const std::size_t lineEnd = LineEndFrom(bytes, open);
    std::size_t lineStart = open;
    while (lineStart > textStart && (bytes[lineStart - 1] == ' ' || bytes[lineStart - 1] == '\t'))
      --lineStart;
    const bool startsALine =
        lineStart == textStart || bytes[lineStart - 1] == '\n' || bytes[lineStart - 1] == '\r';
    const std::size_t close = bytes.substr(open, lineEnd - open).find(']');
    if (startsALine && close != std::string_view::npos) {
      if (!sections.empty()) sections.back().to = lineStart;
      sections.push_back({lineStart, bytes.size(), bytes.substr(open, close + 1), lineStart < open});
    }
    open = bytes.find('[', lineEnd);
  }
  return sections;
}

bool SameLines(std::string_view a, std::string_view b) {
  std::string roomA;
  std::string roomB;
  return ConfigTextIn(a, roomA) == ConfigTextIn(b, roomB);
}

std::string WithoutSection(std::string_view bytes, const CfgSection& section) {
  std::string result(bytes.substr(0, section.from));
  result.append(bytes.substr(section.to));
  return result;
}

std::string RenumberVariationHeaders(std::string_view bytes) {
  std::string result;
  result.reserve(bytes.size());
  std::size_t copied = 0;
  std::size_t number = 0;
  ForEachNumberedHeader(bytes, [&](const CfgSection& section) {
    result.append(bytes.substr(copied, section.from - copied));
    result += kVariationHeader;
    result += std::to_string(number++);
    copied = section.from + section.header.size() - 1;  // from its "]" on
  });
  result.append(bytes.substr(copied));
  return result;
}

std::string AppendSection(std::string_view bytes, std::string_view section) {
  std::vector<bool> taken;
  ForEachNumberedHeader(bytes, [&](const CfgSection& header) {
    const std::string_view digits =
        header.header.substr(kVariationHeader.size(), header.header.size() - 1 - kVariationHeader.size());
    if (digits.empty() || digits.size() > 6 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
      return;
    const std::size_t number = std::stoul(std::string(digits));
    if (number >= taken.size()) taken.resize(number + 1);
    taken[number] = true;
  });
  const std::size_t free =
      static_cast<std::size_t>(std::find(taken.begin(), taken.end(), false) - taken.begin());

  std::string result(bytes);
  if (!result.empty() && result.back() != '\n' && result.back() != '\r') result += kCrLf;
  const std::size_t close = section.find(']');
  const std::size_t lineEnd = section.find_first_of("\r\n");
  if (close != std::string_view::npos && close < lineEnd &&
      platform::FindIgnoringCase(section.substr(0, kVariationHeader.size()), kVariationHeader) == 0) {
    result += kVariationHeader;
    result += std::to_string(free);
    result.append(section.substr(close));
  } else {
    result.append(section);
  }
  return result;
}

}  // namespace qm

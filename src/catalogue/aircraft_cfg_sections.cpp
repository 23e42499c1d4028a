#include "catalogue/aircraft_cfg_sections.h"

#include <algorithm>
#include <set>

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
      sections.push_back(
          {lineStart, bytes.size(), bytes.substr(open, close + 1), lineStart < open});
    }
    open = bytes.find('[', lineEnd);
  }
  return sections;
}

bool SameLines(std::string_view a, std::string_view b) {
  // Blank lines at the end say nothing, and the list's reader keeps the last section's only up
  // to the file's last line end: "t=A" CR LF CR LF in the file is "t=A" CR LF there.
  const auto withoutEmptyLinesAtTheEnd = [](std::string_view text) {
    while (text.ends_with(kCrLf)) text.remove_suffix(kCrLf.size());
    return text;
  };
  std::string roomA;
  std::string roomB;
  return withoutEmptyLinesAtTheEnd(ConfigTextIn(a, roomA)) ==
         withoutEmptyLinesAtTheEnd(ConfigTextIn(b, roomB));
}

bool SameSection(std::string_view a, std::string_view b) {
  return SameLines(RenumberVariationHeaders(a), RenumberVariationHeaders(b));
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

std::string InsertSection(std::string_view bytes, std::string_view section, std::size_t place) {
  const std::vector<CfgSection> sections = SectionsOf(bytes);
  const std::size_t at = place < sections.size() ? sections[place].from : bytes.size();
  const auto endsItsLine = [](std::string_view text) {
    return text.empty() || text.back() == '\n' || text.back() == '\r';
  };
  std::string result(bytes.substr(0, at));
  if (!endsItsLine(result)) result += kCrLf;
  result.append(section);
  if (at < bytes.size() && !endsItsLine(result)) result += kCrLf;
  result.append(bytes.substr(at));
  return result;
}

bool HoldsEveryLineOf(std::string_view bytes, std::string_view old) {
  // A variation header counts by its text up to the number.
  const auto linesOf = [](std::string_view text) {
    std::set<std::string> lines;
    for (std::size_t at = StartAfterByteOrderMark(text); at < text.size();) {
      const std::size_t end = LineEndFrom(text, at);
      std::string line(text.substr(at, end - at));
      if (platform::EqualsIgnoringCase(std::string_view(line).substr(0, kVariationHeader.size()),
                                       kVariationHeader))
        line = std::string(kVariationHeader) + line.substr(std::min(line.find(']'), line.size()));
      lines.insert(std::move(line));
      at = end + (text.compare(end, 2, kCrLf) == 0 ? 2 : 1);
    }
    return lines;
  };
  const std::set<std::string> present = linesOf(bytes);
  for (const std::string& line : linesOf(old)) {
    if (!present.contains(line)) return false;
  }
  return true;
}

}  // namespace qm

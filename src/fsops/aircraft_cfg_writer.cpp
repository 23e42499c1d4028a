/*
 * Edits aircraft.cfg as raw bytes, so untouched text keeps its line ends and byte order mark.
 * LinesOf splits the bytes into line spans that the other functions walk. FindSection rebuilds the
 * readers' CR LF-joined text to map a match back to file offsets, which CutSection then removes.
 * RenumberVariationHeaders and AppendSection rewrite only the number of header lines.
 */
#include "fsops/aircraft_cfg_writer.h"

#include <algorithm>
#include <vector>

#include "platform/ansi.h"
#include "platform/text_file.h"

namespace qm {
namespace {

using platform::kCrLf;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kHeader = "[fltsim.";

// One line of the file: its text is [start, end), its line end [end, next).
struct Line {
  std::size_t start;
  std::size_t end;
  std::size_t next;
};

// The lines after a byte order mark; a line ends at CR LF, LF or a lone CR.
std::vector<Line> LinesOf(std::string_view bytes) {
  std::vector<Line> lines;
  // Example: 'a CR LF b CR c' gives {0,1,3}, {3,4,5} and {5,6,6}. A final line end adds no empty
  // line.
  std::size_t at = bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = bytes.size();
    std::size_t next = end;
    if (next < bytes.size()) next += bytes.compare(end, 2, kCrLf) == 0 ? 2 : 1;
    lines.push_back({at, end, next});
    at = next;
  }
  return lines;
}

}  // namespace

std::optional<SectionBytes> FindSection(std::string_view bytes, std::string_view sectionText,
                                        std::size_t occurrence) {
  if (sectionText.empty()) return std::nullopt;
  // The text as the readers build it (lines joined by CR LF, leading empty lines dropped),
  // with the place where each of its lines starts there and in the file.
  const std::vector<Line> lines = LinesOf(bytes);
  std::size_t first = 0;
  while (first < lines.size() && lines[first].start == lines[first].end) ++first;
  std::string text;
  std::vector<std::size_t> textStarts;  // of lines[first..]
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (i > first) text += kCrLf;
    textStarts.push_back(text.size());
    text.append(bytes.substr(lines[i].start, lines[i].end - lines[i].start));
  }
  // A text position maps to a line only when it falls exactly on a line start, so matches inside a
  // line are rejected.
  const auto lineAt = [&](std::size_t textPos) -> std::optional<std::size_t> {
    const auto it = std::lower_bound(textStarts.begin(), textStarts.end(), textPos);
    if (it == textStarts.end() || *it != textPos) return std::nullopt;
    return first + static_cast<std::size_t>(it - textStarts.begin());
  };
  // Searching again from pos + 1 tries overlapping matches too; only those on line boundaries
  // count toward occurrence.
  for (std::size_t pos = text.find(sectionText); pos != std::string::npos;
       pos = text.find(sectionText, pos + 1)) {
    const std::size_t endPos = pos + sectionText.size();
    const auto from = lineAt(pos);
    // A match ending at the text's end runs to the end of the file; a mid-file section must
    // include its trailing CR LF. Example: bytes '[fltsim.0] CR LF a=1 LF [fltsim.1]' with
    // sectionText '[fltsim.0] CR LF a=1 CR LF' give {0, 16}, the LF included.
    const auto to =
        endPos == text.size() ? std::optional<std::size_t>(lines.size()) : lineAt(endPos);
    if (!from || !to) continue;
    if (occurrence-- > 0) continue;
    return SectionBytes{lines[*from].start, *to == lines.size() ? bytes.size() : lines[*to].start};
  }
  return std::nullopt;
}

std::optional<std::string> CutSection(std::string_view bytes, std::string_view sectionText,
                                      std::size_t occurrence) {
  const auto section = FindSection(bytes, sectionText, occurrence);
  if (!section) return std::nullopt;
  std::string result(bytes.substr(0, section->from));
  result.append(bytes.substr(section->to));
  return result;
}

std::string RenumberVariationHeaders(std::string_view bytes) {
  std::string result;
  result.reserve(bytes.size());
  std::size_t copied = 0;
  std::size_t number = 0;
  for (const Line& line : LinesOf(bytes)) {
    const std::string_view text = bytes.substr(line.start, line.end - line.start);
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos ||
        platform::FindIgnoringCase(text.substr(0, kHeader.size()), kHeader) != 0)
      continue;
    // A byte order mark goes out with the first append, since copied starts at 0.
    result.append(bytes.substr(copied, line.start - copied));
    result += kHeader;
    result += std::to_string(number++);
    // Copying resumes at the ']', so '[FLTSIM.7] ; x' becomes '[fltsim.0] ; x'.
    copied = line.start + close;
  }
  result.append(bytes.substr(copied));
  return result;
}

std::string AppendSection(std::string_view bytes, std::string_view section) {
  std::vector<bool> taken;
  for (const Line& line : LinesOf(bytes)) {
    const std::string_view text = bytes.substr(line.start, line.end - line.start);
    if (platform::FindIgnoringCase(text.substr(0, kHeader.size()), kHeader) != 0) continue;
    const std::size_t close = text.find(']');
    const std::string_view digits = text.substr(kHeader.size(), close - kHeader.size());
    // Only 1 to 6 digits count, which keeps taken under a million entries and stoul in range.
    if (close == std::string_view::npos || digits.empty() || digits.size() > 6 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
      continue;
    const std::size_t number = std::stoul(std::string(digits));
    if (number >= taken.size()) taken.resize(number + 1);
    taken[number] = true;
  }
  // This is the lowest unset number, or one past the highest when all are set. Example: headers 0,
  // 1 and 3 give 2, and no headers give 0.
  const std::size_t free =
      static_cast<std::size_t>(std::find(taken.begin(), taken.end(), false) - taken.begin());

  std::string result(bytes);
  if (!result.empty() && result.back() != '\n' && result.back() != '\r') result += kCrLf;
  const std::size_t close = section.find(']');
  const std::size_t lineEnd = section.find_first_of("\r\n");
  // The header is renumbered only when its ']' lies on the section's first line; otherwise the
  // section goes in unchanged.
  if (close != std::string_view::npos && close < lineEnd &&
      platform::FindIgnoringCase(section.substr(0, kHeader.size()), kHeader) == 0) {
    result += kHeader;
    result += std::to_string(free);
    result.append(section.substr(close));
  } else {
    result.append(section);
  }
  return result;
}

bool HoldsOtherVariationHeaders(std::string_view bytes, std::size_t ownHeaders) {
  // Without the dot, a '[fltsim]' line counts as a header too.
  constexpr std::string_view kAnyHeader = "[fltsim";
  std::size_t headers = 0;
  for (const Line& line : LinesOf(bytes)) {
    std::string_view text = bytes.substr(line.start, line.end - line.start);
    // An all-blank line gives npos here, which is clamped to its size and leaves the text empty.
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    if (platform::FindIgnoringCase(text.substr(0, kAnyHeader.size()), kAnyHeader) == 0 &&
        ++headers > ownHeaders)
      return true;
  }
  return false;
}

}  // namespace qm

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text_file.h"

// A configuration file held as one text: its lines joined by CR LF, no CR LF after the last
// line, empty lines before the first non-empty line dropped. The aircraft.cfg and panel.cfg
// readers and the removal all build it by this one rule, so a section cut from it by one is
// found again in it by another. A line of the file ends at CR, CR LF or a lone LF.
namespace qm {

using platform::kCrLf;

// What Windows tools often write at the start of a text file; the readers take it for no
// part of the first line. The configuration text keeps it, so that a file written back from
// it keeps it too.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string ReadConfigText(std::string_view path);  // throws platform::FsError

// The configuration text of a file's bytes.
std::string ConfigTextOf(std::string_view fileBytes);

// The same text without a copy where it can be had: a part of `fileBytes` where every line end
// is CR LF already, else built in `room`, which only ever grows so that a walk converting
// thousands of files allocates room once. Valid while both are.
std::string_view ConfigTextIn(std::string_view fileBytes, std::string& room);

// The text as the readers see it: without a byte order mark at its start.
inline std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  return text;
}

// Where the line of a configuration text that starts at `lineStart` ends: at its CR LF, or at
// the end of the text.
inline std::size_t LineEndOf(std::string_view text, std::size_t lineStart) {
  const std::size_t end = text.find(kCrLf, lineStart);
  return end == std::string_view::npos ? text.size() : end;
}

}  // namespace qm

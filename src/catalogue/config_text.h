#pragma once

#include <string>
#include <string_view>

// A configuration file held as one text: its lines joined by CR LF, no CR LF after the last
// line, empty lines before the first non-empty line dropped. The aircraft.cfg and panel.cfg
// readers and the removal all build it by this one rule, so a section cut from it by one is
// found again in it by another.
namespace qm {

inline constexpr std::string_view kCrLf = "\r\n";

namespace platform {
class TextFileReader;
}

std::string ReadConfigText(std::string_view path);  // throws platform::FsError
std::string ReadConfigText(platform::TextFileReader& reader);

}  // namespace qm

#pragma once

#include <string>
#include <string_view>

namespace qm {

// The configuration text with its variation headers numbered 0, 1, 2, ... in the order they
// stand: each line that begins with "[fltsim." (any case) and holds a "]" has its text up to
// that first "]" replaced by "[fltsim.N]" in lower case. Every other byte stays as it is: a
// "[fltsim." inside a value or a comment, or one whose line has no "]", keeps its text and
// takes no number.
std::string RenumberVariationHeaders(std::string_view text);

// Writes `path` anew: the renumbered text, one byte per character, nothing else. Throws
// platform::FsError when the file cannot be written.
void WriteAircraftCfg(const std::string& path, std::string_view text);

}  // namespace qm

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The writing side of aircraft.cfg, on the file's own bytes: everything but the removed
// section and the renumbered header numbers stays as it was, each line's own line end (CR LF,
// LF or CR) and a UTF-8 byte order mark at the start included.
namespace qm {

// Where one section's own bytes stand in the file: [from, to).
struct SectionBytes {
  std::size_t from;
  std::size_t to;
};

// The place of the section CutSection cuts, or nothing when it is not there.
std::optional<SectionBytes> FindSection(std::string_view bytes, std::string_view sectionText,
                                        std::size_t occurrence);

// The file's bytes without one section. `sectionText` is the section as the readers give it
// (its lines joined by CR LF, from its header line up to the next header line); it is found
// where it stands as whole lines, and `occurrence` says which of several equal ones (0 for
// the first). The section's own bytes go, from its header line to the next header line or
// the end of the file. Nothing when it is not there.
std::optional<std::string> CutSection(std::string_view bytes, std::string_view sectionText,
                                      std::size_t occurrence);

// The bytes with their variation headers numbered 0, 1, 2, ... in the order they stand: each
// line that begins with "[fltsim." (any case) and holds a "]" has its text up to that first
// "]" replaced by "[fltsim.N]" in lower case. A "[fltsim." inside a value or a comment, or one
// whose line has no "]", keeps its text and takes no number.
std::string RenumberVariationHeaders(std::string_view bytes);

// The bytes with `section` (a section's own bytes, its header line first) added at the end,
// after a CR LF when the last line has no line end. Its header takes the lowest number that
// no variation header of the bytes holds ("[fltsim.N]", as RenumberVariationHeaders writes
// it); every other byte of both stays as it was.
std::string AppendSection(std::string_view bytes, std::string_view section);

// Whether the bytes hold a line, other than the first `ownHeaders`, that begins (after blanks
// or tabs) with "[fltsim" in any letter case: a section of another variation, listed or not.
bool HoldsOtherVariationHeaders(std::string_view bytes, std::size_t ownHeaders);

}  // namespace qm

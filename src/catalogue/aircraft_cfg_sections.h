#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The sections of an aircraft.cfg: one model for all that reads or changes the file (the
// list's reader, the removal's plan and write-back, the restore), on the file's own bytes or
// on its configuration text alike.
//
// A line ends at CR LF, LF or a lone CR; a UTF-8 byte order mark at the start is no part of the
// first line. A header line starts with "[" and holds a "]"; its header runs to the first "]".
// A line that does the same after blanks or tabs is an indented header line: the list shows no
// variation of it, but the simulator reads it, so it ends the section before it, and its own
// section stays with everything it names. A header's text anywhere else (inside a value) is
// no header. A section runs from its header line to the next header line of either kind, or
// to the end; what stands before the first header line belongs to no section.
namespace qm {

struct CfgSection {
  std::size_t from = 0;     // where its header line starts (an indented one's blanks too)
  std::size_t to = 0;       // where the next header line starts, or the end
  std::string_view header;  // "[fltsim.0]": from its "[" to the first "]"
  bool indented = false;

  // Its header, in any letter case, holds "[fltsim".
  bool IsVariation() const;
  // A variation the catalogue holds (and the list shows, when it has a title).
  bool IsListed() const { return IsVariation() && !indented; }
  std::string_view TextIn(std::string_view bytes) const { return bytes.substr(from, to - from); }
};

// The sections of `bytes`, in file order.
std::vector<CfgSection> SectionsOf(std::string_view bytes);

// Whether two texts hold the same lines, whatever their line ends and blank lines at their end:
// a section's bytes in the file against the section's text as the list's reader gave it.
bool SameLines(std::string_view a, std::string_view b);

// Whether two sections hold the same lines, the numbers of their variation headers aside: one
// section before and after the headers were numbered anew.
bool SameSection(std::string_view a, std::string_view b);

// The file's bytes without one section; every other byte stays as it was.
std::string WithoutSection(std::string_view bytes, const CfgSection& section);

// The bytes with their variation headers numbered 0, 1, 2, ... in the order they stand: each
// header line that begins with "[fltsim." (any case) has its text up to that first "]"
// replaced by "[fltsim.N]" in lower case. Every other byte stays, each line's own line end
// (CR LF, LF or CR) and a byte order mark at the start included.
std::string RenumberVariationHeaders(std::string_view bytes);

// The bytes with `section` (a section's own bytes, its header line first) put in where the
// section numbered `place` among the bytes' sections (SectionsOf) begins, or at the end when
// there are not that many; a CR LF goes between it and a line without its line end. Every
// byte of both stays as it was.
std::string InsertSection(std::string_view bytes, std::string_view section, std::size_t place);

// Whether every line of `old` stands in `bytes` too, the numbers of variation headers aside:
// nothing of `old` is missing from `bytes`.
bool HoldsEveryLineOf(std::string_view bytes, std::string_view old);

}  // namespace qm

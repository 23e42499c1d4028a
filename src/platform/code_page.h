#pragma once

#include <array>

// The ANSI code page the program's one-byte text is in: the character each byte stands for,
// and its letter case.
namespace qm::platform {

struct CodePage {
  std::array<char32_t, 256> characters{};  // a byte no character is given stands for itself
  std::array<unsigned char, 256> lower{};  // each byte's small letter; itself when it has none
  std::array<unsigned char, 256> upper{};

  bool operator==(const CodePage&) const = default;
};

// Windows-1252: the five bytes it leaves unassigned stand for the C1 control characters of the
// same value.
const CodePage& Windows1252();

// The code page of the host: Windows-1252 where the host has no ANSI code page of its own; on
// Windows the system's, where it takes one byte a character (else Windows-1252 too, as the
// program's text cannot hold the others).
const CodePage& AnsiCodePage();

}  // namespace qm::platform

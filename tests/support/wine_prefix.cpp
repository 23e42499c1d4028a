/*
 * Maps C: paths onto the prefix's host drive folder, and holds the plain file read and write
 * helpers the test support shares.
 */
#include "support/wine_prefix.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qm::test {
namespace fs = std::filesystem;

fs::path WinePrefix::Host(std::string_view windowsPath) const {
  // Only the drive letter is checked; the character after it is skipped unchecked.
  if (windowsPath.size() < 2 || (windowsPath[0] != 'C' && windowsPath[0] != 'c'))
    throw std::invalid_argument("not a C: path");
  fs::path host = driveC();
  std::string part;
  // Splits on backslashes and drops empty parts, keeping case: "C:\FS2002\\Aircraft\" gives
  // drive_c/FS2002/Aircraft.
  for (char c : windowsPath.substr(2)) {
    if (c == '\\') {
      if (!part.empty()) host /= part;
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) host /= part;
  return host;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Checked once after the write, so a file that cannot be opened also ends in the throw.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file reads as an empty string, without error.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qm::test

#pragma once

#include <filesystem>

namespace qm::test {

// A simulator folder of the odd cases people's installs hold, to hold the catalogue load to
// its output: letter-case variants of names, hidden folders and files, a link loop, a linked
// aircraft, dangling links, names no Windows path can hold (the last four on Linux only),
// empty files, CR-only, LF-only
// and LF-CR line ends, repeated and bracket-laden headers, Windows-1252 text.
void WriteOddTree(const std::filesystem::path& fsFolder);

}  // namespace qm::test

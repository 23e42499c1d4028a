#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qm {

// How far the files of a stage have got: "120 of 2000 files, 34.5 MB" (of a total not known
// beforehand: "120 files, 34.5 MB").
std::string FileProgressText(std::size_t done, std::size_t total, std::uint64_t bytes);

}  // namespace qm

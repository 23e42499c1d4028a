#pragma once

#include <cstdint>
#include <string>

namespace qm {

class FileActions;

// The bytes of every file in `folder` and below it: what removing the folder frees. A link
// counts as nothing (what it points to stays); what cannot be listed is left out.
std::uint64_t FolderSize(const std::string& folder, FileActions& disk);

}  // namespace qm

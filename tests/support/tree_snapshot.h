#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace qm::test {

// A folder tree as one value to compare: each file's path below the root (with "/") and its
// bytes; each folder's path with a trailing "/" and no bytes; a link as "-> target".
using Tree = std::map<std::string, std::string>;
Tree Snapshot(const std::filesystem::path& root);

}  // namespace qm::test

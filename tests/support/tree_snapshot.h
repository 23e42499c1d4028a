#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>

namespace qm::test {

// A folder tree as one value to compare: each file's path below the root (with "/") and its
// bytes; each folder's path with a trailing "/" and no bytes; a link as "-> target"; any
// other entry (a FIFO) as "<special>".
using Tree = std::map<std::string, std::string>;
Tree Snapshot(const std::filesystem::path& root);

// Writes a tree of that form below `root`: folders, files, and "<special>" as a FIFO.
void Plant(const std::filesystem::path& root, const Tree& tree);

// The tree without the entries whose paths begin with any of `prefixes`.
Tree Minus(Tree tree, std::initializer_list<std::string> prefixes);

}  // namespace qm::test

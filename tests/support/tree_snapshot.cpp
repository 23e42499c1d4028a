/*
 * Turns a folder tree into a sorted map of relative paths to contents and back, so tests compare
 * whole trees with one equality and build fixtures from literals. Snapshot reads, Plant writes the
 * same form, and Minus drops subtrees before a comparison.
 */
#include "support/tree_snapshot.h"

#include <stdexcept>

#include "support/wine_prefix.h"

namespace qm::test {
namespace fs = std::filesystem;

Tree Snapshot(const fs::path& root) {
  Tree tree;
  // A missing root gives an empty tree, so a test can assert that nothing was written.
  if (!fs::exists(root)) return tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string relative = it->path().lexically_relative(root).generic_string();
    // Checked before is_directory, which follows links; a link is stored by its target and not
    // descended into, so a link to a folder neither copies the folder nor loops.
    if (it->is_symlink()) {
      tree[relative] = "-> " + fs::read_symlink(it->path()).string();
      it.disable_recursion_pending();
    } else if (it->is_directory()) {
      tree[relative + "/"] = "";
    } else if (it->is_regular_file()) {
      tree[relative] = ReadFile(it->path());
    } else {
      tree[relative] = "<special>";  // reading a FIFO would block
    }
  }
  return tree;
}

void Plant(const fs::path& root, const Tree& tree) {
  for (const auto& [path, bytes] : tree) {
    // WriteFile makes parent folders itself, so the map's order does not matter.
    if (path.ends_with('/')) {
      fs::create_directories(root / path);
    } else if (bytes == "<special>") {
#ifdef _WIN32
      throw std::invalid_argument("Windows has no FIFOs: " + path);
#else
      MakeSpecialFile(root / path, SpecialFile::kFifo);
#endif
    } else {
      WriteFile(root / path, bytes);
    }
  }
}

Tree Minus(Tree tree, std::initializer_list<std::string> prefixes) {
  std::erase_if(tree, [&](const auto& entry) {
    for (const std::string& prefix : prefixes) {
      // Prefixes match as plain strings: "Aircraft/A" also drops "Aircraft/AB/...".
      if (entry.first.starts_with(prefix)) return true;
    }
    return false;
  });
  return tree;
}

}  // namespace qm::test

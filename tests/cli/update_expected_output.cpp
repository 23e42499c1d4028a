// Writes expected/ anew from the current `list --json` and `check --json`: run it
// (scripts/update-expected-output) only for a change of the output that is meant, and review the
// difference before committing.
#include <cstdio>

#include "cli/listed_trees.h"

int main() {
  for (const qm::test::ListedTree& tree : qm::test::kListedTrees) {
    const auto result = qm::test::ListJson(tree);
    if (result.exitCode != 0) {
      std::fprintf(stderr, "%s: exit %d\n%s", tree.expectedFile, result.exitCode,
                   result.err.c_str());
      return 1;
    }
    qm::test::WriteFile(std::filesystem::path(QUILLMOOR_EXPECTED) / tree.expectedFile, result.out);
    std::printf("wrote %s\n", tree.expectedFile);
  }
  for (const qm::test::ListedTree& tree : qm::test::kCheckedTrees) {
    const auto result = qm::test::CheckJson(tree);
    if (result.exitCode != 4) {
      std::fprintf(stderr, "%s: exit %d\n%s", tree.expectedFile, result.exitCode,
                   result.err.c_str());
      return 1;
    }
    qm::test::WriteFile(std::filesystem::path(QUILLMOOR_EXPECTED) / tree.expectedFile, result.out);
    std::printf("wrote %s\n", tree.expectedFile);
  }
  return 0;
}

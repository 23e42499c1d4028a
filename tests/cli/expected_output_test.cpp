// The catalogue load held to its output: `list --json` on fixed trees must stay byte for
// byte what the files in expected/ hold (made with the load as it was when they were added;
// scripts/update-expected-output writes them anew for a change of the output that is meant).
#include <gtest/gtest.h>

#include "cli/listed_trees.h"

namespace qm {
namespace {

TEST(ExpectedOutput, ListJsonOfEachTreeIsAsKept) {
  for (const test::ListedTree& tree : test::kListedTrees) {
#ifdef _WIN32  // the odd tree's output holds what only Linux can make (links, case twins)
    if (tree.expectedFile == std::string("odd_tree.json")) continue;
#endif
    const auto result = test::ListJson(tree);
    EXPECT_EQ(result.exitCode, 0) << tree.expectedFile << ": " << result.err;
    const auto file = std::filesystem::path(QUILLMOOR_EXPECTED) / tree.expectedFile;
    EXPECT_EQ(result.out, test::ReadFile(file)) << tree.expectedFile;
  }
}

#ifndef _WIN32
// Linux only: the names it passes over cannot exist on Windows, nor can a link to nothing
// named aircraft.cfg, which it found but could not read.
TEST(ExpectedOutput, OddTreeNamesWhatItPassedOver) {
  const auto result = test::ListJson(test::kListedTrees[0]);
  EXPECT_EQ(result.err,
            "quillmoor-cli: passed over 2 entries: no Windows path can hold its name; the first "
            "is \"C:\\FS\\Aircraft\\x\\..\\Beech\"\n"
            "quillmoor-cli: 1 configuration file could not be read, so what they hold is not in "
            "the list (and no gauge of a panel is removed while a panel.cfg is unread):\n"
            "C:\\FS\\Aircraft\\NoCfg\\aircraft.cfg: No such file or directory\n");
}
#endif  // _WIN32

}  // namespace
}  // namespace qm

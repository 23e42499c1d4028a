// The catalogue load held to its output: `list --json` on fixed trees must stay byte for
// byte what the files in expected/ hold (made with the load as it was when they were added).
// With QUILLMOOR_UPDATE_EXPECTED set, the tests write those files anew instead: only for a
// change of the output that is meant.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cli/cli_support.h"
#include "support/odd_tree.h"
#include "support/sample_tree.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {

void ExpectOutput(const std::string& output, const char* name) {
  const std::filesystem::path file = std::filesystem::path(QUILLMOOR_EXPECTED) / name;
  if (std::getenv("QUILLMOOR_UPDATE_EXPECTED")) test::WriteFile(file, output);
  EXPECT_EQ(output, test::ReadFile(file)) << name;
}

TEST(ExpectedOutput, OddTree) {
  test::WinePrefix prefix;
  test::WriteOddTree(prefix.Host("C:\\FS"));
  const auto result = test::Cli({"--fs", "C:\\FS", "list", "--json"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  ExpectOutput(result.out, "odd_tree.json");
  EXPECT_EQ(result.err,
            "quillmoor-cli: passed over 2 entries whose name no Windows path can hold; the first "
            "is \"C:\\FS\\Aircraft\\x\\..\\Beech\"\n");
}

TEST(ExpectedOutput, SampleTree) {
  test::WinePrefix prefix;
  sample::WriteSampleTree(prefix.Host("C:\\FS2002"), {.aircraft = 12, .seed = 3});
  const auto result = test::Cli({"--fs", "C:\\FS2002", "list", "--json"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  ExpectOutput(result.out, "sample_tree.json");
}

}  // namespace
}  // namespace qm

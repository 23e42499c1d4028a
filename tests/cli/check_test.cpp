// quillmoor-cli check: what it prints and its exit status, on the sample trees: nothing on a
// tree without faults, exactly what was planted on one with them, and nothing changed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/cli_support.h"
#include "cli/listed_trees.h"
#include "support/odd_tree.h"
#include "support/sample_tree.h"
#include "support/tree_snapshot.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::Cli;
using test::Lines;

class CheckCliTest : public ::testing::Test {
 protected:
  test::WinePrefix prefix;
};

// A hangar without faults, of either kind, gives no finding, and the status says so.
TEST_F(CheckCliTest, ASampleTreeWithoutFaultsHasNoFinding) {
  sample::WriteSampleTree(prefix.Host("C:\\FS2002"), {.aircraft = 40, .seed = 5});
  sample::WriteSampleTree(prefix.Host("C:\\AI"), {.aircraft = 3, .seed = 5, .aiTraffic = true});
  for (const char* folder : {"C:\\FS2002", "C:\\AI"}) {
    const auto text = Cli({"--fs", folder, "check"});
    EXPECT_EQ(text.exitCode, 0) << folder << ": " << text.out << text.err;
    EXPECT_EQ(text.out, "") << folder;
    const auto json = Cli({"check", "--json", "--fs", folder});
    EXPECT_EQ(json.exitCode, 0) << folder << ": " << json.err;
    EXPECT_EQ(json.out, "{\n  \"findings\": []\n}\n") << folder;
  }
}

// With faults planted, each is found, as text (a line each, tab-separated) and as JSON, with
// status 4; the tree is as it was.
TEST_F(CheckCliTest, ASampleTreeWithFaultsHasEachFoundAndNothingChanged) {
  const fs::path simulator = prefix.Host("C:\\FS2002");
  sample::WriteSampleTree(simulator, {.aircraft = 20, .seed = 9, .withFaults = true});
  const test::Tree before = test::Snapshot(simulator);

  const auto text = Cli({"--fs", "C:\\FS2002", "check"});
  EXPECT_EQ(text.exitCode, 4) << text.err;
  const auto json = Cli({"--fs", "C:\\FS2002", "check", "--json"});
  EXPECT_EQ(json.exitCode, 4) << json.err;
  EXPECT_EQ(test::Snapshot(simulator), before);

  const auto findings = nlohmann::json::parse(json.out).at("findings");
  std::vector<std::string> kinds;
  for (const auto& finding : findings) {
    kinds.push_back(finding.at("kind"));
    EXPECT_TRUE(finding.at("aircraft_folder")
                    .get<std::string>()
                    .starts_with("C:\\FS2002\\Aircraft\\Faulty "))
        << finding.dump();
  }
  std::vector<std::string> expected = {
      "numbering-gap", "duplicate-title",      "missing-folder",        "missing-file",
      "missing-file",  "missing-alias-target", "missing-alias-target",  "missing-fallback",
      "missing-gauge", "unused-folder",        "empty-aircraft-folder", "empty-aircraft-folder"};
#ifndef _WIN32  // an aircraft.cfg that is a link to nothing
  expected.push_back("not-checked");
#endif
  EXPECT_EQ(kinds, expected);
  const std::vector<std::string> lines = Lines(text.out);
  ASSERT_EQ(lines.size(), findings.size()) << text.out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(lines[i].starts_with(kinds[i] + "\tC:\\FS2002\\Aircraft\\Faulty ")) << lines[i];
    EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), 5) << lines[i];
  }
  EXPECT_NE(text.err.find("The check found " + std::to_string(findings.size()) + " things"),
            std::string::npos)
      << text.err;
}

#ifndef _WIN32  // the kept output holds an aircraft.cfg that is a link to nothing
// The JSON of the sample tree with faults, byte for byte as kept in expected/.
TEST_F(CheckCliTest, CheckJsonOfTheSampleTreeWithFaultsIsAsKept) {
  for (const test::ListedTree& tree : test::kCheckedTrees) {
    const auto result = test::CheckJson(tree);
    EXPECT_EQ(result.exitCode, 4) << tree.expectedFile << ": " << result.err;
    EXPECT_EQ(result.out, test::ReadFile(fs::path(QUILLMOOR_EXPECTED) / tree.expectedFile))
        << tree.expectedFile;
  }
}
#endif

// The odd cases people's installs hold (links, a link loop, case twins, names no Windows path
// can hold, odd line ends) are checked to the end, and nothing of them changes.
TEST_F(CheckCliTest, TheOddTreeIsCheckedToTheEndAndLeftAsItWas) {
  const fs::path simulator = prefix.Host("C:\\FS");
  test::WriteOddTree(simulator);
  const test::Tree before = test::Snapshot(simulator);
  const auto result = Cli({"--fs", "C:\\FS", "check", "--json"});
  EXPECT_EQ(result.exitCode, 4) << result.err;
  EXPECT_FALSE(nlohmann::json::parse(result.out).at("findings").empty());
  EXPECT_EQ(test::Snapshot(simulator), before);
  const auto sized = Cli({"--fs", "C:\\FS", "list", "--sizes"});
  EXPECT_EQ(sized.exitCode, 0) << sized.err;
  EXPECT_EQ(test::Snapshot(simulator), before);
}

// list --sizes: each title, a tab, and the bytes removing it would free; not with --json.
TEST_F(CheckCliTest, ListSizesGivesEachTitleWhatRemovingItFrees) {
  test::Plant(prefix.Host("C:\\FS"),
              {{"fs2002.exe", "MZ"},
               {"Gauges/", ""},
               {"Aircraft/A/aircraft.cfg",
                "[fltsim.0]\r\ntitle=A blue\r\ntexture=blue\r\n\r\n[fltsim.1]\r\ntitle=A red\r\n"
                "texture=red\r\n"},
               {"Aircraft/A/texture.blue/b.bmp", "12345"},
               {"Aircraft/A/texture.red/r.bmp", "123"},
               {"Aircraft/A/model/m.mdl", "shared"}});
  const auto sized = Cli({"--fs", "C:\\FS", "list", "--sizes"});
  EXPECT_EQ(sized.exitCode, 0) << sized.err;
  EXPECT_EQ(sized.out, "A blue\t5\nA red\t3\n");
  const auto both = Cli({"--fs", "C:\\FS", "list", "--sizes", "--json"});
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_TRUE(both.out.empty());
}

TEST_F(CheckCliTest, WithoutSettingsOrWithAnUnknownFlagItSaysSoAsListDoes) {
  const auto unset = Cli({"check"});
  EXPECT_EQ(unset.exitCode, 2);
  EXPECT_TRUE(unset.out.empty());
  EXPECT_NE(unset.err.find("no usable settings file"), std::string::npos) << unset.err;
  const auto unknown = Cli({"check", "--fix-all"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_TRUE(unknown.out.empty());
}

}  // namespace
}  // namespace qm

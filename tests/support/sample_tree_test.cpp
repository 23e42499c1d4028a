/*
 * Checks the sample hangar writer: equal options and seed must give byte-identical trees, another
 * seed a different tree, and AI-traffic packages must hold the repaint counts and texture folders
 * the options promise. Each test writes into a fresh WinePrefix and compares Snapshot maps, so
 * paths and bytes are checked together.
 */
#include "support/sample_tree.h"

#include <gtest/gtest.h>

#include "support/tree_snapshot.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;

using test::Snapshot;

TEST(SampleTree, TheSameSeedGivesTheSameTree) {
  test::WinePrefix prefix;
  sample::WriteSampleTree(prefix.root() / "a", {.aircraft = 12, .seed = 9});
  sample::WriteSampleTree(prefix.root() / "b", {.aircraft = 12, .seed = 9});
  // Only the seed differs from a and b, so the inequality shows the seed reaches the written tree.
  sample::WriteSampleTree(prefix.root() / "c", {.aircraft = 12, .seed = 10});
  const auto a = Snapshot(prefix.root() / "a");
  EXPECT_EQ(a, Snapshot(prefix.root() / "b"));
  EXPECT_NE(a, Snapshot(prefix.root() / "c"));
  EXPECT_TRUE(a.contains("fs2002.exe"));
  EXPECT_TRUE(a.contains("Gauges/Common_0.gau"));
}

TEST(SampleTree, AiTrafficPackagesHoldManyRepaintsEachWithItsTextures) {
  test::WinePrefix prefix;
  sample::WriteSampleTree(prefix.root() / "a", {.aircraft = 2, .seed = 3, .aiTraffic = true});
  sample::WriteSampleTree(prefix.root() / "b", {.aircraft = 2, .seed = 3, .aiTraffic = true});
  const auto a = Snapshot(prefix.root() / "a");
  EXPECT_EQ(a, Snapshot(prefix.root() / "b"));
  int packages = 0;
  for (const auto& [path, bytes] : a) {
    // Only package configurations below "AI Traffic" are counted; the aircraft that lends them its
    // panel and sound is checked separately.
    if (!path.ends_with("aircraft.cfg") || !path.starts_with("Aircraft/AI Traffic/")) continue;
    ++packages;
    std::size_t repaints = 0;
    // Each "[fltsim." header is one repaint; searching again from at + 1 finds the next header
    // without counting the same one twice.
    for (std::size_t at = bytes.find("[fltsim."); at != std::string::npos;
         at = bytes.find("[fltsim.", at + 1))
      ++repaints;
    EXPECT_GE(repaints, 40u) << path;
    EXPECT_LE(repaints, 80u) << path;
    // Repaints are numbered from 0, so with 40 repaints the last texture folder is texture.39,
    // which must hold repaint7.bin.
    const std::string folder = path.substr(0, path.size() - std::string("aircraft.cfg").size());
    EXPECT_TRUE(a.contains(folder + "texture." + std::to_string(repaints - 1) + "/repaint7.bin"));
  }
  EXPECT_EQ(packages, 2);
  // The aircraft whose panel and sound the packages borrow through alias=.
  EXPECT_TRUE(a.contains("Aircraft/Quill 1000/panel/panel.cfg"));
  EXPECT_TRUE(a.contains("Aircraft/Quill 1000/sound/"));
}

}  // namespace
}  // namespace qm

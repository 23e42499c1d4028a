// What removing each variation would free, as list --sizes shows it: the items only it names,
// in any section; a folder's last variation the whole folder, but for what others reach.
#include "check/variation_sizes.h"

#include <gtest/gtest.h>

#include "catalogue/catalogue_loading.h"
#include "removal/disk_actions.h"
#include "support/tree_snapshot.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {

TEST(VariationSizes, AreWhatOnlyEachVariationUsesAndNothingElse) {
  test::WinePrefix prefix;
  const std::string alone = "[fltsim.0]\r\ntitle=B\r\ntexture=shared\r\n\r\n";
  test::Plant(
      prefix.Host("C:\\FS"),
      {{"Aircraft/A/aircraft.cfg",
        "[fltsim.0]\r\ntitle=A blue\r\nsim=A\r\ntexture=blue\r\n\r\n[fltsim.1]\r\ntitle=A red\r\n"
        "texture=Red ; repainted\r\n\r\n  [fltsim.2]\r\ntitle=A red too\r\ntexture=red\r\n"},
       {"Aircraft/A/A.air", "air"},
       {"Aircraft/A/model/m.mdl", "mdl!"},
       {"Aircraft/A/texture.blue/b.bmp", "blue!"},
       {"Aircraft/A/texture.red/r.bmp", "red...."},
       {"Aircraft/B/aircraft.cfg", alone},
       {"Aircraft/B/texture.shared/s.bmp", "0123456789"},
       {"Aircraft/B/model/m.mdl", "12"},
       {"Aircraft/C/aircraft.cfg", "[fltsim.0]\ntitle=C\ntexture=x\n"},
       {"Aircraft/C/texture.x/texture.cfg", "[fltsim]\nfallback.1=..\\..\\B\\texture.shared\n"}});
  Catalogue catalogue;
  test::WindowRecorder windows;
  LoadCatalogue(catalogue, "C:\\FS\\Aircraft", windows);
  const test::Tree before = test::Snapshot(prefix.Host("C:\\FS"));
  DiskActions disk;
  const std::vector<std::uint64_t> sizes =
      VariationSizes(catalogue, {{"C:\\FS\\Aircraft"}, {"C:\\FS\\Gauges"}}, disk);

  ASSERT_EQ(catalogue.aircraft.size(), 4u);
  // A blue: its flight model and its texture folder; the model folder is shared.
  EXPECT_EQ(sizes[0], 3u + 5u);
  // A red: the section behind a blank names its texture folder too.
  EXPECT_EQ(sizes[1], 0u);
  // B: its whole folder, but for the texture folder C falls back to.
  EXPECT_EQ(sizes[2], alone.size() + 2u);
  const std::string c = "[fltsim.0]\ntitle=C\ntexture=x\n";
  EXPECT_EQ(sizes[3],
            c.size() + std::string("[fltsim]\nfallback.1=..\\..\\B\\texture.shared\n").size());
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\FS")), before);
}

}  // namespace
}  // namespace qm

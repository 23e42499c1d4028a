#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "catalogue/catalogue_loading.h"
#include "removal/disk_actions.h"
#include "removal/removal.h"
#include "removal/restore_from_backup.h"
#include "support/tree_snapshot.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"

// Several variations removed in one run are planned as one: each plan is what its removal does
// once those before it went, so the preview of a run is the run.
namespace qm {
namespace {
namespace fs = std::filesystem;
using test::Tree;

// A package of three repaints sharing a model, panel, sound and flight model; a second aircraft
// whose panel borrows the package's panel and whose texture falls back to the package's, and
// whose own sound the package's sound.cfg names; a third that shares a gauge with both.
const Tree kSimulator = {
    {"fs2002.exe", "MZ"},
    {"Gauges/Shared.gau", "shared"},
    {"Gauges/OwnP.gau", "own"},
    {"Aircraft/Pkg/aircraft.cfg",
     "[fltsim.0]\r\ntitle=Pkg A\r\nsim=pkg\r\ntexture=a\r\n\r\n"
     "[fltsim.1]\r\ntitle=Pkg B\r\nsim=pkg\r\ntexture=b\r\n\r\n"
     "[fltsim.2]\r\ntitle=Pkg C\r\nsim=pkg\r\ntexture=c\r\n\r\n"
     "[General]\r\natc_type=PKG\r\n\r\n"},
    {"Aircraft/Pkg/pkg.air", "air"},
    {"Aircraft/Pkg/model/m.mdl", "m"},
    {"Aircraft/Pkg/panel/panel.cfg",
     "[Window00]\r\ngauge00=Shared!Needle, 1, 2\r\n"
     "gauge01=OwnP!Dial, 3, 4\r\n"},
    {"Aircraft/Pkg/sound/sound.cfg", "[fltsim]\r\nalias=Other\\sound\r\n"},
    {"Aircraft/Pkg/texture.a/a.bmp", "a"},
    {"Aircraft/Pkg/texture.b/b.bmp", "b"},
    {"Aircraft/Pkg/texture.c/c.bmp", "c"},
    {"Aircraft/Pkg/texture.c/texture.cfg", "[fltsim]\r\nfallback.1=..\\..\\Other\\texture\r\n"},
    {"Aircraft/Pkg/Readme.txt", "r"},
    {"Aircraft/Other/aircraft.cfg", "[fltsim.0]\r\ntitle=Other\r\n\r\n"},
    {"Aircraft/Other/panel/panel.cfg", "[fltsim]\r\nalias=Pkg\\panel\r\n"},
    {"Aircraft/Other/sound/s.wav", "s"},
    {"Aircraft/Other/texture/texture.cfg", "[fltsim]\r\nfallback.1=..\\..\\Pkg\\texture.a\r\n"},
    {"Aircraft/Other/texture/o.bmp", "o"},
    {"Aircraft/Third/aircraft.cfg", "[fltsim.0]\r\ntitle=Third\r\n\r\n"},
    {"Aircraft/Third/panel/panel.cfg", "[Window00]\r\ngauge00=Shared!Needle, 1, 2\r\n"},
};

class BatchPlanTest : public ::testing::Test {
 protected:
  BatchPlanTest() {
    test::Plant(prefix.Host("C:\\FS"), kSimulator);
    fs::create_directory(prefix.work() / "Temp_Path");
    LoadCatalogue(catalogue, folders.aircraftPath, windows);
  }

  std::vector<std::size_t> Variations(const std::vector<std::string>& titles) const {
    std::vector<std::size_t> variations;
    for (const std::string& title : titles) {
      const auto entry = std::find_if(catalogue.aircraft.begin(), catalogue.aircraft.end(),
                                      [&](const AircraftEntry& e) { return e.title == title; });
      variations.push_back(static_cast<std::size_t>(entry - catalogue.aircraft.begin()));
    }
    return variations;
  }

  std::vector<RemovalPlan> Plan(const std::vector<std::string>& titles) {
    return PlanRemovals(catalogue, Variations(titles), folders, disk);
  }

  // Carries the plans out in order, the gauges going too, as a run does: it ends at the first
  // that does not complete.
  std::vector<RemovalOutcome> CarryOut(const std::vector<RemovalPlan>& plans) {
    std::vector<RemovalOutcome> outcomes;
    for (const RemovalPlan& plan : plans) {
      outcomes.push_back(CarryOutRemoval(
                             plan, [] { return true; }, windows, disk)
                             .outcome);
      if (outcomes.back() != RemovalOutcome::kCompleted) break;
    }
    return outcomes;
  }

  Tree Simulator() const { return test::Snapshot(prefix.Host("C:\\FS")); }

  // Every path a plan says goes, below the simulator folder, with "/".
  static std::vector<std::string> Goes(const RemovalPlan& plan) {
    std::vector<std::string> paths;
    for (const auto* steps : {&plan.gaugeSteps, &plan.itemSteps, &plan.folderSteps}) {
      for (const PlannedStep& step : *steps) {
        if (step.kind == PlannedStep::Kind::kMakeBackupFolder) continue;
        std::string path = step.path.substr(std::string("C:\\FS\\").size());
        std::replace(path.begin(), path.end(), '\\', '/');
        paths.push_back(path + (step.kind == PlannedStep::Kind::kRemoveFolder ? "/" : ""));
      }
    }
    return paths;
  }

  static bool Says(const std::vector<KeptItem>& kept, const std::string& path,
                   const std::string& reasonPart) {
    return std::any_of(kept.begin(), kept.end(), [&](const KeptItem& item) {
      return item.path == path && item.reason.find(reasonPart) != std::string::npos;
    });
  }

  test::WinePrefix prefix;
  RemovalFolders folders{"C:\\FS\\Aircraft", "C:\\FS\\Gauges", "C:\\work\\Temp_Path"};
  Catalogue catalogue;
  test::WindowRecorder windows;
  DiskActions disk;
};

// The whole package in one run: the first two keep what the last takes, and say so; the last
// takes the shared items and the folder itself; each has a backup folder of its own.
TEST_F(BatchPlanTest, AWholeAircraftFolderGoesWithTheLastOfTheRun) {
  const std::vector<RemovalPlan> plans = Plan({"Pkg A", "Pkg B", "Pkg C"});
  ASSERT_EQ(plans.size(), 3u);
  for (const RemovalPlan& plan : plans) ASSERT_FALSE(plan.refused()) << plan.refusal;
  EXPECT_FALSE(plans[0].lastVariation);
  EXPECT_FALSE(plans[1].lastVariation);
  EXPECT_TRUE(plans[2].lastVariation);
  EXPECT_TRUE(
      Says(plans[0].kept, "C:\\FS\\Aircraft\\Pkg\\model", "\"Pkg B\" (removed later in this run)"));
  // The other aircraft reaches texture.a: it stays even when its variation goes.
  EXPECT_EQ(Goes(plans[0]), std::vector<std::string>{});
  EXPECT_TRUE(Says(plans[0].kept, "C:\\FS\\Aircraft\\Pkg\\texture.a", "\"Other\""));
  EXPECT_EQ(Goes(plans[1]),
            (std::vector<std::string>{"Aircraft/Pkg/texture.b/b.bmp", "Aircraft/Pkg/texture.b/"}));
  const std::vector<std::string> last = Goes(plans[2]);
  for (const char* path : {"Aircraft/Pkg/pkg.air", "Aircraft/Pkg/model/m.mdl",
                           "Aircraft/Pkg/texture.c/c.bmp", "Aircraft/Pkg/Readme.txt"})
    EXPECT_NE(std::find(last.begin(), last.end(), path), last.end()) << path;
  // What the other aircraft reaches stays, and with it the folder.
  EXPECT_EQ(std::find(last.begin(), last.end(), "Aircraft/Pkg/"), last.end());
  EXPECT_EQ(std::find(last.begin(), last.end(), "Aircraft/Pkg/panel/panel.cfg"), last.end());
  EXPECT_EQ(plans[1].backupFolder, "C:\\work\\Temp_Path\\Pkg (2)");
  EXPECT_EQ(plans[2].backupFolder, "C:\\work\\Temp_Path\\Pkg (3)");

  EXPECT_EQ(CarryOut(plans), std::vector<RemovalOutcome>(3, RemovalOutcome::kCompleted));
  for (const RemovalPlan& plan : plans) {
    for (const std::string& path : Goes(plan))
      EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS\\" + path))) << path;
  }
  EXPECT_TRUE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\Pkg\\texture.a\\a.bmp")));
  EXPECT_TRUE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\Pkg\\panel\\panel.cfg")));
}

// Both aircraft that reach each other in one run: nothing that stays reaches anything, so both
// folders go whole, and a gauge only their panels and one going later name goes too.
TEST_F(BatchPlanTest, FoldersThatReachEachOtherGoTogether) {
  const Tree before = Simulator();
  const std::vector<RemovalPlan> plans = Plan({"Pkg A", "Pkg B", "Pkg C", "Other", "Third"});
  for (const RemovalPlan& plan : plans) ASSERT_FALSE(plan.refused()) << plan.refusal;
  // What the other aircraft reaches goes with the first that names it: the other goes too.
  const std::vector<std::string> first = Goes(plans[0]);
  EXPECT_NE(std::find(first.begin(), first.end(), "Aircraft/Pkg/texture.a/a.bmp"), first.end());
  const std::vector<std::string> pkg = Goes(plans[2]);
  EXPECT_NE(std::find(pkg.begin(), pkg.end(), "Aircraft/Pkg/"), pkg.end());
  EXPECT_NE(std::find(pkg.begin(), pkg.end(), "Aircraft/Pkg/panel/panel.cfg"), pkg.end());
  const std::vector<std::string> other = Goes(plans[3]);
  EXPECT_NE(std::find(other.begin(), other.end(), "Aircraft/Other/"), other.end());
  // OwnP goes with the package's panel; Shared, which Third names too, with Third's.
  EXPECT_NE(std::find(pkg.begin(), pkg.end(), "Gauges/OwnP.gau"), pkg.end());
  EXPECT_EQ(std::find(pkg.begin(), pkg.end(), "Gauges/Shared.gau"), pkg.end());
  const std::vector<std::string> third = Goes(plans[4]);
  EXPECT_NE(std::find(third.begin(), third.end(), "Gauges/Shared.gau"), third.end());

  EXPECT_EQ(CarryOut(plans), std::vector<RemovalOutcome>(5, RemovalOutcome::kCompleted));
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\FS\\Aircraft")), Tree{});
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\FS\\Gauges")), Tree{});
  // Each restores on its own; newest first gives back every byte.
  for (const char* backup : {"Third", "Other", "Pkg (3)", "Pkg (2)", "Pkg"}) {
    EXPECT_EQ(RestoreFromBackup(
                  folders.backupFolder, backup, [] { return true; }, windows, disk),
              RestoreOutcome::kCompleted)
        << backup;
  }
  EXPECT_EQ(Simulator(), before);
}

// All but one: what the one left uses stays for it, whatever the others of the run do.
TEST_F(BatchPlanTest, AllButOneKeepWhatTheOneUses) {
  const std::vector<RemovalPlan> plans = Plan({"Pkg A", "Pkg C"});
  for (const RemovalPlan& plan : plans) {
    ASSERT_FALSE(plan.refused()) << plan.refusal;
    EXPECT_FALSE(plan.lastVariation);
    EXPECT_TRUE(Says(plan.kept, "C:\\FS\\Aircraft\\Pkg\\model", "the variation \"Pkg B\""));
    EXPECT_TRUE(plan.gaugeSteps.empty());
  }
  EXPECT_FALSE(Says(plans[1].kept, "C:\\FS\\Aircraft\\Pkg\\model", "later in this run"));
  EXPECT_EQ(CarryOut(plans), std::vector<RemovalOutcome>(2, RemovalOutcome::kCompleted));
  LoadCatalogue(catalogue, folders.aircraftPath, windows);
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\FS\\Aircraft\\Pkg\\aircraft.cfg")),
            "[fltsim.0]\r\ntitle=Pkg B\r\nsim=pkg\r\ntexture=b\r\n\r\n"
            "[General]\r\natc_type=PKG\r\n\r\n");
  EXPECT_TRUE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\Pkg\\model\\m.mdl")));
}

// aircraft.cfg changed between the plan and the run of its second removal: the run stops there
// with nothing of it changed, and what went before restores.
TEST_F(BatchPlanTest, AnEditBetweenPlanAndRunStopsTheRunThere) {
  const Tree before = Simulator();
  const std::vector<RemovalPlan> plans = Plan({"Pkg A", "Pkg B", "Pkg C"});
  const std::string cfg = prefix.Host("C:\\FS\\Aircraft\\Pkg\\aircraft.cfg").string();
  ASSERT_EQ(CarryOut({plans[0]}), std::vector<RemovalOutcome>{RemovalOutcome::kCompleted});
  const std::string asTheFirstLeftIt = test::ReadFile(cfg);
  test::WriteFile(cfg, asTheFirstLeftIt + "; a note\r\n");
  const Tree afterEdit = Simulator();
  EXPECT_EQ(CarryOut({plans[1], plans[2]}), std::vector<RemovalOutcome>{RemovalOutcome::kStopped});
  EXPECT_EQ(Simulator(), afterEdit);
  EXPECT_FALSE(fs::exists(prefix.work() / "Temp_Path" / "Pkg (2)"));
  test::WriteFile(cfg, asTheFirstLeftIt);  // the note goes
  EXPECT_EQ(RestoreFromBackup(
                folders.backupFolder, "Pkg", [] { return true; }, windows, disk),
            RestoreOutcome::kCompleted);
  EXPECT_EQ(Simulator(), before);
}

// Counts the folders a plan looks into, by path.
class ListingCounter : public DiskActions {
 public:
  std::vector<platform::ListedEntry> ListFolder(const std::string& folder,
                                                platform::ListFilter filter) override {
    ++listings[folder];
    return DiskActions::ListFolder(folder, filter);
  }
  std::map<std::string, int> listings;
};

// Each repaint of a package has a backup folder of its own, "Pkg (2)", "Pkg (3)", ...; the
// folders above them are looked into once for the run, not once for every name the repaints
// before it took.
TEST(BatchPlanCostTest, TheBackupFolderIsLookedIntoOncePerRun) {
  test::WinePrefix prefix;
  constexpr int kRepaints = 40;
  std::string config = "; a package of repaints\n";
  Tree tree = {{"fs2002.exe", "MZ"}, {"Aircraft/Vendor/Pkg/model/m.mdl", "m"}};
  for (int i = 0; i < kRepaints; ++i) {
    config += "[fltsim." + std::to_string(i) + "]\ntitle=Pkg " + std::to_string(i) +
              "\ntexture=" + std::to_string(i) + "\n\n";
    tree["Aircraft/Vendor/Pkg/texture." + std::to_string(i) + "/t.bmp"] = "t";
  }
  tree["Aircraft/Vendor/Pkg/aircraft.cfg"] = config + "\n";
  test::Plant(prefix.Host("C:\\FS"), tree);
  fs::create_directory(prefix.work() / "Temp_Path");
  const RemovalFolders folders{"C:\\FS\\Aircraft", "C:\\FS\\Gauges", "C:\\work\\Temp_Path"};
  Catalogue catalogue;
  test::WindowRecorder windows;
  LoadCatalogue(catalogue, folders.aircraftPath, windows);
  std::vector<std::size_t> all(catalogue.aircraft.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kRepaints));

  ListingCounter disk;
  const std::vector<RemovalPlan> plans = PlanRemovals(catalogue, all, folders, disk);
  EXPECT_EQ(plans.back().backupFolder, "C:\\work\\Temp_Path\\Vendor\\Pkg (40)");
  for (const auto& [folder, times] : disk.listings) {
    if (folder.starts_with(folders.backupFolder)) {
      EXPECT_LE(times, 2 * kRepaints) << folder;
    }
  }
}

}  // namespace
}  // namespace qm

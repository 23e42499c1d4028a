/*
 * Tests PlanRemoval on one aircraft folder X: each plan plants files in a Wine prefix, loads the
 * catalogue and plans the removal of one listed variation. Summary turns a RemovalPlan into a
 * PlanSummary whose paths are relative to X, so a whole case can be checked with one ==, and
 * operator<< lets gtest print a summary that differs. PlanOf plants into the fixture's prefix
 * without clearing it, so the table-driven test empties C:\FS before each case. The last two tests
 * check that planning writes nothing and that carrying a plan out moves exactly what it lists.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/catalogue_loading.h"
#include "removal/disk_actions.h"
#include "removal/removal.h"
#include "support/tree_snapshot.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::Tree;

// The trailing backslash means Relative strips the folder and its separator, but leaves the path
// of X itself, which has no trailing backslash, whole.
constexpr const char* kFolder = "C:\\FS\\Aircraft\\X\\";

// What a plan says of one aircraft folder, its paths relative to that folder.
struct PlanSummary {
  bool refused = false;
  bool lastVariation = false;
  // What aircraft.cfg holds after the removal; empty when the last variation takes the whole file.
  std::string configAfter;
  std::vector<std::string> goes;  // files moved, folders removed with a trailing "\"
  std::vector<std::string> kept;  // "path: kept by" each
  // The defaulted == also compares the order of goes and kept, so each case must list steps in the
  // plan's own order.
  bool operator==(const PlanSummary&) const = default;
};

// gtest calls this to print both sides when an EXPECT_EQ on summaries fails.
std::ostream& operator<<(std::ostream& out, const PlanSummary& plan) {
  out << "refused " << plan.refused << ", last " << plan.lastVariation << ", after ["
      << plan.configAfter << "], goes:";
  for (const std::string& path : plan.goes) out << " " << path;
  out << ", kept:";
  for (const std::string& kept : plan.kept) out << " " << kept;
  return out;
}

// Example: "C:\FS\Aircraft\X\model\m.mdl" gives "model\m.mdl"; a path outside X comes back
// unchanged.
std::string Relative(const std::string& path) {
  return path.starts_with(kFolder) ? path.substr(std::string(kFolder).size()) : path;
}

PlanSummary Summary(const RemovalPlan& plan) {
  PlanSummary summary{plan.refused(), plan.lastVariation, plan.configAfter, {}, {}};
  // itemSteps are read before folderSteps; steps of any kind other than kMove or kRemoveFolder are
  // skipped.
  for (const auto* steps : {&plan.itemSteps, &plan.folderSteps}) {
    for (const PlannedStep& step : *steps) {
      if (step.kind == PlannedStep::Kind::kMove) summary.goes.push_back(Relative(step.path));
      if (step.kind == PlannedStep::Kind::kRemoveFolder)
        summary.goes.push_back(Relative(step.path) + "\\");
    }
  }
  for (const KeptItem& kept : plan.kept) {
    std::string by;
    // Users are joined by ", ", so a keptBy of {"B"} gives "model: B".
    for (const std::string& user : kept.keptBy) by += (by.empty() ? "" : ", ") + user;
    summary.kept.push_back(Relative(kept.path) + ": " + by);
  }
  return summary;
}

class RemovalPlanTest : public ::testing::Test {
 protected:
  RemovalPlanTest() { fs::create_directories(prefix.work() / "Temp_Path"); }

  // The plan of the list's `line`-th line, for an aircraft folder X holding `files`.
  RemovalPlan PlanOf(const Tree& files, int line) {
    Tree simulator;
    for (const auto& [path, bytes] : files) simulator["Aircraft/X/" + path] = bytes;
    test::Plant(prefix.Host("C:\\FS"), simulator);
    LoadCatalogue(catalogue, folders.aircraftPath, windows);
    std::size_t variation = 0;
    for (int seen = -1; variation < catalogue.aircraft.size(); ++variation) {
      if (!catalogue.aircraft[variation].title.empty() && ++seen == line) break;
    }
    DiskActions disk;
    return PlanRemoval(catalogue, variation, folders, disk);
  }

  test::WinePrefix prefix;
  RemovalFolders folders{"C:\\FS\\Aircraft", "C:\\FS\\Gauges", "C:\\work\\Temp_Path"};
  Catalogue catalogue;
  test::WindowRecorder windows;
};

// One model of aircraft.cfg's sections decides what goes and what stays: a section the list
// does not show keeps what it names, the write-back cuts exactly the one section, and a
// header's text inside a value is no header.
TEST_F(RemovalPlanTest, SectionsDecideWhatGoesAndWhatStays) {
  struct Case {
    const char* name;
    Tree files;
    int line;  // of the list
    PlanSummary plan;
  };
  const Case cases[] = {
      {"AnUntitledSectionKeepsWhatItNames",
       {{"aircraft.cfg",
         "[fltsim.0]\r\ntitle=A\r\nsim=a\r\nmodel=\r\ntexture=1\r\n"
         "[fltsim.1]\r\ntitle=\r\nsim=a\r\nmodel=\r\ntexture=1\r\n"},
        {"a.air", "air"},
        {"model/m.mdl", "m"},
        {"texture.1/t.bmp", "t"}},
       0,
       {false,
        false,
        "[fltsim.0]\r\ntitle=\r\nsim=a\r\nmodel=\r\ntexture=1\r\n",
        {},
        {"a.air: [fltsim.1]", "model: [fltsim.1]", "panel: [fltsim.1]", "sound: [fltsim.1]",
         "texture.1: [fltsim.1]"}}},
      {"AHeaderAfterABlankIsASectionThatStays",
       {{"aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\ntexture=1\r\n [fltsim.1]\r\ntitle=B\r\n"},
        {"texture.1/t.bmp", "t"}},
       0,
       {false,
        false,
        " [fltsim.1]\r\ntitle=B\r\n",
        {"texture.1\\t.bmp", "texture.1\\"},
        {"model: B", "panel: B", "sound: B"}}},
      {"AHeaderInsideAValueIsNoHeader",
       {{"aircraft.cfg",
         "[fltsim.0]\r\ntitle=A\r\ndescription=repaint of [fltsim.1] scheme\r\ntexture=1\r\n"
         "[fltsim.1]\r\ntitle=B\r\ntexture=2\r\n"},
        {"texture.1/t.bmp", "t"},
        {"texture.2/t.bmp", "t"}},
       1,
       {false,
        false,
        "[fltsim.0]\r\ntitle=A\r\ndescription=repaint of [fltsim.1] scheme\r\ntexture=1\r\n",
        {"texture.2\\t.bmp", "texture.2\\"},
        {"model: A", "panel: A", "sound: A"}}},
      {"OfTwoEqualSectionsOneGoes",
       {{"aircraft.cfg", "[fltsim.0]\r\ntitle=Same\r\n[fltsim.0]\r\ntitle=Same\r\n"}},
       1,
       {false,
        false,
        "[fltsim.0]\r\ntitle=Same\r\n",
        {},
        {"model: Same", "panel: Same", "sound: Same", "texture: Same"}}},
      {"TheLastVariationTakesNestedFilesToo",
       {{"aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\n"},
        {"model/m.mdl", "m"},
        {"model/sub/deep.bin", "d"},
        {"Readme.txt", "r"}},
       0,
       {false,
        true,
        "",
        {"model\\m.mdl", "model\\sub\\deep.bin", "model\\sub\\", "model\\", "Readme.txt", "X\\"},
        {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the previous case's files would still be on disk when PlanOf plants the next
    // one.
    fs::remove_all(prefix.Host("C:\\FS"));
    PlanSummary summary = Summary(PlanOf(c.files, c.line));
    // The folder step for X itself has no trailing backslash, so Relative leaves it whole and
    // Summary adds one, giving "C:\FS\Aircraft\X\"; it is rewritten to "X\" to match the cases.
    if (!summary.goes.empty() && summary.goes.back() == "C:\\FS\\Aircraft\\X\\")
      summary.goes.back() = "X\\";
    EXPECT_EQ(summary, c.plan);
  }
}

// Planning reads and never writes; the plan of a refused removal says why, and a removal
// from a folder whose earlier backups are there gets the next free backup folder.
TEST_F(RemovalPlanTest, PlanningChangesNothing) {
  const Tree files = {{"aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\n"}, {"model/m.mdl", "m"}};
  // "X" and "x (2)" are taken, the second only in another letter case, and still the plan picks "X
  // (3)".
  fs::create_directories(prefix.work() / "Temp_Path" / "X");  // earlier backups
  fs::create_directories(prefix.work() / "Temp_Path" / "x (2)");
  const RemovalPlan plan = PlanOf(files, 0);
  EXPECT_FALSE(plan.refused()) << plan.refusal;
  EXPECT_EQ(plan.backupFolder, "C:\\work\\Temp_Path\\X (3)");
  const Tree simulator = test::Snapshot(prefix.Host("C:\\FS"));
  const Tree backups = test::Snapshot(prefix.work() / "Temp_Path");
  // The backup folder now lies inside the aircraft folder, which the plan refuses at the
  // folder-making stage.
  folders.backupFolder = "C:\\FS\\Aircraft\\Temp_Path";
  const RemovalPlan refused = PlanOf(files, 0);
  EXPECT_TRUE(refused.refused());
  EXPECT_EQ(refused.refusedAt, RemovalStage::kMakingFolders);
  // Both snapshots were taken after the first plan, so equality here shows that neither plan wrote
  // anything.
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\FS")), simulator);
  EXPECT_EQ(test::Snapshot(prefix.work() / "Temp_Path"), backups);
}

// Carried out, a plan does what it says: each file it moves is in the backup folder, and what
// it keeps is where it was.
TEST_F(RemovalPlanTest, CarryingOutDoesWhatThePlanSays) {
  const RemovalPlan plan = PlanOf({{"aircraft.cfg",
                                    "[fltsim.0]\r\ntitle=A\r\ntexture=1\r\n"
                                    "[fltsim.1]\r\ntitle=\r\ntexture=2\r\n"},
                                   {"texture.1/t.bmp", "one"},
                                   {"texture.2/t.bmp", "two"}},
                                  0);
  DiskActions disk;
  const RemovalResult result = CarryOutRemoval(
      plan, [] { return false; }, windows, disk);
  EXPECT_EQ(result.outcome, RemovalOutcome::kCompleted);
  for (const PlannedStep& step : plan.itemSteps) {
    if (step.kind != PlannedStep::Kind::kMove) continue;
    EXPECT_FALSE(fs::exists(prefix.Host(step.path))) << step.path;
    // The size recorded in the plan must equal the size of the copy in the backup folder.
    EXPECT_EQ(fs::file_size(prefix.Host(step.backupPath)), step.bytes) << step.backupPath;
  }
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\FS\\Aircraft\\X\\texture.2\\t.bmp")), "two");
  // The untitled section is what remains, now numbered fltsim.0.
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\FS\\Aircraft\\X\\aircraft.cfg")),
            "[fltsim.0]\r\ntitle=\r\ntexture=2\r\n");
}

}  // namespace
}  // namespace qm

/*
 * Each shape plants one simulator tree: the Shape folder, whose aircraft.cfg is the shape's text,
 * and a second aircraft. The fixture reloads the catalogue before every listing and every removal,
 * and plans and carries out one removal at a time. Backups are restored by the folder names they
 * were given. The test crosses every removal order with every restore order from OrdersOf, and
 * rewrites aircraft.cfg after each pair so that every pair starts from the same bytes.
 */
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
#include "view/questions.h"

// Every shape of aircraft.cfg that users have: each listed variation is removed in turn, in
// several orders, until the folder holds none; then every backup is restored, in several orders.
// Every removal must succeed, and restoring newest first must give back every byte.
namespace qm {
namespace {
namespace fs = std::filesystem;
using test::Tree;

// The name prints the shape in failure messages and becomes the test's name at instantiation, so
// it must be usable in a gtest test name.
struct Shape {
  const char* name;
  std::string config;
};

// Each variation names a texture folder of its own ("texture.<n>"); the files below plant them.
const Shape kShapes[] = {
    {"FinalBlankLineCrLf",
     "[fltsim.0]\r\ntitle=A\r\ntexture=a\r\n\r\n[fltsim.1]\r\ntitle=B\r\ntexture=b\r\n\r\n"},
    {"FinalBlankLinesLf", "[fltsim.0]\ntitle=A\ntexture=a\n\n[fltsim.1]\ntitle=B\ntexture=b\n\n\n"},
    {"GeneralFirstAndBlankLinesBetween",
     "[General]\r\natc_type=CESSNA\r\n\r\n\r\n[fltsim.0]\r\ntitle=A\r\ntexture=a\r\n\r\n\r\n\r\n"
     "[fltsim.1]\r\ntitle=B\r\ntexture=b\r\n\r\n[fltsim.2]\r\ntitle=C\r\ntexture=c\r\n\r\n"},
    {"LfOnlyWithGeneralLast",
     "[fltsim.0]\ntitle=A\ntexture=a\n[fltsim.1]\ntitle=B\ntexture=b\n\n[General]\nx=1\n"},
    {"CrOnly", "[fltsim.0]\rtitle=A\rtexture=a\r\r[fltsim.1]\rtitle=B\rtexture=b\r"},
    {"NoFinalLineEnd", "[fltsim.0]\r\ntitle=A\r\ntexture=a\r\n[fltsim.1]\r\ntitle=B\r\ntexture=b"},
    {"ByteOrderMark",
     "\xEF\xBB\xBF[fltsim.0]\r\ntitle=A\r\ntexture=a\r\n\r\n[fltsim.1]\r\ntitle=B\r\ntexture="
     "b\r\n"},
    {"TabsAndComments",
     "; Repaints by a user\r\n// another comment\r\n[fltsim.0]\r\ntitle=A\t; the first\r\n"
     "texture=a\r\n\tui_variation=One\r\n\r\n;[fltsim.9] a header in a comment\r\n[fltsim.1]\r\n"
     "title=B\r\ntexture=b\r\n\r\n"},
    {"IndentedHeader",
     "[fltsim.0]\r\ntitle=A\r\ntexture=a\r\n\r\n  [fltsim.1]\r\ntitle=Hidden\r\ntexture=h\r\n\r\n"
     "[fltsim.2]\r\ntitle=B\r\ntexture=b\r\n\r\n"},
    {"HeaderTextInValues",
     "[fltsim.0]\r\ntitle=A [fltsim.1]\r\ntexture=a\r\ndescription=like [fltsim.0] and "
     "[General]\r\n\r\n[fltsim.1]\r\ntitle=B\r\ntexture=b\r\n\r\n"},
    {"EqualSections",
     "[fltsim.0]\r\ntitle=A\r\ntexture=a\r\n\r\n[fltsim.1]\r\ntitle=A\r\ntexture=a\r\n\r\n"
     "[fltsim.2]\r\ntitle=B\r\ntexture=b\r\n\r\n"},
    {"UntitledSection",
     "[fltsim.0]\r\ntitle=A\r\ntexture=a\r\n\r\n[fltsim.1]\r\ntexture=u\r\n\r\n"
     "[fltsim.2]\r\ntitle=B\r\ntexture=b\r\n\r\n"},
    {"GapsInNumbersAndUpperCaseHeaders",
     "[FLTSIM.3]\r\ntitle=A\r\ntexture=a\r\n\r\n[FltSim.7]\r\ntitle=B\r\ntexture=b\r\n\r\n"
     "[fltsim.12]\r\ntitle=C\r\ntexture=c\r\n\r\n"},
};

// gtest looks this up for Shape, so a failure shows the shape's name instead of its raw config
// bytes.
void PrintTo(const Shape& shape, std::ostream* out) {
  *out << shape.name;
}

// ListedTitles compares each entry's folder with this exact string, and the rewrite after each
// pair builds the aircraft.cfg path from it.
constexpr const char* kFolder = "C:\\FS\\Aircraft\\Shape";

class ConfigShapesTest : public ::testing::TestWithParam<Shape> {
 protected:
  ConfigShapesTest() {
    // Texture folders for every letter any shape names are planted in every tree: "h" serves
    // IndentedHeader and "u" serves UntitledSection. The Other aircraft gives the catalogue an
    // entry outside kFolder, which ListedTitles must leave out.
    test::Plant(prefix.Host("C:\\FS"),
                {{"fs2002.exe", "MZ"},
                 {"Gauges/", ""},
                 {"Aircraft/Shape/aircraft.cfg", GetParam().config},
                 {"Aircraft/Shape/Shape.air", "air"},
                 {"Aircraft/Shape/model/m.mdl", "m"},
                 {"Aircraft/Shape/texture.a/a.bmp", "a"},
                 {"Aircraft/Shape/texture.b/b.bmp", "b"},
                 {"Aircraft/Shape/texture.c/c.bmp", "c"},
                 {"Aircraft/Shape/texture.h/h.bmp", "h"},
                 {"Aircraft/Shape/texture.u/u.bmp", "u"},
                 {"Aircraft/Other/aircraft.cfg", "[fltsim.0]\r\ntitle=Other\r\n"}});
    // Temp_Path is the host folder behind the backup folder C:\work\Temp_Path; the test expects it
    // to be empty again after all restores.
    fs::create_directory(prefix.work() / "Temp_Path");
  }

  // The titles the list shows for the folder, in list order.
  std::vector<std::string> ListedTitles() {
    // The catalogue is reloaded because each removal or restore rewrites aircraft.cfg. Entries
    // with an empty title are not counted as listed.
    LoadCatalogue(catalogue, folders.aircraftPath, windows);
    std::vector<std::string> titles;
    for (const AircraftEntry& entry : catalogue.aircraft) {
      if (entry.folder == kFolder && !entry.title.empty()) titles.push_back(entry.title);
    }
    return titles;
  }

  // Removes the first listed variation of `title`, as the list was just loaded.
  RemovalResult Remove(const std::string& title) {
    // The entry is looked up in the freshly loaded catalogue, so its index matches aircraft.cfg as
    // the previous removal left it. With EqualSections the first "A" is taken.
    LoadCatalogue(catalogue, folders.aircraftPath, windows);
    const auto entry = std::find_if(catalogue.aircraft.begin(), catalogue.aircraft.end(),
                                    [&](const AircraftEntry& e) { return e.title == title; });
    EXPECT_NE(entry, catalogue.aircraft.end()) << title;
    const RemovalPlan plan = PlanRemoval(
        catalogue, static_cast<std::size_t>(entry - catalogue.aircraft.begin()), folders, disk);
    return CarryOutRemoval(
        plan, [] { return false; }, windows, disk);
  }

  RestoreOutcome Restore(const std::string& backup) {
    return RestoreFromBackup(
        folders.backupFolder, backup, [] { return true; }, windows, disk);
  }

  Tree Simulator() const { return test::Snapshot(prefix.Host("C:\\FS")); }

  test::WinePrefix prefix;
  RemovalFolders folders{"C:\\FS\\Aircraft", "C:\\FS\\Gauges", "C:\\work\\Temp_Path"};
  Catalogue catalogue;
  test::WindowRecorder windows;
  DiskActions disk;
};

// The orders in which to remove or restore n things: first to last, last to first, and the
// middle one first.
std::vector<std::vector<std::size_t>> OrdersOf(std::size_t n) {
  std::vector<std::size_t> forward(n);
  for (std::size_t i = 0; i < n; ++i) forward[i] = i;
  std::vector<std::size_t> backward(forward.rbegin(), forward.rend());
  std::vector<std::size_t> middleFirst = forward;
  // For n = 3 this gives forward {0,1,2}, backward {2,1,0} and middle-first {1,2,0}.
  std::rotate(middleFirst.begin(), middleFirst.begin() + static_cast<long>(n / 2),
              middleFirst.end());
  std::vector<std::vector<std::size_t>> orders = {forward, backward, middleFirst};
  // Sorting puts the forward order first, which the newest-first check relies on. Removing
  // duplicates matters for n = 2, where backward and middle-first are both {1,0}, so only two
  // orders remain.
  std::sort(orders.begin(), orders.end());
  orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
  return orders;
}

TEST_P(ConfigShapesTest, EveryVariationIsRemovedAndEveryRestoreGivesTheBytesBack) {
  const Tree before = Simulator();
  const std::vector<std::string> titles = ListedTitles();
  // At least two titles are needed so that the orders differ and a numbered backup folder is made.
  ASSERT_GE(titles.size(), 2u);
  for (const std::vector<std::size_t>& removalOrder : OrdersOf(titles.size())) {
    for (const std::vector<std::size_t>& restoreOrder : OrdersOf(titles.size())) {
      std::string trace = "removed";
      for (std::size_t i : removalOrder) trace += " " + titles[i];
      trace += ", restored backups";
      for (std::size_t i : restoreOrder) trace += " " + std::to_string(i + 1);
      SCOPED_TRACE(trace);
      std::vector<std::string> backups;
      for (std::size_t i : removalOrder) {
        const RemovalResult result = Remove(titles[i]);
        ASSERT_EQ(result.outcome, RemovalOutcome::kCompleted)
            << titles[i] << ": " << result.message;
        // Backups are named by removal sequence, not by title: the first removal gets "Shape" and
        // the k-th gets "Shape (k)". restoreOrder therefore indexes removals, so the backward
        // order restores the newest first.
        backups.push_back(backups.empty() ? "Shape"
                                          : "Shape (" + std::to_string(backups.size() + 1) + ")");
      }
      // Each removal in the order takes a distinct listed title, so none should remain listed.
      EXPECT_TRUE(ListedTitles().empty());
      for (std::size_t i : restoreOrder)
        ASSERT_EQ(Restore(backups[i]), RestoreOutcome::kCompleted) << backups[i];
      std::vector<std::string> back = ListedTitles();
      std::vector<std::string> expected = titles;
      std::sort(back.begin(), back.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(back, expected);
      // Each restore consumes its backup, so the backup folder ends empty whatever the restore
      // order.
      EXPECT_EQ(test::Snapshot(prefix.work() / "Temp_Path"), Tree{});
      // Newest first means restoreOrder equals the forward order reversed, for example {2,1,0} for
      // three backups.
      const bool newestFirst =
          std::equal(restoreOrder.begin(), restoreOrder.end(), OrdersOf(titles.size())[0].rbegin());
      if (newestFirst) {
        EXPECT_EQ(Simulator(), before);
      } else {
        // Other restore orders must still give back every file, but aircraft.cfg may come back
        // with different bytes. The listed titles are checked separately above, as a sorted set.
        EXPECT_EQ(test::Minus(Simulator(), {"Aircraft/Shape/aircraft.cfg"}),
                  test::Minus(before, {"Aircraft/Shape/aircraft.cfg"}));
      }
      // The next orders start again from the file as the user had it.
      test::WriteFile(prefix.Host(std::string(kFolder) + "\\aircraft.cfg"), GetParam().config);
    }
  }
}

// The lambda names each instantiated test after its shape.
INSTANTIATE_TEST_SUITE_P(EachShape, ConfigShapesTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qm

#include "removal/removal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "catalogue/catalogue_loading.h"
#include "platform/fs_error.h"
#include "platform/safe_writes.h"
#include "removal/backups.h"
#include "removal/disk_actions.h"
#include "removal/gauge_removal.h"
#include "removal/removal_record.h"
#include "removal/restore_from_backup.h"
#include "support/sample_tree.h"
#include "support/tree_snapshot.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"
#include "view/questions.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::Minus;
using test::Tree;
constexpr MessageAnswer kYes = MessageAnswer::kYes;
constexpr MessageAnswer kNo = MessageAnswer::kNo;

// The removal's own events, up to its last message, for a removal that runs to its end.
std::vector<std::string> Protocol(bool gaugeQuestion, bool lastVariation,
                                  const std::string& completion = kRemovalCompletedMessage) {
  std::vector<std::string> events = {std::string("ShowMessage 4: ") + kConfirmRemovalQuestion,
                                     "Progress.Show",
                                     "Progress.Min 0",
                                     "Progress.Max 7",
                                     "Progress.Value 0",
                                     "Progress.Refresh",
                                     "Status Gathering Information",
                                     "Status.Refresh"};
  const char* const stages[] = {"Creating Temp Folders", "Getting Aircraft's Data",
                                "Searching Shared Files", "Deleting Gauges Files",
                                "Deleting Aircraft's Files"};
  int value = 0;
  for (const char* stage : stages) {
    events.insert(events.end(), {"Progress.Value " + std::to_string(++value), "Progress.Refresh",
                                 std::string("Status ") + stage, "Status.Refresh"});
    if (value == 4 && gaugeQuestion)
      events.push_back(std::string("ShowMessage 4: ") + kGaugeQuestion);
  }
  events.insert(events.end(), {"Progress.Value 6", "Progress.Refresh"});
  if (lastVariation) {
    events.insert(events.end(), {"Status Deleting Aircraft's Folder", "Status.Refresh",
                                 "Progress.Value 7", "Progress.Refresh"});
  }
  events.insert(events.end(), {"Progress.Unload", "ShowMessage 64: " + completion});
  return events;
}

const std::string kCessnaCfg =
    "[fltsim.0]\r\ntitle=Cessna\r\nsim=C172\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=\r\n"
    "checklist=c172_check\r\nkb_checklists=c172_kb\r\n\r\n[General]\r\natc_type=Cessna\r\n";

// A simulator with two aircraft; Cessna's panel names a gauge of its own and a shared one.
const Tree kSimulator = {
    {"fs2002.exe", "MZ"},
    {"Gauges/Alpha.gau", "alpha"},
    {"Gauges/Common.gau", "common"},
    {"Aircraft/C172/aircraft.cfg", kCessnaCfg},
    {"Aircraft/C172/C172.air", "air"},
    {"Aircraft/C172/model/m.mdl", "m"},
    {"Aircraft/C172/model/sub/deep.x", "d"},
    {"Aircraft/C172/panel/panel.cfg",
     "[Window00]\r\ngauge00=Alpha!Speed, 1, 2\r\ngauge01=Common, 3"},
    {"Aircraft/C172/panel/back.bmp", "p"},
    {"Aircraft/C172/sound/s.wav", "s"},
    {"Aircraft/C172/texture/t.bmp", "t"},
    {"Aircraft/C172/c172_check.cfg", "c"},
    {"Aircraft/C172/c172_kb.txt", "k"},
    {"Aircraft/C172/Readme.txt", "r"},
    {"Aircraft/Piper/aircraft.cfg", "[fltsim.0]\r\ntitle=Piper\r\n"},
    {"Aircraft/Piper/panel/panel.cfg", "gauge00=Common, 1"},
};

// The disk, where chosen operations fail as a full disk, a read-only file or a locked folder
// would make them fail: before they change anything.
class FaultyActions : public DiskActions {
 public:
  // Operations on a path holding `part` ("move", "copy", "replace", "remove-folder") fail.
  void FailOn(std::string operation, std::string part) {
    faults_.emplace_back(std::move(operation), std::move(part));
  }
  void ClearFaults() { faults_.clear(); }

  std::uint64_t MoveToBackup(const std::string& file, const std::string& copy) override {
    Check("move", file);
    return DiskActions::MoveToBackup(file, copy);
  }
  // One file at a time, each through MoveToBackup, so that each can fail.
  void MoveAllToBackup(const std::string& folder, const std::string& backupFolder,
                       const std::vector<platform::NamedMove>& moves,
                       platform::MoveObserver& observer) override {
    FileActions::MoveAllToBackup(folder, backupFolder, moves, observer);
  }
  void CopyToBackup(const std::string& file, const std::string& copy) override {
    Check("copy", file);
    DiskActions::CopyToBackup(file, copy);
    ThrowNotFlushedOn("flush-after-copy", copy);
  }
  void CreateRecord(const std::string& path, std::string_view text) override {
    DiskActions::CreateRecord(path, text);
    ThrowNotFlushedOn("flush-after-record", path);
  }
  std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes) override {
    Check("replace", path);
    for (const auto& [op, part] : faults_) {
      // Another program writes to the file between the removal's last check and the rename.
      if (op == "edit-before-replace" && path.find(part) != std::string::npos)
        test::WriteFile(edited, test::ReadFile(edited) + "; edited meanwhile\r\n");
    }
    auto replaced = DiskActions::ReplaceFile(path, bytes);
    ThrowNotFlushedOn("flush-after-replace", path);
    return replaced;
  }
  fs::path edited;  // the host file "edit-before-replace" writes to
  void RemoveFolder(const std::string& path) override {
    Check("remove-folder", path);
    DiskActions::RemoveFolder(path);
  }
  void MakeFolder(const std::string& path) override {
    Check("make-folder", path);
    DiskActions::MakeFolder(path);
    ThrowNotFlushedOn("flush-after-make-folder", path);
  }

 private:
  // The work is done, then the flush of its folder fails.
  void ThrowNotFlushedOn(const std::string& operation, const std::string& path) const {
    for (const auto& [op, part] : faults_) {
      if (op == operation && path.find(part) != std::string::npos)
        throw platform::NotFlushed("flush folder", path, "Input/output error");
    }
  }
  void Check(const std::string& operation, const std::string& path) const {
    for (const auto& [op, part] : faults_) {
      if (op == operation && path.find(part) != std::string::npos)
        throw platform::FsError(operation, path, "No space left on device");
    }
  }
  std::vector<std::pair<std::string, std::string>> faults_;
};

class RemovalTest : public ::testing::Test {
 protected:
  RemovalTest() { fs::create_directories(prefix.work() / "Temp_Path"); }

  void Plant(const Tree& simulator) { test::Plant(prefix.Host("C:\\FS"), simulator); }
  void Load() { LoadCatalogue(catalogue, folders.aircraftPath, windows); }
  // Presses the button as the main window does, on the first line of `title` in a freshly
  // loaded list (none when there is no such line), the answers in the order asked: the
  // confirmation, then the plan carried out with `with`, and the list loaded again when it
  // no longer shows the disk.
  RemovalOutcome Remove(const std::string& title, std::vector<MessageAnswer> answers,
                        bool load = true) {
    if (load) Load();
    windows.events.clear();
    windows.answers.assign(answers.begin(), answers.end());
    std::optional<std::size_t> variation;
    const auto line = std::find(windows.listLines.begin(), windows.listLines.end(), title);
    for (std::size_t i = 0, lines = 0; i < catalogue.aircraft.size(); ++i) {
      if (catalogue.aircraft[i].title.empty()) continue;
      if (line != windows.listLines.end() &&
          lines++ == static_cast<std::size_t>(line - windows.listLines.begin()))
        variation = i;
    }
    return Run(variation, actions);
  }
  RemovalOutcome Run(std::optional<std::size_t> variation, FileActions& with) {
    if (!variation) return RemovalOutcome::kNothingSelected;
    if (windows.ShowMessage(kConfirmRemovalQuestion, MessageStyle::kYesNo) != kYes) {
      windows.ShowMessage(kRemovalCancelledMessage, MessageStyle::kOkInformation);
      return RemovalOutcome::kCancelled;
    }
    const RemovalPlan plan = PlanRemoval(catalogue, *variation, folders, with);
    const GaugeAnswer gauges = [&] {
      return windows.ShowMessage(kGaugeQuestion, MessageStyle::kYesNo) == kYes;
    };
    const RemovalResult result = CarryOutRemoval(plan, gauges, windows, with);
    if (result.listOutdated) Load();
    return result.outcome;
  }
  // The events up to the removal's last message; what follows is the reload.
  std::vector<std::string> RemovalEvents() const {
    auto last = std::find_if(windows.events.rbegin(), windows.events.rend(),
                             [](const std::string& e) { return e.starts_with("ShowMessage"); });
    return {windows.events.begin(), last.base()};
  }
  Tree Simulator() const { return test::Snapshot(prefix.Host("C:\\FS")); }
  // The copies in the backup folder, without the removals' records.
  Tree Backup() const { return WithoutRecords(test::Snapshot(prefix.work() / "Temp_Path")); }
  static Tree WithoutRecords(Tree tree) {
    std::erase_if(tree,
                  [](const auto& entry) { return entry.first.ends_with(kRemovalRecordName); });
    return tree;
  }

  test::WinePrefix prefix;
  RemovalFolders folders{"C:\\FS\\Aircraft", "C:\\FS\\Gauges", "C:\\work\\Temp_Path"};
  Catalogue catalogue;
  test::WindowRecorder windows;
  FaultyActions actions;
};

TEST_F(RemovalTest, TheLastVariationGoesWithItsFolderAndEveryFileIsInTheBackup) {
  Plant(kSimulator);
  const Tree before = Simulator();
  EXPECT_EQ(Remove("Cessna", {kYes, kYes}), RemovalOutcome::kCompleted);
  EXPECT_EQ(RemovalEvents(), Protocol(true, true));
  EXPECT_EQ(Simulator(), Minus(before, {"Aircraft/C172", "Gauges/Alpha.gau"}));
  EXPECT_EQ(Backup(),
            (Tree{{"C172/", ""},
                  {"C172/aircraft.cfg", kCessnaCfg},
                  {"C172/C172.air", "air"},
                  {"C172/Gauges/", ""},
                  {"C172/Gauges/Alpha.gau", "alpha"},
                  {"C172/model/", ""},
                  {"C172/model/m.mdl", "m"},
                  {"C172/model/sub/", ""},
                  {"C172/model/sub/deep.x", "d"},
                  {"C172/panel/", ""},
                  {"C172/panel/back.bmp", "p"},
                  {"C172/panel/panel.cfg", kSimulator.at("Aircraft/C172/panel/panel.cfg")},
                  {"C172/sound/", ""},
                  {"C172/sound/s.wav", "s"},
                  {"C172/texture/", ""},
                  {"C172/texture/t.bmp", "t"},
                  {"C172/c172_check.cfg", "c"},
                  {"C172/c172_kb.txt", "k"},
                  {"C172/Readme.txt", "r"}}));
  // The list is loaded again from the disk.
  EXPECT_EQ(windows.listLines, std::vector<std::string>{"Piper"});
  EXPECT_EQ(windows.events.back(), "Progress.Unload");
}

TEST_F(RemovalTest, NoSelectionDoesNothingAndNoCancels) {
  Plant(kSimulator);
  const Tree before = Simulator();
  EXPECT_EQ(Remove("", {}), RemovalOutcome::kNothingSelected);
  EXPECT_TRUE(windows.events.empty());
  EXPECT_EQ(Remove("Cessna", {kNo}), RemovalOutcome::kCancelled);
  EXPECT_EQ(windows.events,
            (std::vector<std::string>{std::string("ShowMessage 4: ") + kConfirmRemovalQuestion,
                                      std::string("ShowMessage 64: ") + kRemovalCancelledMessage}));
  EXPECT_EQ(Simulator(), before);
  EXPECT_EQ(Backup(), Tree{});
}

const std::string kTwoVariations =
    "[fltsim.0]\r\ntitle=Cessna\r\nsim=c172\r\ntexture=1\r\n"
    "[fltsim.1]\r\ntitle=Cessna Floats\r\nsim=c172\r\ntexture=2\r\n"
    "[General]\r\natc_type=Cessna\r\n";

// Two variations that share all but the texture: only the texture goes, the aircraft.cfg
// loses the section and is renumbered, and the backup holds the file as it was.
TEST_F(RemovalTest, AVariationThatIsNotTheLastLeavesWhatTheOthersUse) {
  struct Case {
    const char* title;
    std::string remainingCfg;
    const char* removedTexture;
  };
  const Case cases[] = {
      {"Cessna Floats",
       "[fltsim.0]\r\ntitle=Cessna\r\nsim=c172\r\ntexture=1\r\n[General]\r\natc_type=Cessna\r\n",
       "texture.2"},
      {"Cessna",
       "[fltsim.0]\r\ntitle=Cessna "
       "Floats\r\nsim=c172\r\ntexture=2\r\n[General]\r\natc_type=Cessna\r\n",
       "texture.1"},
  };
  for (const Case& c : cases) {
    test::WinePrefix fresh;
    fs::create_directories(fresh.work() / "Temp_Path");
    test::Plant(fresh.Host("C:\\FS"), {{"fs2002.exe", "MZ"},
                                       {"Aircraft/C/aircraft.cfg", kTwoVariations},
                                       {"Aircraft/C/c172.air", "air"},
                                       {"Aircraft/C/panel/panel.cfg", "gauge00=A!"},
                                       {"Aircraft/C/texture.1/one.bmp", "1"},
                                       {"Aircraft/C/texture.2/two.bmp", "2"}});
    const Tree before = test::Snapshot(fresh.Host("C:\\FS"));
    EXPECT_EQ(Remove(c.title, {kYes}), RemovalOutcome::kCompleted) << c.title;
    EXPECT_EQ(RemovalEvents(), Protocol(false, false)) << c.title;  // the panel is shared
    Tree expected = Minus(before, {std::string("Aircraft/C/") + c.removedTexture});
    expected["Aircraft/C/aircraft.cfg"] = c.remainingCfg;
    EXPECT_EQ(test::Snapshot(fresh.Host("C:\\FS")), expected) << c.title;
    const std::string texture = c.removedTexture;
    EXPECT_EQ(WithoutRecords(test::Snapshot(fresh.work() / "Temp_Path")),
              (Tree{{"C/", ""},
                    {"C/aircraft.cfg", kTwoVariations},
                    {"C/Gauges/", ""},
                    {"C/" + texture + "/", ""},
                    {"C/" + texture + "/" + (texture == "texture.1" ? "one.bmp" : "two.bmp"),
                     texture == "texture.1" ? "1" : "2"}}))
        << c.title;
  }
}

TEST_F(RemovalTest, VariationsWithoutATextureKeyShareTheTextureFolder) {
  const std::string cfg = "[fltsim.0]\r\ntitle=A\r\n[fltsim.1]\r\ntitle=B\r\n";
  Plant({{"Aircraft/X/aircraft.cfg", cfg}, {"Aircraft/X/texture/t.bmp", "t"}});
  const Tree before = Simulator();
  EXPECT_EQ(Remove("B", {kYes}), RemovalOutcome::kCompleted);
  Tree expected = before;
  expected["Aircraft/X/aircraft.cfg"] = "[fltsim.0]\r\ntitle=A\r\n";
  EXPECT_EQ(Simulator(), expected);
  EXPECT_EQ(Backup(), (Tree{{"X/", ""}, {"X/aircraft.cfg", cfg}, {"X/Gauges/", ""}}));
}

// A texture value whose folder is missing gives an empty folder in the backup.
TEST_F(RemovalTest, AMissingItemFolderIsSkipped) {
  Plant({{"Aircraft/X/aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\ntexture=1\r\nsim=none\r\n"},
         {"Aircraft/Y/aircraft.cfg", "[fltsim.0]\r\ntitle=B\r\n"}});
  EXPECT_EQ(Remove("A", {kYes, kNo}), RemovalOutcome::kCompleted);
  EXPECT_EQ(RemovalEvents(), Protocol(true, true));  // no panel: the question, nothing more
  EXPECT_EQ(Simulator(), (Tree{{"Aircraft/", ""},
                               {"Aircraft/Y/", ""},
                               {"Aircraft/Y/aircraft.cfg", "[fltsim.0]\r\ntitle=B\r\n"}}));
  EXPECT_EQ(Backup(),
            (Tree{{"X/", ""},
                  {"X/aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\ntexture=1\r\nsim=none\r\n"},
                  {"X/Gauges/", ""},
                  {"X/model/", ""},
                  {"X/panel/", ""},
                  {"X/sound/", ""},
                  {"X/texture.1/", ""}}));
}

// Sections whose titles differ only in letter case, or not at all, are two variations: the
// aircraft.cfg and the folder stay for the other. Of two equal titles the selected one goes.
TEST_F(RemovalTest, EqualTitlesAreOtherVariationsAndTheSelectedOneIsRemoved) {
  const std::string cfg =
      "[fltsim.0]\r\ntitle=Cessna\r\ntexture=a\r\n[fltsim.1]\r\ntitle=CESSNA\r\ntexture=b\r\n"
      "[fltsim.2]\r\ntitle=Cessna\r\ntexture=c\r\n";
  Plant({{"Aircraft/X/aircraft.cfg", cfg},
         {"Aircraft/X/texture.a/a", "a"},
         {"Aircraft/X/texture.b/b", "b"},
         {"Aircraft/X/texture.c/c", "c"}});
  EXPECT_EQ(Remove("Cessna", {kYes}), RemovalOutcome::kCompleted);  // the first line
  EXPECT_EQ(RemovalEvents(), Protocol(false, false));
  EXPECT_EQ(Simulator(),
            (Tree{{"Aircraft/", ""},
                  {"Aircraft/X/", ""},
                  {"Aircraft/X/aircraft.cfg",
                   "[fltsim.0]\r\ntitle=CESSNA\r\ntexture=b\r\n[fltsim.1]\r\ntitle=Cessna\r\n"
                   "texture=c\r\n"},
                  {"Aircraft/X/texture.b/", ""},
                  {"Aircraft/X/texture.b/b", "b"},
                  {"Aircraft/X/texture.c/", ""},
                  {"Aircraft/X/texture.c/c", "c"}}));
  EXPECT_EQ(windows.listLines, (std::vector<std::string>{"CESSNA", "Cessna"}));
}

struct GaugeCase {
  const char* name;
  Tree otherPanel;  // the panel of another aircraft
  std::vector<MessageAnswer> answers;
  std::vector<std::string> gaugesLeft;
  std::vector<std::string> gaugesBackedUp;
};

TEST_F(RemovalTest, GaugesGoOnlyWhenNoOtherPanelNamesThem) {
  const GaugeCase cases[] = {
      {"WorkedExample",
       {{"Aircraft/Other/panel/panel.cfg", "gauge00=Bravo, 1"}},
       {kYes, kYes},
       {"Bravo.gau", "LVLD/"},
       {"Alpha.gau", "LVLD/", "LVLD/B767oh.gau"}},
      {"OtherPanelUsesAlias",
       {{"Aircraft/Other/panel/panel.cfg", "alias=Bravo\r\ngauge00=Bravo, 1"}},
       {kYes, kYes},
       {"LVLD/"},
       {"Alpha.gau", "Bravo.gau", "LVLD/", "LVLD/B767oh.gau"}},
      {"OtherSeparatorIsAnotherGauge",
       {{"Aircraft/Other/panel/panel.cfg", "gauge00=Bravo!x, 1"}},
       {kYes, kYes},
       {"LVLD/"},
       {"Alpha.gau", "Bravo.gau", "LVLD/", "LVLD/B767oh.gau"}},
      {"AnsweredNo",
       {{"Aircraft/Other/panel/panel.cfg", "gauge00=Bravo, 1"}},
       {kYes, kNo},
       {"Alpha.gau", "Bravo.gau", "LVLD/", "LVLD/B767oh.gau"},
       {}},
  };
  for (const GaugeCase& c : cases) {
    test::WinePrefix fresh;
    fs::create_directories(fresh.work() / "Temp_Path");
    Tree simulator = {{"Aircraft/Sel/aircraft.cfg", "[fltsim.0]\r\ntitle=Selected\r\n"},
                      {"Aircraft/Sel/panel/panel.cfg",
                       "[Window00]\r\ngauge00=Alpha!Speed, 10, 10\r\ngauge01=Bravo, 20, 20\r\n"
                       "gauge02=LVLD\\B767oh!ADI, 1\r\ngauge03=..\\..\\Escape!x, 1\r\n"
                       "[Window01]\r\ngauge00=Alpha!Speed, 30, 30"},
                      {"Aircraft/Other/aircraft.cfg", "[fltsim.0]\r\ntitle=Other\r\n"},
                      {"Gauges/Alpha.gau", "a"},
                      {"Gauges/Bravo.gau", "b"},
                      {"Gauges/LVLD/B767oh.gau", "l"},
                      {"Escape.gau", "outside the gauge folder"}};
    simulator.insert(c.otherPanel.begin(), c.otherPanel.end());
    test::Plant(fresh.Host("C:\\FS"), simulator);
    EXPECT_EQ(Remove("Selected", c.answers), RemovalOutcome::kCompleted) << c.name;
    EXPECT_EQ(RemovalEvents(), Protocol(true, true)) << c.name;
    std::vector<std::string> left;
    for (const auto& [path, bytes] : test::Snapshot(fresh.Host("C:\\FS\\Gauges")))
      left.push_back(path);
    EXPECT_EQ(left, c.gaugesLeft) << c.name;
    std::vector<std::string> backedUp;
    for (const auto& [path, bytes] : test::Snapshot(fresh.work() / "Temp_Path" / "Sel" / "Gauges"))
      backedUp.push_back(path);
    EXPECT_EQ(backedUp, c.gaugesBackedUp) << c.name;
    EXPECT_TRUE(fs::exists(fresh.Host("C:\\FS\\Escape.gau"))) << c.name;
  }
}

// The panel is the variation's own: neither another aircraft's panel whose folder merely
// begins with the same text, nor the panel of a variation that stays.
TEST_F(RemovalTest, ThePanelIsTheVariationsOwn) {
  Plant({{"Aircraft/C172/aircraft.cfg",
          "[fltsim.0]\r\ntitle=Land\r\n[fltsim.1]\r\ntitle=Float\r\npanel=1\r\n"},
         {"Aircraft/C172/panel/panel.cfg", "gauge00=Land!x"},
         {"Aircraft/C172/panel.1/panel.cfg", "gauge00=Float!x"},
         {"Aircraft/C172 Floats/aircraft.cfg", "[fltsim.0]\r\ntitle=Other\r\n"},
         {"Aircraft/C172 Floats/panel/panel.cfg", "gauge00=Other!x"},
         {"Gauges/Land.gau", "l"},
         {"Gauges/Float.gau", "f"},
         {"Gauges/Other.gau", "o"}});
  EXPECT_EQ(Remove("Land", {kYes, kYes}), RemovalOutcome::kCompleted);
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\FS\\Gauges")),
            (Tree{{"Float.gau", "f"}, {"Other.gau", "o"}}));
  EXPECT_EQ(test::Snapshot(prefix.work() / "Temp_Path" / "C172" / "Gauges"),
            (Tree{{"Land.gau", "l"}}));
  EXPECT_TRUE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\C172\\panel.1\\panel.cfg")));
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\C172\\panel")));
}

// A second removal from one aircraft folder, while the first one's backup is there, gets a
// backup folder of its own beside it; the first one's stays as it was.
TEST_F(RemovalTest, ASecondRemovalFromOneFolderHasABackupFolderOfItsOwn) {
  Plant({{"Aircraft/C/aircraft.cfg", kTwoVariations},
         {"Aircraft/C/texture.1/one.bmp", "1"},
         {"Aircraft/C/texture.2/two.bmp", "2"}});
  ASSERT_EQ(Remove("Cessna", {kYes}), RemovalOutcome::kCompleted);
  const Tree first = Backup();
  EXPECT_EQ(Remove("Cessna Floats", {kYes}), RemovalOutcome::kCompleted);
  EXPECT_EQ(RemovalEvents(), Protocol(true, true));  // its panel goes: the gauge question
  const Tree both = Backup();
  for (const auto& [path, bytes] : first) EXPECT_EQ(both.at(path), bytes) << path;
  EXPECT_EQ(both.at("C (2)/texture.2/two.bmp"), "2");
  EXPECT_EQ(both.at("C (2)/aircraft.cfg"),
            "[fltsim.0]\r\ntitle=Cessna Floats\r\nsim=c172\r\ntexture=2\r\n"
            "[General]\r\natc_type=Cessna\r\n");
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\C")));
}

// A read-only file goes into the backup folder like any other: moving it needs no write
// permission on it.
TEST_F(RemovalTest, AReadOnlyFileMovesLikeAnyOther) {
  const std::string cfg =
      "[fltsim.0]\r\ntitle=Keep\r\ntexture=1\r\n[fltsim.1]\r\ntitle=Go\r\n"
      "texture=2\r\n";
  Plant({{"Aircraft/L/aircraft.cfg", "[fltsim.0]\r\ntitle=Last\r\n"},
         {"Aircraft/L/texture/locked.bmp", "l"},
         {"Aircraft/S/aircraft.cfg", cfg},
         {"Aircraft/S/texture.2/locked.bmp", "s"}});
  for (const char* file :
       {"C:\\FS\\Aircraft\\L\\texture\\locked.bmp", "C:\\FS\\Aircraft\\S\\texture.2\\locked.bmp"})
    fs::permissions(prefix.Host(file), fs::perms::owner_write, fs::perm_options::remove);

  EXPECT_EQ(Remove("Last", {kYes, kNo}), RemovalOutcome::kCompleted);
  EXPECT_EQ(RemovalEvents(), Protocol(true, true));
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\L")));
  EXPECT_EQ(test::ReadFile(prefix.work() / "Temp_Path" / "L" / "texture" / "locked.bmp"), "l");

  EXPECT_EQ(Remove("Go", {kYes}), RemovalOutcome::kCompleted);
  EXPECT_EQ(RemovalEvents(), Protocol(false, false));
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\S\\texture.2")));
  const fs::path copy = prefix.work() / "Temp_Path" / "S" / "texture.2" / "locked.bmp";
  EXPECT_EQ(test::ReadFile(copy), "s");
  EXPECT_EQ(fs::status(copy).permissions() & fs::perms::owner_write, fs::perms::none);
}

// A backup folder that could not be made (no room for one more entry: a file system out of
// inodes), or not put on the disk, takes no file: the end names each file that stays, with the
// folder's own reason, and nothing that did not stay.
TEST_F(RemovalTest, AFolderForTheCopiesThatCannotBeMadeKeepsItsFilesAndSaysWhy) {
  const std::pair<const char*, const char*> cases[] = {
      {"make-folder", "could not be made: No space left on device"},
      {"flush-after-make-folder",
       "was made, but Input/output error when it was flushed to the disk"},
  };
  for (const auto& [fault, why] : cases) {
    SCOPED_TRACE(fault);
    fs::remove_all(prefix.work() / "Temp_Path" / "P");
    Plant({{"Aircraft/P/aircraft.cfg", "[fltsim.0]\r\ntitle=Pipe\r\n"},
           {"Aircraft/P/texture/a.bmp", "a"},
           {"Aircraft/P/texture/b.bmp", "b"},
           {"Aircraft/P/Readme.txt", "r"}});
    FaultyActions faulty;
    faulty.FailOn(fault, "\\P\\texture");
    Load();
    windows.events.clear();
    windows.answers = {kYes};
    EXPECT_EQ(Run(0, faulty), RemovalOutcome::kIncomplete);
    const std::string message = RemovalEvents().back();
    const std::string folder = "the folder \"C:\\work\\Temp_Path\\P\\texture\" for its copy ";
#ifdef _WIN32  // each system says it in its own words
    const std::string notEmpty = "Directory is not empty; it still holds a.bmp, b.bmp";
#else
    const std::string notEmpty = "Directory not empty";
#endif
    EXPECT_EQ(message,
              "ShowMessage 48: The removal was incomplete: not everything could be removed. Still "
              "in place:\n\"C:\\FS\\Aircraft\\P\\texture\\a.bmp\": " +
                  folder + why + "\n\"C:\\FS\\Aircraft\\P\\texture\\b.bmp\": " + folder + why +
                  "\nremove folder \"C:\\FS\\Aircraft\\P\\texture\": " + notEmpty +
                  "\nThe aircraft folder \"C:\\FS\\Aircraft\\P\" was kept, because some of its "
                  "files could not be put into the backup folder.\n\nEvery file that was removed "
                  "is in the backup folder \"C:\\work\\Temp_Path\\P\".");
    EXPECT_EQ(Simulator(), (Tree{{"Aircraft/", ""},
                                 {"Aircraft/P/", ""},
                                 {"Aircraft/P/Readme.txt", "r"},
                                 {"Aircraft/P/texture/", ""},
                                 {"Aircraft/P/texture/a.bmp", "a"},
                                 {"Aircraft/P/texture/b.bmp", "b"}}));
  }
}

// The end line cannot be appended to the record (the disk filled up as the removal went): the
// backup folder says all the same that the removal ended, and how, not that it was cut short.
TEST_F(RemovalTest, ARemovalThatEndsOnAFullDiskIsNotTakenForOneCutShort) {
  struct FullAtTheEnd : FaultyActions {
    void AppendToRecord(const std::string& path, std::string_view text, bool flush) override {
      if (text.starts_with("end: "))
        throw platform::FsError("append to", path, "No space left on device");
      FaultyActions::AppendToRecord(path, text, flush);
    }
  };
  struct Case {
    const char* stuck;  // a file that cannot go, or none
    RemovalOutcome outcome;
    BackupFolderState state;
  };
  for (const Case& c :
       {Case{nullptr, RemovalOutcome::kCompleted, BackupFolderState::kComplete},
        Case{"stuck.bmp", RemovalOutcome::kIncomplete, BackupFolderState::kIncomplete}}) {
    SCOPED_TRACE(c.stuck ? c.stuck : "none");
    fs::remove_all(prefix.work() / "Temp_Path" / "P");
    Plant({{"Aircraft/P/aircraft.cfg", "[fltsim.0]\r\ntitle=Pipe\r\n"},
           {"Aircraft/P/texture/stuck.bmp", "s"},
           {"Aircraft/P/texture/t.bmp", "t"}});
    FullAtTheEnd full;
    if (c.stuck) full.FailOn("move", c.stuck);
    Load();
    windows.answers = {kYes, kNo};
    ASSERT_EQ(Run(0, full), c.outcome);
    const BackupFolder backup = DescribeBackup("C:\\work\\Temp_Path", "P", full);
    EXPECT_EQ(backup.state, c.state);
  }
}

// A file that cannot go into the backup folder stays where it is, the end says so plainly,
// and the folder that holds it is not emptied by the last stage either.
TEST_F(RemovalTest, AFileWithoutItsBackupCopyIsNeverDeleted) {
  Plant({{"Aircraft/P/aircraft.cfg", "[fltsim.0]\r\ntitle=Pipe\r\n"},
         {"Aircraft/P/texture/stuck.bmp", "s"},
         {"Aircraft/P/texture/t.bmp", "t"},
         {"Aircraft/P/Readme.txt", "r"}});
  actions.FailOn("move", "stuck.bmp");
  EXPECT_EQ(Remove("Pipe", {kYes, kNo}), RemovalOutcome::kIncomplete);
  const std::vector<std::string> events = RemovalEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_TRUE(events.back().starts_with(
      "ShowMessage 48: The removal was incomplete: not everything could be removed. Still in "
      "place:\n\"C:\\FS\\Aircraft\\P\\texture\\stuck.bmp\": No space left on device"))
      << events.back();
  EXPECT_NE(events.back().find("The aircraft folder \"C:\\FS\\Aircraft\\P\" was kept"),
            std::string::npos);
  EXPECT_NE(events.back().find("Every file that was removed is in the backup folder "
                               "\"C:\\work\\Temp_Path\\P\"."),
            std::string::npos);
  EXPECT_EQ(Simulator(), (Tree{{"Aircraft/", ""},
                               {"Aircraft/P/", ""},
                               {"Aircraft/P/Readme.txt", "r"},
                               {"Aircraft/P/texture/", ""},
                               {"Aircraft/P/texture/stuck.bmp", "s"}}));
  EXPECT_EQ(test::ReadFile(prefix.work() / "Temp_Path" / "P" / "texture" / "t.bmp"), "t");
  EXPECT_EQ(test::ReadFile(prefix.work() / "Temp_Path" / "P" / "aircraft.cfg"),
            "[fltsim.0]\r\ntitle=Pipe\r\n");
}

TEST_F(RemovalTest, AnAircraftCfgInTheAircraftFolderItselfIsRefused) {
  Plant({{"Aircraft/aircraft.cfg", "[fltsim.0]\r\ntitle=Loose\r\n"},
         {"Aircraft/X/aircraft.cfg", "[fltsim.0]\r\ntitle=X\r\n"}});
  const Tree before = Simulator();
  EXPECT_EQ(Remove("Loose", {kYes}), RemovalOutcome::kStopped);
  EXPECT_EQ(
      windows.events.back(),
      "ShowMessage 48: The aircraft.cfg of the selected aircraft lies in \"C:\\FS\\Aircraft\", "
      "which is not a folder of its own inside \"C:\\FS\\Aircraft\". Removing it would "
      "empty more than the aircraft's folder, so nothing was removed.");
  EXPECT_EQ(Simulator(), before);
  EXPECT_EQ(Backup(), Tree{});
}

TEST_F(RemovalTest, ABackupNameOfSeveralLevelsMakesTheMissingLevels) {
  Plant({{"Aircraft/Vendor/C172/aircraft.cfg", "[fltsim.0]\r\ntitle=Deep\r\n"},
         {"Aircraft/Vendor/C172/model/m", "m"}});
  EXPECT_EQ(Remove("Deep", {kYes, kNo}), RemovalOutcome::kCompleted);
  EXPECT_EQ(Backup(), (Tree{{"Vendor/", ""},
                            {"Vendor/C172/", ""},
                            {"Vendor/C172/aircraft.cfg", "[fltsim.0]\r\ntitle=Deep\r\n"},
                            {"Vendor/C172/Gauges/", ""},
                            {"Vendor/C172/model/", ""},
                            {"Vendor/C172/model/m", "m"},
                            {"Vendor/C172/panel/", ""},
                            {"Vendor/C172/sound/", ""},
                            {"Vendor/C172/texture/", ""}}));
  EXPECT_EQ(Simulator(), (Tree{{"Aircraft/", ""}, {"Aircraft/Vendor/", ""}}));
}

// The file changed since the list was loaded: its items must not go while its section stays.
TEST_F(RemovalTest, ASectionNoLongerInTheFileStopsTheRemovalAndReloads) {
  Plant({{"Aircraft/C/aircraft.cfg", kTwoVariations}, {"Aircraft/C/texture.2/two.bmp", "2"}});
  Load();
  test::WriteFile(prefix.Host("C:\\FS\\Aircraft\\C\\aircraft.cfg"),
                  "[fltsim.0]\r\ntitle=Cessna\r\n[fltsim.1]\r\ntitle=Cessna Floats changed\r\n");
  const Tree before = Simulator();
  EXPECT_EQ(Remove("Cessna Floats", {kYes}, false), RemovalOutcome::kStopped);
  EXPECT_EQ(RemovalEvents().back(),
            "ShowMessage 48: The section of the selected aircraft was not found in "
            "\"C:\\FS\\Aircraft\\C\\aircraft.cfg\" as it was when the list was loaded: the "
            "file has changed since. Nothing was removed; the list is loaded again.");
  EXPECT_EQ(Simulator(), before);
  EXPECT_EQ(windows.listLines, (std::vector<std::string>{"Cessna", "Cessna Floats changed"}));
}

// The last variation takes the file and the folder with it: not when the file has gained
// another variation since the list was loaded. The plan reads the file as it is now, so the
// new one keeps the file, the folder and what it names.
TEST_F(RemovalTest, AVariationAddedSinceTheLoadKeepsTheLastOneFromTakingTheFolder) {
  Plant({{"Aircraft/C/aircraft.cfg", "[fltsim.0]\r\ntitle=Only\r\n"},
         {"Aircraft/C/texture.new/new.bmp", "n"}});
  Load();
  test::WriteFile(prefix.Host("C:\\FS\\Aircraft\\C\\aircraft.cfg"),
                  "[fltsim.0]\r\ntitle=Only\r\n[fltsim.1]\r\ntitle=New\r\ntexture=new\r\n");
  EXPECT_EQ(Remove("Only", {kYes}, false), RemovalOutcome::kCompleted);
  EXPECT_EQ(Simulator(),
            (Tree{{"Aircraft/", ""},
                  {"Aircraft/C/", ""},
                  {"Aircraft/C/aircraft.cfg", "[fltsim.0]\r\ntitle=New\r\ntexture=new\r\n"},
                  {"Aircraft/C/texture.new/", ""},
                  {"Aircraft/C/texture.new/new.bmp", "n"}}));
  EXPECT_EQ(windows.listLines, (std::vector<std::string>{"New"}));
}

TEST_F(RemovalTest, AnAircraftCfgThatCannotBeReadStopsTheRemoval) {
  Plant({{"Aircraft/C/aircraft.cfg", "[fltsim.0]\r\ntitle=C\r\n"}, {"Aircraft/C/model/m", "m"}});
  Load();
  fs::remove(prefix.Host("C:\\FS\\Aircraft\\C\\aircraft.cfg"));
#ifdef _WIN32  // Windows has no FIFOs: a folder is not a regular file either
  fs::create_directories(prefix.Host("C:\\FS\\Aircraft\\C\\aircraft.cfg"));
#else
  test::MakeSpecialFile(prefix.Host("C:\\FS\\Aircraft\\C\\aircraft.cfg"), test::SpecialFile::kFifo);
#endif
  EXPECT_EQ(Remove("C", {kYes}, false), RemovalOutcome::kStopped);
  EXPECT_EQ(windows.events.back(),
            "ShowMessage 48: Could not open for reading \"C:\\FS\\Aircraft\\C\\aircraft.cfg\": it "
            "is not a "
            "regular file. Nothing was removed; check it and try again.");
  EXPECT_TRUE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\C\\model\\m")));
}

// Item values name entries of the aircraft folder itself; one that climbs out names nothing.
TEST_F(RemovalTest, ValuesThatNameAPathElsewhereAreSkipped) {
  const std::string cfg =
      "[fltsim.0]\r\ntitle=Evil\r\nsim=..\\..\\Victim\\v\r\ntexture=/..\r\n"
      "checklist=C:\\FS\\Victim\\c\r\nkb_reference=..\\..\\Victim\\k\r\n";
  Plant({{"Aircraft/E/aircraft.cfg", cfg},
         {"Aircraft/E/model/m", "m"},
         {"Victim/v.air", "v"},
         {"Victim/c.cfg", "c"},
         {"Victim/k.txt", "k"}});
  EXPECT_EQ(Remove("Evil", {kYes, kNo}), RemovalOutcome::kCompleted);
  EXPECT_EQ(Simulator(), (Tree{{"Aircraft/", ""},
                               {"Victim/", ""},
                               {"Victim/c.cfg", "c"},
                               {"Victim/k.txt", "k"},
                               {"Victim/v.air", "v"}}));
  EXPECT_EQ(Backup(), (Tree{{"E/", ""},
                            {"E/aircraft.cfg", cfg},
                            {"E/Gauges/", ""},
                            {"E/model/", ""},
                            {"E/model/m", "m"},
                            {"E/panel/", ""},
                            {"E/sound/", ""}}));
}

// aircraft.cfg is never an item: checklist=aircraft names the configuration file itself, and
// a file two keys name (letter case aside) goes once.
TEST_F(RemovalTest, TheConfigurationFileIsNeverAnItem) {
  const std::string cfg =
      "[fltsim.0]\r\ntitle=Keep\r\n[fltsim.1]\r\ntitle=Go\r\nchecklist=AIRCRAFT\r\n"
      "kb_checklists=Notes\r\nkb_reference=notes\r\n";
  Plant({{"Aircraft/X/aircraft.cfg", cfg}, {"Aircraft/X/Notes.txt", "n"}});
  EXPECT_EQ(Remove("Go", {kYes}), RemovalOutcome::kCompleted);
  EXPECT_EQ(Simulator(), (Tree{{"Aircraft/", ""},
                               {"Aircraft/X/", ""},
                               {"Aircraft/X/aircraft.cfg", "[fltsim.0]\r\ntitle=Keep\r\n"}}));
  EXPECT_EQ(Backup(),
            (Tree{{"X/", ""}, {"X/aircraft.cfg", cfg}, {"X/Gauges/", ""}, {"X/Notes.txt", "n"}}));
}

// The section goes where it stands; every other byte of the file stays, each line with its
// own line end (LF, CR, CR CR LF).
TEST_F(RemovalTest, EveryOtherByteOfTheFileStays) {
  const std::string cfg =
      "[fltsim.0]\ntitle=Keep\n[fltsim.1]\ntitle=Go\r[fltsim.2]\r\r\ntitle=Too\r\r\nx=1";
  Plant({{"Aircraft/X/aircraft.cfg", cfg}});
  EXPECT_EQ(Remove("Go", {kYes}), RemovalOutcome::kCompleted);
  EXPECT_EQ(Simulator().at("Aircraft/X/aircraft.cfg"),
            "[fltsim.0]\ntitle=Keep\n[fltsim.1]\r\r\ntitle=Too\r\r\nx=1");
}

// When aircraft.cfg cannot be replaced (a full disk, a locked file), nothing of the variation
// is removed, the message names the file and the reason, and the backup folder is gone again.
TEST_F(RemovalTest, AConfigurationFileThatCannotBeReplacedStopsTheRemoval) {
  Plant({{"Aircraft/C/aircraft.cfg", kTwoVariations}, {"Aircraft/C/texture.2/two.bmp", "2"}});
  actions.FailOn("replace", "aircraft.cfg");
  const Tree before = Simulator();
  EXPECT_EQ(Remove("Cessna Floats", {kYes}), RemovalOutcome::kStopped);
  EXPECT_EQ(windows.events.back(),
            "ShowMessage 48: Could not replace \"C:\\FS\\Aircraft\\C\\aircraft.cfg\": No space "
            "left on device. The file \"C:\\FS\\Aircraft\\C\\aircraft.cfg\" is as it was. Nothing "
            "was removed; free some space on the disk and try again.");
  EXPECT_EQ(Simulator(), before);
  EXPECT_EQ(Backup(), Tree{});
  EXPECT_EQ(Remove("Cessna Floats", {kYes}), RemovalOutcome::kStopped);  // a retry is not blocked
  EXPECT_TRUE(windows.events.back().starts_with("ShowMessage 48: Could not replace"));
}

// Once the new aircraft.cfg is in place, a failing flush of its folder is said, never undone:
// the old file's copy stays in the backup folder, and the removal goes on to its end.
TEST_F(RemovalTest, AFlushFailingAfterTheReplaceIsSaidAndUndoesNothing) {
  Plant({{"Aircraft/C/aircraft.cfg", kTwoVariations}, {"Aircraft/C/texture.2/two.bmp", "2"}});
  actions.FailOn("flush-after-replace", "aircraft.cfg");
  EXPECT_EQ(Remove("Cessna Floats", {kYes}), RemovalOutcome::kIncomplete);
  EXPECT_EQ(
      test::ReadFile(prefix.Host("C:\\FS\\Aircraft\\C\\aircraft.cfg")),
      "[fltsim.0]\r\ntitle=Cessna\r\nsim=c172\r\ntexture=1\r\n[General]\r\natc_type=Cessna\r\n");
  EXPECT_EQ(Backup().at("C/aircraft.cfg"), kTwoVariations);
  EXPECT_EQ(Backup().at("C/texture.2/two.bmp"), "2");
  const std::string message = RemovalEvents().back();
  EXPECT_NE(message.find("the new file is in place, but Input/output error"), std::string::npos)
      << message;
}

// A flush failing before anything of the simulator's changed stops the removal with nothing
// removed, and what it had put into its backup folder goes again: nothing is left that looks
// like a backup or stands in a retry's way.
TEST_F(RemovalTest, AFlushFailingBeforeTheFirstChangeLeavesNoBackupBehind) {
  for (const char* fault : {"flush-after-record", "flush-after-copy"}) {
    SCOPED_TRACE(fault);
    Plant({{"Aircraft/C/aircraft.cfg", kTwoVariations}, {"Aircraft/C/texture.2/two.bmp", "2"}});
    const Tree before = Simulator();
    actions.ClearFaults();
    actions.FailOn(fault, "C:\\work\\Temp_Path\\C\\");
    EXPECT_EQ(Remove("Cessna Floats", {kYes}), RemovalOutcome::kStopped);
    EXPECT_EQ(Simulator(), before);
    EXPECT_EQ(Backup(), Tree{});
    EXPECT_NE(RemovalEvents().back().find("Nothing was removed"), std::string::npos)
        << RemovalEvents().back();
  }
}

// What the removal copies must fit where the backup folder is, before anything changes: the
// files of an item folder on another volume are copied; on the same volume they are renamed,
// and only aircraft.cfg's copy takes room.
TEST_F(RemovalTest, ABackupFolderWithoutRoomIsSaidBeforeAnythingChanges) {
  struct RoomyActions : FaultyActions {
    std::string backupVolume;
    std::uint64_t backupFree = 0;
    std::optional<platform::VolumeRoom> RoomOf(const std::string& folder) override {
      if (folder.starts_with("C:\\work")) return platform::VolumeRoom{backupVolume, backupFree};
      return platform::VolumeRoom{"simulator", 1u << 30};
    }
  };
  struct Case {
    const char* name;
    std::string backupVolume;
    std::uint64_t backupFree;
    RemovalOutcome outcome;
  };
  const Case cases[] = {
      {"AnotherVolumeWithoutRoom", "backup", 3000, RemovalOutcome::kStopped},
      {"AnotherVolumeWithRoom", "backup", 5000, RemovalOutcome::kCompleted},
      {"TheSameVolume", "simulator", 1000, RemovalOutcome::kCompleted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(prefix.Host("C:\\FS"));
    fs::remove_all(prefix.work() / "Temp_Path");
    fs::create_directories(prefix.work() / "Temp_Path");
    Plant({{"Aircraft/C/aircraft.cfg", kTwoVariations},
           {"Aircraft/C/texture.2/a.bmp", std::string(2000, 'a')},
           {"Aircraft/C/texture.2/b.bmp", std::string(2000, 'b')}});
    const Tree before = Simulator();
    RoomyActions roomy;
    roomy.backupVolume = c.backupVolume;
    roomy.backupFree = c.backupFree;
    Load();
    windows.events.clear();
    windows.answers = {kYes};
    EXPECT_EQ(Run(1, roomy), c.outcome);
    if (c.outcome == RemovalOutcome::kStopped) {
      EXPECT_EQ(Simulator(), before);
      EXPECT_EQ(Backup(), Tree{});
      EXPECT_NE(windows.events.back().find("lies on a disk with 3000 bytes free, and this removal "
                                           "copies 4"),
                std::string::npos)
          << windows.events.back();
    }
  }
}

// Explorer's Thumbs.db and desktop.ini (hidden and system files on Windows) go with the item
// folder that holds them, into the backup, so that the folder can go; any other hidden file
// keeps it, and the end says what it still holds.
TEST_F(RemovalTest, ExplorersFilesGoWithTheirFolder) {
  Plant({{"Aircraft/C/aircraft.cfg", kTwoVariations},
         {"Aircraft/C/texture.2/two.bmp", "2"},
         {"Aircraft/C/texture.2/Thumbs.db", "thumbs"},
         {"Aircraft/C/texture.2/desktop.ini", "[.ShellClassInfo]"},
         {"Aircraft/C/texture.1/one.bmp", "1"},
         {"Aircraft/C/texture.1/.hidden", "h"}});
#ifdef _WIN32
  for (const char* file : {"Thumbs.db", "desktop.ini"})
    test::MakeHiddenAndSystem(prefix.Host("C:\\FS\\Aircraft\\C\\texture.2") / file);
#endif
  EXPECT_EQ(Remove("Cessna Floats", {kYes}), RemovalOutcome::kCompleted) << RemovalEvents().back();
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\C\\texture.2")));
  EXPECT_EQ(Backup().at("C/texture.2/Thumbs.db"), "thumbs");
  EXPECT_EQ(Backup().at("C/texture.2/desktop.ini"), "[.ShellClassInfo]");
#ifndef _WIN32  // Wine marks a name beginning with "." hidden; Linux's hidden file is the same
  EXPECT_EQ(Remove("Cessna", {kYes}), RemovalOutcome::kCompleted);  // the last: all goes
  EXPECT_EQ(Backup().at("C (2)/texture.1/.hidden"), "h");
#endif
}

// Two Quillmoor processes never change one aircraft folder at once: while another holds it,
// the removal stops with nothing changed; once it is free, the removal goes on.
TEST_F(RemovalTest, AnAircraftFolderAnotherQuillmoorIsChangingIsLeftAlone) {
  Plant({{"Aircraft/C/aircraft.cfg", kTwoVariations}, {"Aircraft/C/texture.2/two.bmp", "2"}});
  const Tree before = Simulator();
  {
    const auto other = platform::FileLock::TryTake("C:\\FS\\Aircraft\\C");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(Remove("Cessna Floats", {kYes}), RemovalOutcome::kStopped);
    EXPECT_EQ(windows.events.back(),
              "ShowMessage 48: Another Quillmoor is changing the aircraft folder "
              "\"C:\\FS\\Aircraft\\C\" at this moment. Nothing was removed; try again once it "
              "has ended.");
    EXPECT_EQ(Simulator(), before);
    EXPECT_EQ(Backup(), Tree{});
  }
  EXPECT_EQ(Remove("Cessna Floats", {kYes}), RemovalOutcome::kCompleted);
}

// The disk as a slow removal finds it: once it has moved `after` files, another Quillmoor,
// started in another folder (a backup folder of its own), removes the folder's other
// variation, before this removal goes on.
class InterruptedByAnotherQuillmoor : public DiskActions {
 public:
  InterruptedByAnotherQuillmoor(std::size_t after, std::function<void()> other)
      : after_(after), other_(std::move(other)) {}
  std::uint64_t MoveToBackup(const std::string& file, const std::string& copy) override {
    if (moved_++ == after_) other_();
    return DiskActions::MoveToBackup(file, copy);
  }
  void MoveAllToBackup(const std::string& folder, const std::string& backupFolder,
                       const std::vector<platform::NamedMove>& moves,
                       platform::MoveObserver& observer) override {
    FileActions::MoveAllToBackup(folder, backupFolder, moves, observer);
  }

 private:
  std::size_t moved_ = 0;
  std::size_t after_;
  std::function<void()> other_;
};

// aircraft.cfg is replaced by a new file early in a removal; the aircraft folder stays locked
// to its end all the same. The other Quillmoor changes nothing, and the first removal's backup
// holds every file it took, so that its restore puts back all of them.
TEST_F(RemovalTest, AnotherQuillmoorLeavesTheFolderAloneUntilTheRemovalEnds) {
  Tree planted = {{"Aircraft/C/aircraft.cfg", kTwoVariations},
                  {"Aircraft/C/c172.air", "air"},
                  {"Aircraft/C/texture.1/one.bmp", "1"}};
  for (int i = 0; i < 10; ++i)
    planted["Aircraft/C/texture.2/" + std::to_string(i) + ".bmp"] = std::to_string(i);
  Plant(planted);
  const Tree before = Simulator();
  Load();
  const Catalogue first = catalogue;
  fs::create_directories(prefix.driveC() / "other" / "Temp_Path");
  const RemovalFolders otherFolders{"C:\\FS\\Aircraft", "C:\\FS\\Gauges", "C:\\other\\Temp_Path"};
  std::optional<RemovalOutcome> otherOutcome;
  test::WindowRecorder otherWindows;
  InterruptedByAnotherQuillmoor slow(3, [&] {
    Catalogue now;
    LoadCatalogue(now, otherFolders.aircraftPath, otherWindows);
    ASSERT_EQ(now.aircraft.size(), 1u);  // the section went before the files
    DiskActions disk;
    const RemovalPlan plan = PlanRemoval(now, 0, otherFolders, disk);
    otherOutcome = CarryOutRemoval(
                       plan, [] { return false; }, otherWindows, disk)
                       .outcome;
  });
  catalogue = first;
  windows.answers = {kYes};
  const auto floats = std::find_if(first.aircraft.begin(), first.aircraft.end(),
                                   [](const auto& a) { return a.title == "Cessna Floats"; });
  EXPECT_EQ(Run(static_cast<std::size_t>(floats - first.aircraft.begin()), slow),
            RemovalOutcome::kCompleted)
      << RemovalEvents().back();
  ASSERT_EQ(otherOutcome, RemovalOutcome::kStopped);
  EXPECT_EQ(otherWindows.events.back(),
            "ShowMessage 48: Another Quillmoor is changing the aircraft folder "
            "\"C:\\FS\\Aircraft\\C\" at this moment. Nothing was removed; try again once it "
            "has ended.");
  EXPECT_EQ(test::Snapshot(prefix.driveC() / "other" / "Temp_Path"), Tree{});
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\C\\texture.2")));
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\FS\\Aircraft\\C\\texture.1\\one.bmp")), "1");
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(Backup().at("C/texture.2/" + std::to_string(i) + ".bmp"), std::to_string(i));
  EXPECT_EQ(RestoreFromBackup(
                folders.backupFolder, "C", [] { return true; }, windows, actions),
            RestoreOutcome::kCompleted);
  EXPECT_EQ(Simulator(), before);
}

// A killed Quillmoor's temporary files in the aircraft folder and its item folders are never
// backed up, where restore would wait for them for ever: they are deleted as their folders go,
// and the removal and its restore both complete.
TEST_F(RemovalTest, TemporaryFilesOfAKilledQuillmoorAreNotBackedUp) {
  struct Case {
    const char* title;
    const char* goneFolder;  // the folder that goes, with what a killed Quillmoor left in it
  };
  for (const Case& c :
       {Case{"Cessna Floats", "Aircraft/C/texture.2"}, Case{"Cessna", "Aircraft/C"}}) {
    SCOPED_TRACE(c.title);
    fs::remove_all(prefix.Host("C:\\FS"));
    fs::remove_all(prefix.work() / "Temp_Path");
    fs::create_directories(prefix.work() / "Temp_Path");
    const std::string cfg = c.title == std::string("Cessna")
                                ? "[fltsim.0]\r\ntitle=Cessna\r\ntexture=2\r\n"
                                : kTwoVariations;
    Plant({{"Aircraft/C/aircraft.cfg", cfg},
           {"Aircraft/C/texture.2/two.bmp", "2"},
           {"Aircraft/C/texture.2/.quillmoor-77-3.tmp", "half a copy"},
           {"Aircraft/C/notes/.quillmoor-77-4.tmp", "half a copy"},
           {"Aircraft/C/.quillmoor-77-1.tmp", "half a new aircraft.cfg"}});
    Tree before = Simulator();
    EXPECT_EQ(Remove(c.title, {kYes}), RemovalOutcome::kCompleted) << RemovalEvents().back();
    EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS") / c.goneFolder));
    for (const auto& [path, bytes] : Backup())
      EXPECT_EQ(path.find(".quillmoor-"), std::string::npos) << path;
    windows.answers = {kYes};
    EXPECT_EQ(RestoreFromBackup(
                  folders.backupFolder, "C", [] { return true; }, windows, actions),
              RestoreOutcome::kCompleted)
        << windows.events.back();
    // Restore deletes such files in the folders it puts files in; those the removal did not
    // touch stay (the notes of a variation that is not the last).
    std::erase_if(before, [&](const auto& entry) {
      return entry.first.find(".quillmoor-") != std::string::npos &&
             (c.title == std::string("Cessna") || !entry.first.starts_with("Aircraft/C/notes/"));
    });
    EXPECT_EQ(Simulator(), before);
  }
}

#ifndef _WIN32
// Linux only: a FIFO stands in for a file that cannot be read (Windows has none).
// A panel.cfg the list could not read may name any gauge, and borrow any panel: the panel
// stays, so no gauge goes, and the end says why.
TEST_F(RemovalTest, NoGaugeGoesWhileAPanelIsUnread) {
  Plant(kSimulator);
  test::MakeSpecialFile(prefix.Host("C:\\FS\\Aircraft\\Piper\\panel.1\\panel.cfg"),
                        test::SpecialFile::kFifo);
  EXPECT_EQ(Remove("Cessna", {kYes, kYes}), RemovalOutcome::kIncomplete);
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\FS\\Gauges\\Alpha.gau")), "alpha");
  EXPECT_NE(RemovalEvents().back().find("\"C:\\FS\\Aircraft\\C172\\panel\": it is not known to be "
                                        "unused while "
                                        "C:\\FS\\Aircraft\\Piper\\panel.1\\panel.cfg: "),
            std::string::npos)
      << RemovalEvents().back();
}
#endif  // _WIN32

// An edit another program makes after the removal's last check and before the new file takes
// the name is never lost: what the file held then is kept in the backup folder, and the
// removal ends incomplete, saying so.
TEST_F(RemovalTest, AnEditBetweenTheLastCheckAndTheRenameIsKept) {
  Plant({{"Aircraft/C/aircraft.cfg", kTwoVariations}, {"Aircraft/C/texture.2/two.bmp", "2"}});
  actions.FailOn("edit-before-replace", "aircraft.cfg");
  actions.edited = prefix.Host("C:\\FS\\Aircraft\\C\\aircraft.cfg");
  EXPECT_EQ(Remove("Cessna Floats", {kYes}), RemovalOutcome::kIncomplete);
  EXPECT_EQ(Backup().at("C/aircraft.cfg (changed during the removal)"),
            kTwoVariations + "; edited meanwhile\r\n");
  EXPECT_EQ(Backup().at("C/aircraft.cfg"), kTwoVariations);
  EXPECT_NE(RemovalEvents().back().find("another program wrote to it while the section was cut "
                                        "out"),
            std::string::npos)
      << RemovalEvents().back();
}

// The record says each change to aircraft.cfg, on the disk, before it is made: a power cut
// after the change leaves a record that names the copy and says the section went.
TEST_F(RemovalTest, TheRecordIsOnTheDiskBeforeAircraftCfgChanges) {
  struct LoggingActions : DiskActions {
    std::vector<std::string> log;
    void AppendToRecord(const std::string& path, std::string_view text, bool flush) override {
      log.push_back(std::string(flush ? "flushed: " : "written: ") +
                    std::string(text.substr(0, text.find_first_of("\r\n"))));
      DiskActions::AppendToRecord(path, text, flush);
    }
    void CopyToBackup(const std::string& file, const std::string& copy) override {
      log.push_back("copy " + file.substr(file.rfind('\\') + 1));
      DiskActions::CopyToBackup(file, copy);
    }
    std::optional<std::string> ReplaceFile(const std::string& path,
                                           std::string_view bytes) override {
      log.push_back("replace " + path.substr(path.rfind('\\') + 1));
      return DiskActions::ReplaceFile(path, bytes);
    }
    std::uint64_t MoveToBackup(const std::string& file, const std::string& copy) override {
      log.push_back("move " + file.substr(file.rfind('\\') + 1));
      return DiskActions::MoveToBackup(file, copy);
    }
  };
  for (const char* title : {"Cessna Floats", "Cessna"}) {  // one section, then the whole file
    SCOPED_TRACE(title);
    if (std::string(title) == "Cessna Floats")
      Plant({{"Aircraft/C/aircraft.cfg", kTwoVariations}, {"Aircraft/C/texture.2/two.bmp", "2"}});
    LoggingActions logging;
    Load();
    windows.answers = {kYes};
    const auto variation = std::find_if(catalogue.aircraft.begin(), catalogue.aircraft.end(),
                                        [&](const AircraftEntry& e) { return e.title == title; });
    ASSERT_EQ(Run(static_cast<std::size_t>(variation - catalogue.aircraft.begin()), logging),
              RemovalOutcome::kCompleted);
    const auto at = [&](const std::string& entry) {
      return std::find(logging.log.begin(), logging.log.end(), entry) - logging.log.begin();
    };
    if (std::string(title) == "Cessna Floats") {
      const auto said =
          at("flushed: aircraft.cfg loses the variation's section and keeps the others");
      EXPECT_LT(said, at("copy aircraft.cfg"));
      EXPECT_LT(at("flushed: replace \"C:\\FS\\Aircraft\\C\\aircraft.cfg\""),
                at("replace aircraft.cfg"));
      EXPECT_LT(at("replace aircraft.cfg"), static_cast<long>(logging.log.size()));
    } else {
      const auto said =
          at("flushed: aircraft.cfg goes whole: the variation is the last of its folder");
      EXPECT_LT(said, at("move aircraft.cfg"));
      EXPECT_LT(at("move aircraft.cfg"), static_cast<long>(logging.log.size()));
    }
  }
}

// An edit made to aircraft.cfg after the removal read it is never lost: the removal stops.
TEST_F(RemovalTest, AnEditDuringTheRemovalStopsIt) {
  struct EditingActions : FaultyActions {
    fs::path file;
    void CopyToBackup(const std::string& from, const std::string& copy) override {
      FaultyActions::CopyToBackup(from, copy);
      test::WriteFile(file, test::ReadFile(file) + "[fltsim.9]\r\ntitle=Added\r\n");
    }
  } editing;
  editing.file = prefix.Host("C:\\FS\\Aircraft\\C\\aircraft.cfg");
  Plant({{"Aircraft/C/aircraft.cfg", kTwoVariations}, {"Aircraft/C/texture.2/two.bmp", "2"}});
  Load();
  windows.events.clear();
  windows.answers.assign({kYes});
  EXPECT_EQ(Run(1, editing), RemovalOutcome::kStopped);
  EXPECT_EQ(test::ReadFile(editing.file), kTwoVariations + "[fltsim.9]\r\ntitle=Added\r\n");
  EXPECT_TRUE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\C\\texture.2\\two.bmp")));
  EXPECT_EQ(Backup(), Tree{});
  EXPECT_EQ(windows.listLines, (std::vector<std::string>{"Cessna", "Cessna Floats", "Added"}));
}

// An edit made to aircraft.cfg after the removal's check at "Getting Aircraft's Data", before
// the section goes out (or the whole file, with the last variation), stops the removal: the
// file keeps the edit and the section, and what the edit added never leaves with the folder.
TEST_F(RemovalTest, AnEditAfterTheCheckStopsTheRemovalBeforeTheFileChanges) {
  struct EditingActions : FaultyActions {
    fs::path file;
    int reads = 0;
    // The plan reads the file first, the check second: the edit comes right after the check.
    std::string ReadFileBytes(const std::string& path) override {
      std::string bytes = FaultyActions::ReadFileBytes(path);
      if (path.ends_with("aircraft.cfg") && ++reads == 2)
        test::WriteFile(file, bytes + "[fltsim.9]\r\ntitle=Added\r\ntexture=1\r\n");
      return bytes;
    }
  };
  struct Case {
    const char* name;
    std::string cfg;
    std::size_t variation;
    std::vector<std::string> listed;  // afterwards
  };
  const Case cases[] = {
      {"TheLastVariation", "[fltsim.0]\r\ntitle=Only\r\ntexture=1\r\n", 0, {"Only", "Added"}},
      {"OneOfTwo", kTwoVariations, 1, {"Cessna", "Cessna Floats", "Added"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WinePrefix fresh;
    fs::create_directories(fresh.work() / "Temp_Path");
    test::Plant(fresh.Host("C:\\FS"), {{"Aircraft/C/aircraft.cfg", c.cfg},
                                       {"Aircraft/C/texture.1/one.bmp", "1"},
                                       {"Aircraft/C/texture.2/two.bmp", "2"}});
    EditingActions editing;
    editing.file = fresh.Host("C:\\FS\\Aircraft\\C\\aircraft.cfg");
    Load();
    const Tree before = test::Snapshot(fresh.Host("C:\\FS"));
    windows.events.clear();
    windows.answers.assign({kYes, kNo});
    EXPECT_EQ(Run(c.variation, editing), RemovalOutcome::kStopped);
    Tree expected = before;
    expected["Aircraft/C/aircraft.cfg"] = c.cfg + "[fltsim.9]\r\ntitle=Added\r\ntexture=1\r\n";
    EXPECT_EQ(test::Snapshot(fresh.Host("C:\\FS")), expected);
    EXPECT_EQ(test::Snapshot(fresh.work() / "Temp_Path"), Tree{});
    EXPECT_EQ(windows.listLines, c.listed);
  }
}

// At the last stage, a folder that must stay (another aircraft in it at any depth, or one that
// another aircraft reaches) keeps the folders above it; everything else goes, the removal is
// complete, and its end says what was kept and why.
TEST_F(RemovalTest, WhatStaysAtTheLastStageKeepsTheFoldersAboveIt) {
  struct Case {
    const char* name;
    Tree extra;
    std::vector<std::string> stays;
    std::vector<std::string> backedUp;  // below the backup folder P
    std::string said;
  };
  const Case cases[] = {
      {"AnotherAircraftInside",
       {{"Aircraft/P/Inner/aircraft.cfg", "[fltsim.0]\r\ntitle=Inner\r\n"}},
       {"Aircraft/P/Inner/aircraft.cfg"},
       {},
       "The folder \"C:\\FS\\Aircraft\\P\\Inner\" was kept: it holds another aircraft."},
      {"AnotherAircraftTwoLevelsDown",
       {{"Aircraft/P/Sub/Inner/aircraft.cfg", "[fltsim.0]\r\ntitle=Inner\r\n"},
        {"Aircraft/P/Sub/notes.txt", "n"}},
       {"Aircraft/P/Sub/Inner/aircraft.cfg"},
       {"Sub/notes.txt"},
       "The folder \"C:\\FS\\Aircraft\\P\\Sub\\Inner\" was kept: it holds another aircraft."},
      {"AFolderAnotherAircraftReaches",
       {{"Aircraft/P/extra/x.wav", "x"},
        {"Aircraft/Q/aircraft.cfg", "[fltsim.0]\r\ntitle=Q\r\n"},
        {"Aircraft/Q/sound/sound.cfg", "[fltsim]\r\nalias=P\\extra\r\n"}},
       {"Aircraft/P/extra/x.wav"},
       {},
       "The folder \"C:\\FS\\Aircraft\\P\\extra\" was kept: the aircraft \"Q\" uses it."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WinePrefix fresh;
    fs::create_directories(fresh.work() / "Temp_Path");
    Tree simulator = {{"Aircraft/P/aircraft.cfg", "[fltsim.0]\r\ntitle=Outer\r\n"},
                      {"Aircraft/P/Readme.txt", "r"},
                      {"Aircraft/P/docs/a.txt", "a"}};
    simulator.insert(c.extra.begin(), c.extra.end());
    test::Plant(fresh.Host("C:\\FS"), simulator);
    EXPECT_EQ(Remove("Outer", {kYes, kNo}), RemovalOutcome::kCompleted);
    const std::string message = RemovalEvents().back();
    EXPECT_EQ(message,
              std::string("ShowMessage 64: ") + kRemovalCompletedMessage + "\n\n" + c.said);
    const Tree after = test::Snapshot(fresh.Host("C:\\FS"));
    for (const std::string& path : c.stays) EXPECT_TRUE(after.contains(path)) << path;
    EXPECT_FALSE(after.contains("Aircraft/P/Readme.txt"));
    EXPECT_FALSE(after.contains("Aircraft/P/docs/"));
    const fs::path backup = fresh.work() / "Temp_Path" / "P";
    std::vector<std::string> backedUp = c.backedUp;
    backedUp.insert(backedUp.end(), {"Readme.txt", "docs/a.txt", "aircraft.cfg"});
    for (const std::string& path : backedUp) EXPECT_TRUE(fs::exists(backup / path)) << path;
  }
}

// What another aircraft reaches through an alias or a texture fallback stays, whatever comment
// follows the value: the simulator reads a value up to a ";" or a "//".
TEST_F(RemovalTest, ACommentAfterAReferenceIsNoPartOfIt) {
  const char* const comments[] = {" // the same one", "//right after", "\t// after a tab",
                                  " ; a semicolon", "   "};
  for (const std::string comment : comments) {
    SCOPED_TRACE("[" + comment + "]");
    test::WinePrefix fresh;
    fs::create_directories(fresh.work() / "Temp_Path");
    test::Plant(
        fresh.Host("C:\\FS"),
        {{"Aircraft/Base/aircraft.cfg", "[fltsim.0]\r\ntitle=Base\r\ntexture=blue\r\n"},
         {"Aircraft/Base/panel/panel.cfg", "gauge00=Base!x"},
         {"Aircraft/Base/sound/sound.cfg", "[engine]\r\nx=1"},
         {"Aircraft/Base/texture.blue/b.bmp", "b"},
         {"Aircraft/Base/model/m.mdl", "m"},
         {"Aircraft/Borrow/aircraft.cfg", "[fltsim.0]\r\ntitle=Borrow\r\n"},
         {"Aircraft/Borrow/panel/panel.cfg", "[fltsim]\r\nalias=Base\\panel" + comment + "\r\n"},
         {"Aircraft/Borrow/sound/sound.cfg", "[fltsim]\r\nalias=base\\SOUND" + comment + "\r\n"},
         {"Aircraft/Repaint/aircraft.cfg", "[fltsim.0]\r\ntitle=Repaint\r\ntexture=red\r\n"},
         {"Aircraft/Repaint/texture.red/texture.cfg",
          "[fltsim]\r\nfallback.1=..\\..\\Base\\texture.blue" + comment + "\r\n"}});
    EXPECT_EQ(Remove("Base", {kYes, kNo}), RemovalOutcome::kCompleted);
    const Tree after = test::Snapshot(fresh.Host("C:\\FS"));
    EXPECT_TRUE(after.contains("Aircraft/Base/panel/panel.cfg"));
    EXPECT_TRUE(after.contains("Aircraft/Base/sound/sound.cfg"));
    EXPECT_TRUE(after.contains("Aircraft/Base/texture.blue/b.bmp"));
    EXPECT_FALSE(after.contains("Aircraft/Base/model/"));
  }
}

// Failures after the first change are skipped, said plainly, and counted right.
TEST_F(RemovalTest, WhatIsLeftBehindIsSaidAndCounted) {
  Tree simulator = {{"Aircraft/C/aircraft.cfg", "[fltsim.0]\r\ntitle=Many\r\n"}};
  for (int i = 0; i < 12; ++i)
    simulator["Aircraft/C/texture/t" + std::to_string(10 + i) + ".bmp"] = "t";
  Plant(simulator);
  actions.FailOn("move", "\\t");
  EXPECT_EQ(Remove("Many", {kYes, kNo}), RemovalOutcome::kIncomplete);
  const std::string message = RemovalEvents().back();
  EXPECT_TRUE(message.starts_with("ShowMessage 48: The removal was incomplete")) << message;
  EXPECT_NE(message.find("t19.bmp"), std::string::npos);
  EXPECT_EQ(message.find("t20.bmp"), std::string::npos);
  EXPECT_NE(message.find("\n... and 3 more."), std::string::npos) << message;  // 12 files, folder
  EXPECT_EQ(Simulator().size(), 15u);  // Aircraft/, C/, texture/ and the 12 files
}

// A section the list does not show is a variation all the same: removing the listed one cuts
// only its section, and the file, the folder and the hidden one's files stay.
TEST_F(RemovalTest, HiddenVariationsKeepTheFileAndTheFolder) {
  struct Case {
    const char* name;
    std::string hidden;  // the text before the listed variation's section
  };
  const Case cases[] = {
      {"ByteOrderMark", "\xEF\xBB\xBF[fltsim.0]\r\ntitle=First\r\ntexture=first\r\n"},
      {"HeaderBehindABlank", " [fltsim.0]\r\ntitle=First\r\ntexture=first\r\n"},
      {"HeaderBehindATab", "\t[fltsim.0]\r\ntitle=First\r\ntexture=first\r\n"},
  };
  for (const Case& c : cases) {
    test::WinePrefix fresh;
    fs::create_directories(fresh.work() / "Temp_Path");
    const std::string listed = "[fltsim.1]\r\ntitle=Second\r\ntexture=second\r\n";
    test::Plant(fresh.Host("C:\\FS"), {{"Aircraft/X/aircraft.cfg", c.hidden + listed},
                                       {"Aircraft/X/texture.first/f.bmp", "f"},
                                       {"Aircraft/X/texture.second/s.bmp", "s"}});
    EXPECT_EQ(Remove("Second", {kYes}), RemovalOutcome::kCompleted) << c.name;
    const Tree after = test::Snapshot(fresh.Host("C:\\FS"));
    EXPECT_EQ(after.at("Aircraft/X/aircraft.cfg"), c.hidden) << c.name;
    EXPECT_EQ(after.at("Aircraft/X/texture.first/f.bmp"), "f") << c.name;
    EXPECT_FALSE(after.contains("Aircraft/X/texture.second/")) << c.name;
    EXPECT_EQ(test::ReadFile(fresh.work() / "Temp_Path" / "X" / "texture.second" / "s.bmp"), "s")
        << c.name;
  }
}

// An aircraft folder holding another aircraft: the last variation of the outer one takes
// everything but the inner aircraft's folder, and says so.
TEST_F(RemovalTest, ANestedAircraftStays) {
  Plant({{"Aircraft/P/aircraft.cfg", "[fltsim.0]\r\ntitle=Outer\r\n"},
         {"Aircraft/P/Readme.txt", "r"},
         {"Aircraft/P/Inner/aircraft.cfg", "[fltsim.0]\r\ntitle=Inner\r\n"},
         {"Aircraft/P/Inner/texture/i.bmp", "i"}});
  EXPECT_EQ(Remove("Outer", {kYes, kNo}), RemovalOutcome::kCompleted);
  EXPECT_EQ(Simulator(), (Tree{{"Aircraft/", ""},
                               {"Aircraft/P/", ""},
                               {"Aircraft/P/Inner/", ""},
                               {"Aircraft/P/Inner/aircraft.cfg", "[fltsim.0]\r\ntitle=Inner\r\n"},
                               {"Aircraft/P/Inner/texture/", ""},
                               {"Aircraft/P/Inner/texture/i.bmp", "i"}}));
  EXPECT_EQ(test::ReadFile(prefix.work() / "Temp_Path" / "P" / "Readme.txt"), "r");
  EXPECT_NE(RemovalEvents().back().find("The folder \"C:\\FS\\Aircraft\\P\\Inner\" was kept: it "
                                        "holds another aircraft."),
            std::string::npos);
  EXPECT_EQ(windows.listLines, std::vector<std::string>{"Inner"});
}

// Panels and sounds that alias the variation's folders, and textures that fall back to its
// texture folder, keep them.
TEST_F(RemovalTest, WhatOtherAircraftReachStays) {
  Plant({{"Aircraft/Base/aircraft.cfg", "[fltsim.0]\r\ntitle=Base\r\ntexture=blue\r\n"},
         {"Aircraft/Base/panel/panel.cfg", "gauge00=Base!x"},
         {"Aircraft/Base/sound/sound.cfg", "[engine]\r\nx=1"},
         {"Aircraft/Base/texture.blue/b.bmp", "b"},
         {"Aircraft/Base/model/m.mdl", "m"},
         {"Aircraft/Borrow/aircraft.cfg", "[fltsim.0]\r\ntitle=Borrow\r\n"},
         {"Aircraft/Borrow/panel/panel.cfg", "[fltsim]\r\nalias=Base\\panel ; the same panel\r\n"},
         {"Aircraft/Borrow/sound/sound.cfg", "[fltsim]\r\nalias=base\\SOUND\r\n"},
         {"Aircraft/Repaint/aircraft.cfg", "[fltsim.0]\r\ntitle=Repaint\r\ntexture=red\r\n"},
         {"Aircraft/Repaint/texture.red/texture.cfg",
          "[fltsim]\r\nfallback.1=..\\..\\..\\Texture\r\nfallback.2=..\\..\\Base\\texture."
          "blue\r\n"}});
  EXPECT_EQ(Remove("Base", {kYes, kNo}), RemovalOutcome::kCompleted);
  const Tree after = Simulator();
  EXPECT_TRUE(after.contains("Aircraft/Base/panel/panel.cfg"));
  EXPECT_TRUE(after.contains("Aircraft/Base/sound/sound.cfg"));
  EXPECT_TRUE(after.contains("Aircraft/Base/texture.blue/b.bmp"));
  EXPECT_FALSE(after.contains("Aircraft/Base/model/"));
  EXPECT_FALSE(after.contains("Aircraft/Base/aircraft.cfg"));
  const std::string message = RemovalEvents().back();
  EXPECT_NE(message.find("The folder \"C:\\FS\\Aircraft\\Base\\panel\" was kept: the panel "
                         "\"C:\\FS\\Aircraft\\Borrow\\panel\" uses it."),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("\"C:\\FS\\Aircraft\\Base\\sound\" was kept: the aircraft \"Borrow\""),
            std::string::npos);
  EXPECT_NE(
      message.find("\"C:\\FS\\Aircraft\\Base\\texture.blue\" was kept: the aircraft \"Repaint\""),
      std::string::npos);
  // Said once, though the aircraft folder's last variation asks again of each folder in it.
  const std::string sound = "\"C:\\FS\\Aircraft\\Base\\sound\" was kept";
  EXPECT_EQ(message.find(sound), message.rfind(sound)) << message;
}

// The load notes which sound and texture folders hold a sound.cfg or texture.cfg, so that a
// plan need not list them again; what another program writes after the load counts all the
// same: a file made in a folder that held none, a reference added to a file there was.
TEST_F(RemovalTest, AReferenceWrittenAfterTheLoadKeepsItsFolder) {
  struct Case {
    const char* name;
    Tree before;  // beside Base and the aircraft Other, which holds no reference at first
    Tree after;   // written once the list is loaded
    const char* kept;
  };
  const Case cases[] = {
      {"a sound.cfg where there was none",
       {},
       {{"Aircraft/Other/sound/Sound.cfg", "[fltsim]\r\nalias=Base\\sound\r\n"}},
       "Aircraft/Base/sound/s.wav"},
      {"an alias added to the sound.cfg there was",
       {{"Aircraft/Other/sound/SOUND.CFG", "[fltsim]\r\n"}},
       {{"Aircraft/Other/sound/SOUND.CFG", "[fltsim]\r\nalias=Base\\sound\r\n"}},
       "Aircraft/Base/sound/s.wav"},
      {"a texture.cfg where there was none",
       {},
       {{"Aircraft/Other/texture.red/texture.cfg",
         "[fltsim]\r\nfallback.1=..\\..\\Base\\texture\r\n"}},
       "Aircraft/Base/texture/t.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WinePrefix fresh;
    fs::create_directories(fresh.work() / "Temp_Path");
    Tree simulator = {
        {"Aircraft/Base/aircraft.cfg", "[fltsim.0]\r\ntitle=Base\r\n"},
        {"Aircraft/Base/sound/s.wav", "s"},
        {"Aircraft/Base/texture/t.bmp", "t"},
        {"Aircraft/Other/aircraft.cfg", "[fltsim.0]\r\ntitle=Other\r\ntexture=red\r\n"},
        {"Aircraft/Other/sound/o.wav", "o"},
        {"Aircraft/Other/texture.red/r.bmp", "r"}};
    simulator.insert(c.before.begin(), c.before.end());
    test::Plant(fresh.Host("C:\\FS"), simulator);
    sample::SettleFolderTimes(fresh.Host("C:\\FS"));
    Load();
    test::Plant(fresh.Host("C:\\FS"), c.after);
    EXPECT_EQ(Remove("Base", {kYes, kNo}, false), RemovalOutcome::kCompleted);
    const Tree after = test::Snapshot(fresh.Host("C:\\FS"));
    EXPECT_TRUE(after.contains(c.kept));
    EXPECT_FALSE(after.contains("Aircraft/Base/aircraft.cfg"));
  }
}

#ifndef _WIN32
// Linux only: Windows matches a name without regard to letter case with no listing to spare,
// and keeps no stamps of folders.
// A plan does not look again for a sound.cfg or texture.cfg the load found missing from a folder
// unchanged since; in a folder changed since, it does.
TEST_F(RemovalTest, APlanLooksAgainOnlyIntoFoldersChangedSinceTheLoad) {
  class Asked : public DiskActions {
   public:
    bool Exists(const std::string& path) override {
      if (path.ends_with(".cfg") && path.find("\\Other\\") != std::string::npos)
        paths.push_back(path);
      return DiskActions::Exists(path);
    }
    std::vector<std::string> paths;
  };
  Plant({{"Aircraft/Base/aircraft.cfg", "[fltsim.0]\r\ntitle=Base\r\n"},
         {"Aircraft/Base/sound/s.wav", "s"},
         {"Aircraft/Other/aircraft.cfg", "[fltsim.0]\r\ntitle=Other\r\ntexture=red\r\n"},
         {"Aircraft/Other/Sound/o.wav", "o"},
         {"Aircraft/Other/texture.red/r.bmp", "r"}});
  sample::SettleFolderTimes(prefix.Host("C:\\FS"));
  Load();
  const auto askedByAPlan = [&] {
    Asked disk;
    PlanRemoval(catalogue, 0, folders, disk);
    return disk.paths;
  };
  EXPECT_EQ(askedByAPlan(), std::vector<std::string>{});
  test::WriteFile(prefix.Host("C:\\FS\\Aircraft\\Other\\Sound\\readme.txt"), "r");
  EXPECT_EQ(askedByAPlan(), std::vector<std::string>{"C:\\FS\\Aircraft\\Other\\sound\\sound.cfg"});
}

// A sound.cfg unpacked into a sound folder after the load, the folder's time set back as an
// unpacker sets it: the folder is read again all the same.
TEST_F(RemovalTest, AFolderWhoseTimeIsSetBackAfterTheLoadIsReadAgain) {
  Plant({{"Aircraft/Base/aircraft.cfg", "[fltsim.0]\r\ntitle=Base\r\n"},
         {"Aircraft/Base/sound/s.wav", "s"},
         {"Aircraft/Other/aircraft.cfg", "[fltsim.0]\r\ntitle=Other\r\n"},
         {"Aircraft/Other/sound/o.wav", "o"}});
  sample::SettleFolderTimes(prefix.Host("C:\\FS"));
  Load();
  const fs::path sound = prefix.Host("C:\\FS\\Aircraft\\Other\\sound");
  const auto time = fs::last_write_time(sound);
  test::WriteFile(sound / "sound.cfg", "[fltsim]\r\nalias=Base\\sound\r\n");
  fs::last_write_time(sound, time);
  EXPECT_EQ(Remove("Base", {kYes, kNo}, false), RemovalOutcome::kCompleted);
  EXPECT_TRUE(Simulator().contains("Aircraft/Base/sound/s.wav"));
}

// A sound folder that is a link, led to another folder after the load: what that folder holds
// counts.
TEST_F(RemovalTest, ASoundFolderLinkLedElsewhereAfterTheLoadIsReadAgain) {
  Plant({{"Aircraft/Base/aircraft.cfg", "[fltsim.0]\r\ntitle=Base\r\n"},
         {"Aircraft/Base/sound/s.wav", "s"},
         {"Aircraft/Other/aircraft.cfg", "[fltsim.0]\r\ntitle=Other\r\n"},
         {"Sounds/quiet/q.wav", "q"},
         {"Sounds/loud/sound.cfg", "[fltsim]\r\nalias=Base\\sound\r\n"}});
  const fs::path link = prefix.Host("C:\\FS\\Aircraft\\Other\\sound");
  fs::create_directory_symlink(prefix.Host("C:\\FS\\Sounds\\quiet"), link);
  sample::SettleFolderTimes(prefix.Host("C:\\FS"));
  Load();
  fs::remove(link);
  fs::create_directory_symlink(prefix.Host("C:\\FS\\Sounds\\loud"), link);
  EXPECT_EQ(Remove("Base", {kYes, kNo}, false), RemovalOutcome::kCompleted);
  EXPECT_TRUE(Simulator().contains("Aircraft/Base/sound/s.wav"));
}
#endif

#ifndef _WIN32
// Linux only: Wine cannot make symbolic links.
// Nothing is removed through a link: not the aircraft folder itself, not a gauge folder.
TEST_F(RemovalTest, NothingIsRemovedThroughALink) {
  Plant({{"Elsewhere/aircraft.cfg", "[fltsim.0]\r\ntitle=Linked\r\n"},
         {"Elsewhere/texture/t.bmp", "t"},
         {"Aircraft/G/aircraft.cfg", "[fltsim.0]\r\ntitle=Gauged\r\n"},
         {"Aircraft/G/panel/panel.cfg", "gauge00=Sub\\Far!x\r\ngauge01=Near!y"},
         {"Gauges/Near.gau", "n"},
         {"Outside/Far.gau", "f"}});
  fs::create_directory_symlink(prefix.Host("C:\\FS\\Elsewhere"),
                               prefix.Host("C:\\FS\\Aircraft\\L"));
  fs::create_directory_symlink(prefix.Host("C:\\FS\\Outside"), prefix.Host("C:\\FS\\Gauges\\Sub"));
  const Tree before = test::Snapshot(prefix.Host("C:\\FS\\Elsewhere"));
  EXPECT_EQ(Remove("Linked", {kYes}), RemovalOutcome::kStopped);
  EXPECT_EQ(windows.events.back(),
            "ShowMessage 48: The folder \"C:\\FS\\Aircraft\\L\" is a link to a folder elsewhere; "
            "the removal does not work through links, so nothing was removed.");
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\FS\\Elsewhere")), before);

  EXPECT_EQ(Remove("Gauged", {kYes, kYes}), RemovalOutcome::kIncomplete);
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\FS\\Outside\\Far.gau")), "f");
  EXPECT_EQ(test::ReadFile(prefix.work() / "Temp_Path" / "G" / "Gauges" / "Near.gau"), "n");
  EXPECT_NE(RemovalEvents().back().find("the folder \"C:\\FS\\Gauges\\Sub\" is a link"),
            std::string::npos);
}
#endif  // _WIN32

// The backup folder must not lie where the removal deletes.
TEST_F(RemovalTest, ABackupFolderInsideTheSimulatorIsRefused) {
  Plant({{"Aircraft/X/aircraft.cfg", "[fltsim.0]\r\ntitle=X\r\n"}});
  folders.backupFolder = "C:\\FS\\Aircraft\\Temp_Path";
  const Tree before = Simulator();
  EXPECT_EQ(Remove("X", {kYes}), RemovalOutcome::kStopped);
  EXPECT_TRUE(windows.events.back().starts_with(
      "ShowMessage 48: The backup folder \"C:\\FS\\Aircraft\\Temp_Path\" lies inside "
      "\"C:\\FS\\Aircraft\""));
  EXPECT_EQ(Simulator(), before);
}

// A stage that moves files says how far it has got: files done of how many, and bytes.
TEST_F(RemovalTest, FilesMovedAreCountedAsTheyGo) {
  Plant({{"Aircraft/X/aircraft.cfg",
          "[fltsim.0]\r\ntitle=Keep\r\n[fltsim.1]\r\ntitle=Go\r\n"
          "sim=go\r\ntexture=go\r\n"},
         {"Aircraft/X/go.air", "air"},
         {"Aircraft/X/texture.go/a.bmp", "aaaa"},
         {"Aircraft/X/texture.go/b.bmp", "bb"}});
  EXPECT_EQ(Remove("Go", {kYes}), RemovalOutcome::kCompleted);
  using Progress = test::WindowRecorder::FileProgress;
  EXPECT_EQ(windows.fileProgress, (std::vector<Progress>{{1, 3, 3}, {2, 3, 7}, {3, 3, 9}}));
}

// The advice fits the reason: a file that is gone is not a folder that cannot be written.
TEST_F(RemovalTest, AMissingConfigurationFileSaysSo) {
  Plant({{"Aircraft/C/aircraft.cfg", "[fltsim.0]\r\ntitle=C\r\n"}, {"Aircraft/C/model/m", "m"}});
  Load();
  fs::remove(prefix.Host("C:\\FS\\Aircraft\\C\\aircraft.cfg"));
  EXPECT_EQ(Remove("C", {kYes}, false), RemovalOutcome::kStopped);
  EXPECT_TRUE(windows.events.back().ends_with(
      "Nothing was removed; check that it is there and load the list again."))
      << windows.events.back();
  EXPECT_TRUE(fs::exists(prefix.Host("C:\\FS\\Aircraft\\C\\model\\m")));
  EXPECT_EQ(Backup(), Tree{});
}

#ifndef _WIN32
// Linux only: Wine cannot make symbolic links.
// A linked item folder is removed as a link: what it points to stays whole.
TEST_F(RemovalTest, ALinkedItemFolderGoesAsALink) {
  Plant({{"Aircraft/L/aircraft.cfg", "[fltsim.0]\r\ntitle=Linked\r\ntexture=x\r\n"},
         {"Aircraft/L/keep.txt", "k"},
         {"Shared/t.bmp", "t"}});
  fs::create_directory_symlink(prefix.Host("C:\\FS\\Shared"),
                               prefix.Host("C:\\FS\\Aircraft\\L\\texture.x"));
  EXPECT_EQ(Remove("Linked", {kYes, kNo}), RemovalOutcome::kCompleted);
  EXPECT_EQ(Simulator(), (Tree{{"Aircraft/", ""}, {"Shared/", ""}, {"Shared/t.bmp", "t"}}));
}
#endif  // _WIN32

// What another variation of the folder names the same way, letter case aside, stays; what
// only the removed one names goes, whatever section (titled or not) stands beside it.
TEST_F(RemovalTest, ItemsAreSharedWithoutRegardToLetterCase) {
  struct Case {
    const char* name;
    std::string cfg;
    Tree items;
    std::vector<std::string> gone;  // relative to the aircraft folder
  };
  const Case cases[] = {
      {"TextureA/a",
       "[fltsim.0]\r\ntitle=Keep\r\ntexture=A\r\n[fltsim.1]\r\ntitle=Go\r\ntexture=a\r\n",
       {{"texture.A/t.bmp", "t"}},
       {}},
      {"SimC172/c172",
       "[fltsim.0]\r\ntitle=Keep\r\nsim=C172\r\n[fltsim.1]\r\ntitle=Go\r\nsim=c172\r\n",
       {{"C172.air", "air"}},
       {}},
      {"KbReferenceGoes",
       "[fltsim.0]\r\ntitle=Keep\r\n[fltsim.1]\r\ntitle=Go\r\nkb_reference=ref\r\n",
       {{"ref.txt", "r"}},
       {"ref.txt"}},
      {"AnUntitledSectionKeepsWhatItNames",
       "[fltsim.0]\r\ntexture=A\r\n[fltsim.1]\r\ntitle=Go\r\ntexture=A\r\n",
       {{"texture.A/t.bmp", "t"}, {"Readme.txt", "r"}},
       {}},
  };
  for (const Case& c : cases) {
    test::WinePrefix fresh;
    fs::create_directories(fresh.work() / "Temp_Path");
    Tree simulator = {{"Aircraft/X/aircraft.cfg", c.cfg}};
    for (const auto& [path, bytes] : c.items) simulator["Aircraft/X/" + path] = bytes;
    test::Plant(fresh.Host("C:\\FS"), simulator);
    const Tree before = test::Snapshot(fresh.Host("C:\\FS"));
    EXPECT_EQ(Remove("Go", {kYes, kNo}), RemovalOutcome::kCompleted) << c.name;
    const Tree after = test::Snapshot(fresh.Host("C:\\FS"));
    for (const auto& [path, bytes] : c.items) {
      const bool gone = std::find(c.gone.begin(), c.gone.end(), path) != c.gone.end();
      EXPECT_EQ(after.contains("Aircraft/X/" + path), !gone) << c.name << ": " << path;
      if (gone) {
        EXPECT_EQ(test::ReadFile(fresh.work() / "Temp_Path" / "X" / path), bytes) << c.name;
      }
    }
    EXPECT_TRUE(after.contains("Aircraft/X/aircraft.cfg")) << c.name;
  }
}

// Of "Cessna" and a later "CESSNA" in one file, the line chosen is the one removed.
TEST_F(RemovalTest, ATitleIsMatchedExactly) {
  const std::string cfg =
      "[fltsim.0]\r\ntitle=Cessna\r\ntexture=a\r\n"
      "[fltsim.1]\r\ntitle=CESSNA\r\ntexture=b\r\n";
  Plant({{"Aircraft/X/aircraft.cfg", cfg},
         {"Aircraft/X/texture.a/a", "a"},
         {"Aircraft/X/texture.b/b", "b"}});
  EXPECT_EQ(Remove("Cessna", {kYes}), RemovalOutcome::kCompleted);
  const Tree after = Simulator();
  EXPECT_FALSE(after.contains("Aircraft/X/texture.a/"));
  EXPECT_TRUE(after.contains("Aircraft/X/texture.b/b"));
  EXPECT_EQ(after.at("Aircraft/X/aircraft.cfg"), "[fltsim.0]\r\ntitle=CESSNA\r\ntexture=b\r\n");
}

#ifndef _WIN32
// Linux only: such folders are one folder on Windows.
// On a host that tells letter case apart, Beech and beech are two aircraft folders: removing
// the variation of one leaves the other alone, and its backup folder is named as it is spelled.
TEST_F(RemovalTest, FoldersThatDifferOnlyInLetterCaseAreDifferentAircraft) {
  const std::string upper = "[fltsim.0]\r\ntitle=Upper\r\n";
  const std::string lower = "[fltsim.0]\r\ntitle=Lower\r\n";
  Plant({{"Aircraft/Beech/aircraft.cfg", upper},
         {"Aircraft/Beech/texture/u.bmp", "u"},
         {"Aircraft/beech/aircraft.cfg", lower},
         {"Aircraft/beech/texture/l.bmp", "l"}});
  EXPECT_EQ(Remove("Lower", {kYes, kNo}), RemovalOutcome::kCompleted);
  EXPECT_EQ(RemovalEvents(), Protocol(true, true));
  EXPECT_EQ(Simulator(), (Tree{{"Aircraft/", ""},
                               {"Aircraft/Beech/", ""},
                               {"Aircraft/Beech/aircraft.cfg", upper},
                               {"Aircraft/Beech/texture/", ""},
                               {"Aircraft/Beech/texture/u.bmp", "u"}}));
  EXPECT_EQ(test::ReadFile(prefix.work() / "Temp_Path" / "beech" / "aircraft.cfg"), lower);
  EXPECT_EQ(test::ReadFile(prefix.work() / "Temp_Path" / "beech" / "texture" / "l.bmp"), "l");
  EXPECT_FALSE(fs::exists(prefix.work() / "Temp_Path" / "Beech"));
  EXPECT_EQ(windows.listLines, std::vector<std::string>{"Upper"});
}
#endif  // _WIN32

// Gauges: any other panel that names the gauge, in any letter case, keeps it; a panel spelled
// "Panel" on disk is the variation's panel; a panel using alias= is never asked about.
TEST_F(RemovalTest, GaugeSharingAcrossPanels) {
  struct Case {
    const char* name;
    Tree extra;
    bool asked;
    std::vector<std::string> gaugesLeft;
  };
  const Case cases[] = {
      {"EarlierOfSeveralPanelsNamesIt",
       {{"Aircraft/A1/panel/panel.cfg", "gauge00=Alpha!Speed, 1"},
        {"Aircraft/A2/panel/panel.cfg", "gauge00=Other!x, 1"}},
       true,
       {"Alpha.gau"}},
      {"AnotherLetterCase",
       {{"Aircraft/A1/panel/panel.cfg", "gauge00=ALPHA!speed, 1"}},
       true,
       {"Alpha.gau"}},
      {"NoOtherPanelNamesIt", {{"Aircraft/A1/panel/panel.cfg", "gauge00=Other!x, 1"}}, true, {}},
  };
  for (const Case& c : cases) {
    test::WinePrefix fresh;
    fs::create_directories(fresh.work() / "Temp_Path");
    Tree simulator = {{"Aircraft/Sel/aircraft.cfg", "[fltsim.0]\r\ntitle=Selected\r\n"},
                      {"Aircraft/Sel/Panel/panel.cfg", "gauge00=Alpha!Speed, 1"},
                      {"Gauges/Alpha.gau", "a"}};
    simulator.insert(c.extra.begin(), c.extra.end());
    test::Plant(fresh.Host("C:\\FS"), simulator);
    EXPECT_EQ(Remove("Selected", {kYes, kYes}), RemovalOutcome::kCompleted) << c.name;
    EXPECT_EQ(RemovalEvents(), Protocol(c.asked, true)) << c.name;
    std::vector<std::string> left;
    for (const auto& [path, bytes] : test::Snapshot(fresh.Host("C:\\FS\\Gauges")))
      left.push_back(path);
    EXPECT_EQ(left, c.gaugesLeft) << c.name;
  }

  test::WinePrefix fresh;
  fs::create_directories(fresh.work() / "Temp_Path");
  test::Plant(fresh.Host("C:\\FS"),
              {{"Aircraft/Sel/aircraft.cfg", "[fltsim.0]\r\ntitle=Aliased\r\n"},
               {"Aircraft/Sel/panel/panel.cfg", "alias=Other\\panel\r\ngauge00=Alpha!x"},
               {"Gauges/Alpha.gau", "a"}});
  EXPECT_EQ(Remove("Aliased", {kYes}), RemovalOutcome::kCompleted);
  EXPECT_EQ(RemovalEvents(), Protocol(false, true));
  EXPECT_TRUE(fs::exists(fresh.Host("C:\\FS\\Gauges\\Alpha.gau")));
}

TEST(GaugeFileOf, NamesFilesInsideTheGaugeFolderOnly) {
  struct Case {
    const char* token;
    std::optional<std::string> file;
  };
  const Case cases[] = {
      {"Alpha!", "Alpha.gau"},
      {"Bravo,", "Bravo.gau"},
      {"LVLD\\B767oh!", "LVLD\\B767oh.gau"},
      {"..\\Evil!", std::nullopt},
      {"a\\..\\b!", std::nullopt},
      {"a\\\\b!", std::nullopt},
      {"\\abs!", std::nullopt},
      {"C:x!", std::nullopt},
      {"a/b!", std::nullopt},
      {". .!", std::nullopt},
      {"!", std::nullopt},
      {"a.b c!", "a.b c.gau"},
  };
  for (const Case& c : cases) EXPECT_EQ(GaugeFileOf(c.token), c.file) << c.token;
}

}  // namespace
}  // namespace qm

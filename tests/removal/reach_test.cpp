// What other aircraft reach and what a removal may take: gauges by their names on disk,
// panels that alias panels, texture fallbacks, and files that cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "catalogue/catalogue_loading.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "removal/disk_actions.h"
#include "removal/removal.h"
#include "removal/removal_record.h"
#include "support/tree_snapshot.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"
#include "view/questions.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::Tree;

// The disk as a user other than the files' owner sees it: chosen files cannot be read, chosen
// folders cannot be listed nor looked into (mode 000), though tests run as root.
class UnreadableActions : public DiskActions {
 public:
  void CannotRead(std::string file) { unreadableFiles_.insert(std::move(file)); }
  void CannotList(std::string folder) { unlistedFolders_.insert(std::move(folder)); }

  bool Exists(const std::string& path) override {
    return !Below(path) && DiskActions::Exists(path);
  }
  std::string Lookup(const std::string& path, platform::LookupFilter filter) override {
    return Below(path) ? "" : DiskActions::Lookup(path, filter);
  }
  std::vector<platform::ListedEntry> ListFolder(const std::string& folder,
                                                platform::ListFilter filter) override {
    if (unlistedFolders_.contains(folder)) throw Denied("list folder", folder);
    return DiskActions::ListFolder(folder, filter);
  }
  std::string ReadFileBytes(const std::string& path) override {
    if (unreadableFiles_.contains(path) || Below(path)) throw Denied("read", path);
    return DiskActions::ReadFileBytes(path);
  }
  std::vector<std::optional<platform::FolderStamp>> StampsOf(
      const platform::FolderStamper& stamper, const std::vector<std::string>& folders) override {
    std::vector<std::optional<platform::FolderStamp>> stamps = stamper.StampsOf(folders);
    for (std::size_t i = 0; i < folders.size(); ++i) {
      if (unlistedFolders_.contains(folders[i])) stamps[i].reset();
    }
    return stamps;
  }

 private:
  static platform::FsError Denied(const std::string& operation, const std::string& path) {
    return platform::FsError(operation, path, "Permission denied");
  }
  bool Below(const std::string& path) const {
    return std::any_of(unlistedFolders_.begin(), unlistedFolders_.end(),
                       [&](const std::string& folder) { return path.starts_with(folder + "\\"); });
  }

  std::set<std::string> unreadableFiles_;
  std::set<std::string> unlistedFolders_;
};

class ReachTest : public ::testing::Test {
 protected:
  ReachTest() { fs::create_directories(prefix.work() / "Temp_Path"); }

  void Plant(const Tree& simulator) { test::Plant(prefix.Host("C:\\FS"), simulator); }

  // Loads the list, plans the removal of the first variation titled `title` and carries it
  // out, the gauge question answered `gauges`; the end message is kept in `message`.
  RemovalOutcome Remove(const std::string& title, bool gauges = false) {
    LoadCatalogue(catalogue, folders.aircraftPath, windows);
    const auto entry = std::find_if(catalogue.aircraft.begin(), catalogue.aircraft.end(),
                                    [&](const AircraftEntry& e) { return e.title == title; });
    if (entry == catalogue.aircraft.end()) return RemovalOutcome::kNothingSelected;
    plan = PlanRemoval(catalogue, entry - catalogue.aircraft.begin(), folders, actions);
    windows.events.clear();
    const RemovalResult result = CarryOutRemoval(
        plan, [&] { return gauges; }, windows, actions);
    const auto last =
        std::find_if(windows.events.rbegin(), windows.events.rend(),
                     [](const std::string& e) { return e.starts_with("ShowMessage"); });
    message = last == windows.events.rend() ? "" : *last;
    return result.outcome;
  }
  bool OnDisk(const std::string& path) const {
    return test::Snapshot(prefix.Host("C:\\FS")).contains(path);
  }
  bool InBackup(const std::string& path) const {
    return test::Snapshot(prefix.work() / "Temp_Path").contains(path);
  }

  test::WinePrefix prefix;
  RemovalFolders folders{"C:\\FS\\Aircraft", "C:\\FS\\Gauges", "C:\\work\\Temp_Path"};
  Catalogue catalogue;
  test::WindowRecorder windows;
  UnreadableActions actions;
  RemovalPlan plan;
  std::string message;
};

// The panel names its gauges in capitals, the gauge folder holds them in mixed case: each goes,
// by the name it has on disk, several at once as well as one alone.
TEST_F(ReachTest, GaugesNamedInAnotherLetterCaseGoByTheirNamesOnDisk) {
  Plant({{"Gauges/Alpha.gau", "alpha"},
         {"Gauges/Bravo.gau", "bravo"},
         {"Gauges/Common.gau", "common"},
         {"Aircraft/C172/aircraft.cfg", "[fltsim.0]\ntitle=Cessna\nsim=C172\n\n"},
         {"Aircraft/C172/panel/panel.cfg",
          "[Window00]\r\ngauge00=ALPHA!Speed, 1, 2\r\ngauge01=BRAVO!Alt, 3, 4\r\n"
          "gauge02=common!Clock, 5, 6\r\n\r\n"},
         {"Aircraft/Piper/aircraft.cfg", "[fltsim.0]\r\ntitle=Piper\r\n"},
         {"Aircraft/Piper/panel/panel.cfg", "[Window00]\r\ngauge00=COMMON!Clock, 1, 2\r\n"}});
  EXPECT_EQ(Remove("Cessna", true), RemovalOutcome::kCompleted) << message;
  EXPECT_FALSE(OnDisk("Gauges/Alpha.gau"));
  EXPECT_FALSE(OnDisk("Gauges/Bravo.gau"));
  EXPECT_TRUE(OnDisk("Gauges/Common.gau"));
  EXPECT_TRUE(InBackup("C172/Gauges/Alpha.gau"));
  EXPECT_TRUE(InBackup("C172/Gauges/Bravo.gau"));
  EXPECT_FALSE(OnDisk("Aircraft/C172/"));
}

// A gauge another panel names anywhere in its list, not only first, stays.
TEST_F(ReachTest, AGaugeAnotherPanelNamesLaterInItsListStays) {
  Plant({{"Gauges/Alpha.gau", "alpha"},
         {"Gauges/Shared.gau", "shared"},
         {"Aircraft/C172/aircraft.cfg", "[fltsim.0]\r\ntitle=Cessna\r\n"},
         {"Aircraft/C172/panel/panel.cfg",
          "[Window00]\r\ngauge00=Alpha!Speed, 1, 2\r\ngauge01=Shared!Alt, 3, 4\r\n"},
         {"Aircraft/Piper/aircraft.cfg", "[fltsim.0]\r\ntitle=Piper\r\n"},
         {"Aircraft/Piper/panel/panel.cfg",
          "[Window00]\n// the clock first\ngauge00=Other!Clock, 1, 2\ngauge01=Other!Fuel\n"
          "\n[Window01]\ngauge00=Other!Map\ngauge01=Other!Radio\ngauge02=shared!Alt, 7, 8\n"}});
  EXPECT_EQ(Remove("Cessna", true), RemovalOutcome::kCompleted) << message;
  EXPECT_FALSE(OnDisk("Gauges/Alpha.gau"));
  EXPECT_TRUE(OnDisk("Gauges/Shared.gau"));
}

// The last variation's own panel borrows the folder's other panel: both go with the folder,
// unless another aircraft reaches its panel, which then keeps what that panel reaches too.
TEST_F(ReachTest, APanelAliasingItsOwnFoldersPanelGoesWithIt) {
  const Tree aircraft = {
      {"Aircraft/P/aircraft.cfg", "[fltsim.0]\r\ntitle=Pilot\r\npanel=vc\r\n\r\n"},
      {"Aircraft/P/panel.vc/panel.cfg", "[fltsim]\r\nalias=P\\panel\r\n"},
      {"Aircraft/P/panel/panel.cfg", "[Window00]\r\ngauge00=Own!x, 1, 2\r\n"},
      {"Aircraft/P/panel/back.bmp", "b"},
      {"Aircraft/P/model/m.mdl", "m"}};
  Plant(aircraft);
  EXPECT_EQ(Remove("Pilot"), RemovalOutcome::kCompleted) << message;
  EXPECT_FALSE(OnDisk("Aircraft/P/"));
  EXPECT_TRUE(InBackup("P/panel/back.bmp"));
  EXPECT_TRUE(InBackup("P/panel.vc/panel.cfg"));

  fs::remove_all(prefix.Host("C:\\FS"));
  fs::remove_all(prefix.work() / "Temp_Path");
  fs::create_directories(prefix.work() / "Temp_Path");
  Plant(aircraft);
  Plant({{"Aircraft/Q/aircraft.cfg", "[fltsim.0]\r\ntitle=Other\r\n"},
         {"Aircraft/Q/panel/panel.cfg", "[fltsim]\r\nalias=p\\PANEL.VC\r\n"}});
  EXPECT_EQ(Remove("Pilot"), RemovalOutcome::kCompleted) << message;
  EXPECT_TRUE(OnDisk("Aircraft/P/panel.vc/panel.cfg"));
  EXPECT_TRUE(OnDisk("Aircraft/P/panel/back.bmp"));
  EXPECT_FALSE(OnDisk("Aircraft/P/model/"));
}

// Fallbacks count up to the sixteenth, from other aircraft only: the removed variation's own
// texture.cfg does not keep the folders it falls back to.
TEST_F(ReachTest, TextureFallbacksOfOtherAircraftKeepTheirFolders) {
  Plant({{"Aircraft/Base/aircraft.cfg",
          "[fltsim.0]\r\ntitle=Base blue\r\ntexture=blue\r\n\r\n[fltsim.1]\r\n"
          "title=Base red\r\ntexture=red\r\n"},
         {"Aircraft/Base/texture.blue/b.bmp", "b"},
         {"Aircraft/Base/texture.red/texture.cfg",
          "[fltsim]\r\nfallback.1=..\\texture\r\nfallback.2=..\\..\\..\\Texture\r\n"},
         {"Aircraft/Base/texture.red/r.bmp", "r"},
         {"Aircraft/Base/texture/t.bmp", "t"},
         {"Aircraft/Repaint/aircraft.cfg", "[fltsim.0]\r\ntitle=Repaint\r\ntexture=x\r\n"},
         {"Aircraft/Repaint/texture.x/texture.cfg",
          "[fltsim]\n; far down the list\nfallback.16=..\\..\\Base\\texture.blue\n"}});
  EXPECT_EQ(Remove("Base blue"), RemovalOutcome::kCompleted) << message;
  EXPECT_TRUE(OnDisk("Aircraft/Base/texture.blue/b.bmp"));
  EXPECT_NE(message.find("\"C:\\FS\\Aircraft\\Base\\texture.blue\" was kept: the aircraft "
                         "\"Repaint\""),
            std::string::npos)
      << message;
  EXPECT_EQ(Remove("Base red"), RemovalOutcome::kCompleted) << message;
  EXPECT_FALSE(OnDisk("Aircraft/Base/texture.red/"));
  EXPECT_FALSE(OnDisk("Aircraft/Base/texture/"));
  EXPECT_TRUE(InBackup("Base (2)/texture/t.bmp"));
  EXPECT_TRUE(OnDisk("Aircraft/Base/texture.blue/b.bmp"));
}

// Another aircraft's files that cannot be read may reach any folder: what they might reach
// stays, the end says which file could not be read, and the removal is incomplete.
struct UnreadCase {
  const char* name;
  const char* unreadableFile;  // read fails (Permission denied)
  const char* unlistedFolder;  // cannot be listed nor looked into
  const char* said;            // the path the end names
};

class UnreadByOthersTest : public ReachTest, public ::testing::WithParamInterface<UnreadCase> {};

TEST_P(UnreadByOthersTest, KeepsWhatItMightReach) {
  Plant({{"Aircraft/Base/aircraft.cfg", "[fltsim.0]\r\ntitle=Base\r\ntexture=blue\r\n"},
         {"Aircraft/Base/panel/panel.cfg", "[Window00]\r\ngauge00=Base!x\r\n"},
         {"Aircraft/Base/sound/s.wav", "s"},
         {"Aircraft/Base/texture.blue/b.bmp", "b"},
         {"Aircraft/Base/model/m.mdl", "m"},
         {"Aircraft/Base/extra/notes.txt", "n"},
         {"Aircraft/Borrow/aircraft.cfg", "[fltsim.0]\ntitle=Borrow\ntexture=x\n"},
         {"Aircraft/Borrow/panel/panel.cfg", "[fltsim]\nalias=Base\\panel\n"},
         {"Aircraft/Borrow/sound/sound.cfg", "[fltsim]\nalias=Base\\sound\n"},
         {"Aircraft/Borrow/texture.x/texture.cfg", "[fltsim]\nfallback.1=..\\..\\Base\\extra\n"}});
  const UnreadCase& unread = GetParam();
  if (*unread.unreadableFile) actions.CannotRead(unread.unreadableFile);
  if (*unread.unlistedFolder) actions.CannotList(unread.unlistedFolder);
  EXPECT_EQ(Remove("Base"), RemovalOutcome::kIncomplete) << message;
  EXPECT_TRUE(OnDisk("Aircraft/Base/panel/panel.cfg"));
  EXPECT_TRUE(OnDisk("Aircraft/Base/sound/s.wav"));
  EXPECT_TRUE(OnDisk("Aircraft/Base/texture.blue/b.bmp"));
  EXPECT_TRUE(OnDisk("Aircraft/Base/extra/notes.txt"));
  EXPECT_FALSE(OnDisk("Aircraft/Base/model/"));  // no alias nor fallback reaches a model
  EXPECT_FALSE(OnDisk("Aircraft/Base/aircraft.cfg"));
  EXPECT_NE(message.find(std::string(unread.said) + ": Permission denied"), std::string::npos)
      << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadByOthersTest,
    ::testing::Values(UnreadCase{"SoundCfg", "C:\\FS\\Aircraft\\Borrow\\sound\\sound.cfg", "",
                                 "C:\\FS\\Aircraft\\Borrow\\sound\\sound.cfg"},
                      UnreadCase{"TextureCfg", "C:\\FS\\Aircraft\\Borrow\\texture.x\\texture.cfg",
                                 "", "C:\\FS\\Aircraft\\Borrow\\texture.x\\texture.cfg"},
                      UnreadCase{"PanelCfg", "C:\\FS\\Aircraft\\Borrow\\panel\\panel.cfg", "",
                                 "C:\\FS\\Aircraft\\Borrow\\panel\\panel.cfg"},
                      UnreadCase{"SoundFolder", "", "C:\\FS\\Aircraft\\Borrow\\sound",
                                 "C:\\FS\\Aircraft\\Borrow\\sound"},
                      UnreadCase{"TextureFolder", "", "C:\\FS\\Aircraft\\Borrow\\texture.x",
                                 "C:\\FS\\Aircraft\\Borrow\\texture.x"}),
    [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
// The load could not read another aircraft's aircraft.cfg: its variations, and the sound and
// texture folders they name, are unknown.
TEST_F(ReachTest, AnAircraftCfgTheLoadCouldNotReadKeepsWhatItMightReach) {
  Plant({{"Aircraft/Base/aircraft.cfg", "[fltsim.0]\r\ntitle=Base\r\n"},
         {"Aircraft/Base/sound/s.wav", "s"},
         {"Aircraft/Base/model/m.mdl", "m"},
         {"Aircraft/Borrow/sound/sound.cfg", "[fltsim]\r\nalias=Base\\sound\r\n"}});
  test::MakeSpecialFile(prefix.Host("C:\\FS\\Aircraft\\Borrow\\aircraft.cfg"),
                        test::SpecialFile::kFifo);
  EXPECT_EQ(Remove("Base"), RemovalOutcome::kIncomplete) << message;
  EXPECT_TRUE(OnDisk("Aircraft/Base/sound/s.wav"));
  EXPECT_FALSE(OnDisk("Aircraft/Base/model/"));
  EXPECT_NE(message.find("\"C:\\FS\\Aircraft\\Base\\sound\": it is not known to be unused while "
                         "C:\\FS\\Aircraft\\Borrow\\aircraft.cfg: "),
            std::string::npos)
      << message;
}
#endif  // _WIN32

// The backup folder never lies where the removal deletes: not by its path's text, nor where
// it really is, through another drive letter or a link.
TEST_F(ReachTest, ABackupFolderWhereTheRemovalDeletesIsRefused) {
  Plant({{"Gauges/g.gau", "g"}, {"Aircraft/X/aircraft.cfg", "[fltsim.0]\r\ntitle=X\r\n"}});
  struct Case {
    const char* backupFolder;
    const char* inside;
  };
  std::vector<Case> cases = {{"C:\\FS\\Gauges\\Temp_Path", "C:\\FS\\Gauges"},
                             {"C:\\FS\\gauges\\Old\\Temp_Path", "C:\\FS\\Gauges"}};
#ifndef _WIN32
  prefix.MapDrive('d', prefix.Host("C:\\FS"));
  prefix.MapDrive('e', prefix.Host("C:\\FS\\Aircraft\\X"));
  fs::create_symlink(prefix.Host("C:\\FS\\Aircraft"), prefix.work() / "sim");
  cases.insert(cases.end(), {{"D:\\Aircraft\\Temp_Path", "C:\\FS\\Aircraft"},
                             {"D:\\Gauges\\Temp_Path", "C:\\FS\\Gauges"},
                             {"E:\\Temp_Path", "C:\\FS\\Aircraft"},
                             {"C:\\work\\sim\\X\\New\\Temp_Path", "C:\\FS\\Aircraft"}});
#endif
  for (const Case& refused : cases) {
    // Made as the start makes it, wherever it really is.
    const fs::path made = *platform::ToHostPath(refused.backupFolder);
    fs::create_directories(made);
    const Tree before = test::Snapshot(prefix.Host("C:\\FS"));
    folders.backupFolder = refused.backupFolder;
    EXPECT_EQ(Remove("X"), RemovalOutcome::kStopped) << refused.backupFolder;
    EXPECT_NE(message.find("\"" + std::string(refused.backupFolder) + "\" lies inside \"" +
                           refused.inside + "\""),
              std::string::npos)
        << message;
    EXPECT_EQ(test::Snapshot(prefix.Host("C:\\FS")), before) << refused.backupFolder;
    fs::remove_all(made);
  }
}

#ifndef _WIN32
constexpr int kCannotGiveUpRights = 100;

// Runs `check` as a user who owns none of the files, so that a folder of mode 000 cannot be
// read: as root, in a child that gives up its rights first. Gives what `check` gives.
int AsAnotherUser(const std::function<int()>& check) {
  if (geteuid() != 0) return check();
  const pid_t child = fork();
  if (child == 0) {
    const uid_t nobody = 65534;
    if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(kCannotGiveUpRights);
    _exit(check());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A folder the load cannot read (mode 000, another user's) may hold a panel.cfg that aliases
// anything: the list says it could not be read, and a plan keeps what it might reach.
TEST_F(ReachTest, AFolderTheLoadCannotReadIsSaidAndKeepsWhatItMightReach) {
  Plant({{"Aircraft/Base/aircraft.cfg", "[fltsim.0]\r\ntitle=Base\r\n"},
         {"Aircraft/Base/panel/panel.cfg", "[Window00]\r\ngauge00=Base!x\r\n"},
         {"Aircraft/Base/model/m.mdl", "m"},
         {"Aircraft/Borrow/aircraft.cfg", "[fltsim.0]\r\ntitle=Borrow\r\n"},
         {"Aircraft/Borrow/panel/panel.cfg", "[fltsim]\r\nalias=Base\\panel\r\n"},
         {"Aircraft/Borrow/sound/sound.cfg", "[fltsim]\r\nalias=Base\\panel\r\n"}});
  using fs::perms;
  fs::permissions(prefix.root(), perms::owner_all | perms::group_read | perms::group_exec |
                                     perms::others_read | perms::others_exec);
  const fs::path unreadable = prefix.Host("C:\\FS\\Aircraft\\Borrow\\panel");
  const fs::path unreadableSound = prefix.Host("C:\\FS\\Aircraft\\Borrow\\sound");
  fs::permissions(unreadable, perms::none);
  fs::permissions(unreadableSound, perms::none);
  const int failed = AsAnotherUser([&] {
    LoadCatalogue(catalogue, folders.aircraftPath, windows);
    const bool said = std::count(catalogue.unreadable.begin(), catalogue.unreadable.end(),
                                 "C:\\FS\\Aircraft\\Borrow\\panel\\: Permission denied") == 1;
    const auto base = std::find_if(catalogue.aircraft.begin(), catalogue.aircraft.end(),
                                   [](const AircraftEntry& e) { return e.title == "Base"; });
    if (base == catalogue.aircraft.end()) return 8;
    const RemovalPlan planned =
        PlanRemoval(catalogue, base - catalogue.aircraft.begin(), folders, actions);
    const bool panelStays = std::none_of(
        planned.itemSteps.begin(), planned.itemSteps.end(), [](const PlannedStep& step) {
          return step.path.starts_with("C:\\FS\\Aircraft\\Base\\panel");
        });
    // Each folder said once, though both the load and the plan found it unreadable.
    const bool saidOnce =
        !planned.leftInPlace.empty() &&
        planned.leftInPlace.front().ends_with("Permission denied (and 1 more could not be read)");
    return (said ? 0 : 1) | (panelStays ? 0 : 2) | (saidOnce ? 0 : 4);
  });
  fs::permissions(unreadable, perms::owner_all);
  fs::permissions(unreadableSound, perms::owner_all);
  if (failed == kCannotGiveUpRights) GTEST_SKIP() << "cannot run as another user here";
  EXPECT_EQ(failed, 0) << "1: not said, 2: the panel goes, 4: not said once each";
}
#endif  // _WIN32

}  // namespace
}  // namespace qm

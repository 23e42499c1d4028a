// The hangar check on small hangars written to a real disk: one per kind of finding, and one
// per thing that must never be called unused. Files are as users leave them: CR LF and LF,
// blank lines at the end, comments, tabs.
#include "check/hangar_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "catalogue/catalogue_loading.h"
#include "removal/disk_actions.h"
#include "support/tree_snapshot.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::Tree;

// A finding in a line a test can hold: kind, paths, titles in brackets, and bytes when any.
std::string Line(const Finding& finding) {
  // The kind's name comes first, then each path after a space. For an unused-folder finding on
  // C:\FS\Aircraft\A\model.old holding 9 bytes, the line is "unused-folder
  // C:\FS\Aircraft\A\model.old 9".
  std::string line(KindName(finding.kind));
  for (const std::string& path : finding.paths) line += " " + path;
  // The brackets appear only when there are titles, so a finding with none ends at its paths or
  // bytes.
  if (!finding.titles.empty()) {
    line += " [";
    // A "|" goes before every title but the first, so two titles read "[Quill Bird|QUILL BIRD]".
    for (std::size_t i = 0; i < finding.titles.size(); ++i)
      line += (i == 0 ? "" : "|") + finding.titles[i];
    line += "]";
  }
  // A byte count of zero is left out, so a finding with no size gives no trailing number.
  if (finding.bytes > 0) line += " " + std::to_string(finding.bytes);
  return line;
}

// Each case is one hangar planted on disk, with the lines the check must give in the order it
// gives them.
struct Case {
  const char* name;
  // An entry ending in "/" with empty content stands for a folder; the cases that put a link
  // inside one rely on it existing.
  Tree tree;  // below C:\FS
  std::vector<std::string> expected;
  // The target is passed to create_symlink as written, so it is taken relative to the link's own
  // folder: "A" from "Aircraft/A again" reaches Aircraft/A, while "nowhere.cfg" leads to nothing
  // and gives a file the load finds but cannot read.
  std::vector<std::pair<std::string, std::string>> links{};  // path below C:\FS -> target
  // What the load could not read besides ("PATH\\: why" for a folder), as a folder of
  // another user's.
  std::vector<std::string> unreadByTheLoad{};
};

// Sizes are the bytes of every file below the folder, subfolders included: NoVariation's 31 is 29
// bytes of aircraft.cfg plus "mm", and texture's 7 is "12345" plus "67". A numbering gap hides
// every section after it: with fltsim.0, 1, 3 and 4, both 3 and 4 are reported. The cases under
// _WIN32 need dot-hidden names and links, which only Linux gives here.
const Case kCases[] = {
    {"CleanHangarHasNoFinding",
     {{"Gauges/Common.gau", "g"},
      {"Aircraft/C172/aircraft.cfg",
       "// Cessna 172\r\n[fltsim.0]\r\ntitle=C172 Blue\t\r\nsim=C172 ; the flight model\r\n"
       "model=\r\npanel=\r\nsound=\r\ntexture=Blue\r\nchecklist=C172_check\r\n\r\n"
       "[FLTSIM.1]\r\ntitle=C172 Red\r\nsim=C172\r\ntexture=red\r\n\r\n[General]\r\n"
       "atc_type=Cessna\r\n\r\n\r\n"},
      {"Aircraft/C172/C172.air", "air"},
      {"Aircraft/C172/C172_check.cfg", "c"},
      {"Aircraft/C172/model/c.mdl", "m"},
      {"Aircraft/C172/panel/panel.cfg", "[Window00]\r\ngauge00=Common!Speed, 1, 2\r\n"},
      {"Aircraft/C172/sound/sound.cfg", "[fltsim]\n"},
      {"Aircraft/C172/texture.blue/b.bmp", "b"},
      {"Aircraft/C172/texture.RED/r.bmp", "r"},
      {"Aircraft/Pack/AI 737/aircraft.cfg",
       "[fltsim.0]\ntitle=AI 737\nsim=b737\nmodel=\ntexture=\n\n"},
      {"Aircraft/Pack/AI 737/b737.air", "air"},
      {"Aircraft/Pack/AI 737/model/m.mdl", "m"},
      {"Aircraft/Pack/AI 737/texture/t.bmp", "t"}},
     {}},
    {"AGapHidesTheVariationsAfterIt",
     {{"Aircraft/A/aircraft.cfg",
       "[fltsim.0]\ntitle=A zero\n\n[fltsim.1]\ntitle=A one\n\n[fltsim.3]\ntitle=A three\n"
       "\n[fltsim.4]\ntitle=A four\n"},
      {"Aircraft/A/model/m.mdl", "m"},
      {"Aircraft/A/texture/t.bmp", "t"}},
     {"numbering-gap C:\\FS\\Aircraft\\A\\aircraft.cfg [A three|A four]"}},
    {"ARepeatedNumberHidesTheSecondSection",
     {{"Aircraft/A/aircraft.cfg",
       "[fltsim.0]\r\ntitle=A zero\r\n[fltsim.0]\r\ntitle=A again\r\n[fltsim.1]\r\ntitle=A "
       "one\r\n"},
      {"Aircraft/A/model/m.mdl", "m"},
      {"Aircraft/A/texture/t.bmp", "t"}},
     {"numbering-gap C:\\FS\\Aircraft\\A\\aircraft.cfg [A again]"}},
    {"AHeaderWithoutANumberIsNeverRead",
     {{"Aircraft/A/aircraft.cfg",
       "; repaints\r\n[fltsim.0]\r\ntitle=A zero\r\n[FLTSIM.x]\r\ntitle=A x\r\n[fltsim]\r\n"
       "title=A bare\r\n[fltsim.1]\r\ntitle=A one\r\n\r\n\r\n"},
      {"Aircraft/A/model/m.mdl", "m"},
      {"Aircraft/A/texture/t.bmp", "t"}},
     {"numbering-gap C:\\FS\\Aircraft\\A\\aircraft.cfg [A x|A bare]"}},
    {"TitlesTwoVariationsShareAreFoundInAnyLetterCase",
     {{"Aircraft/A/aircraft.cfg", "[fltsim.0]\r\ntitle=Quill Bird\r\n"},
      {"Aircraft/A/model/m.mdl", "m"},
      {"Aircraft/A/texture/t.bmp", "t"},
      {"Aircraft/B/aircraft.cfg", "[fltsim.0]\ntitle=QUILL BIRD\n"},
      {"Aircraft/B/model/m.mdl", "m"},
      {"Aircraft/B/texture/t.bmp", "t"}},
     {"duplicate-title C:\\FS\\Aircraft\\A\\aircraft.cfg C:\\FS\\Aircraft\\B\\aircraft.cfg "
      "[Quill Bird|QUILL BIRD]"}},
    {"MissingItemFoldersAreFound",
     {{"Aircraft/A/aircraft.cfg",
       "[fltsim.0]\r\ntitle=A blue\r\ntexture=blue\r\npanel=vc\r\nsound=loud\r\n\r\n"
       "[fltsim.1]\r\ntitle=A red\r\ntexture=blue\r\n"},
      {"Aircraft/A/panel/panel.cfg", "[Window00]\r\n"},
      {"Aircraft/A/sound/sound.cfg", "[fltsim]\r\n"},
      {"Aircraft/A/texture/t.bmp", "t"}},
     {"missing-folder C:\\FS\\Aircraft\\A\\model [A blue|A red]",
      "missing-folder C:\\FS\\Aircraft\\A\\texture.blue [A blue|A red]",
      "missing-folder C:\\FS\\Aircraft\\A\\panel.vc [A blue]",
      "missing-folder C:\\FS\\Aircraft\\A\\sound.loud [A blue]",
      "unused-folder C:\\FS\\Aircraft\\A\\texture 1"}},
    {"AnAircraftWithNoPanelOrSoundFolderAtAllIsForAiTraffic",
     {{"Aircraft/AI/aircraft.cfg", "[fltsim.0]\ntitle=AI\npanel=vc\nsound=loud\n"},
      {"Aircraft/AI/model/m.mdl", "m"},
      {"Aircraft/AI/texture/t.bmp", "t"}},
     {}},
    {"MissingFlightModelAndChecklistsAreFound",
     {{"Aircraft/A/aircraft.cfg",
       "[fltsim.0]\r\ntitle=A\r\nsim=A300\r\nchecklist=A_check\r\nkb_checklists=A_kb\r\n"
       "kb_reference=a_ref\r\n"},
      {"Aircraft/A/A_KB.TXT", "kb"},
      {"Aircraft/A/model/m.mdl", "m"},
      {"Aircraft/A/texture/t.bmp", "t"}},
     {"missing-file C:\\FS\\Aircraft\\A\\A300.air [A]",
      "missing-file C:\\FS\\Aircraft\\A\\A_check.cfg [A]",
      "missing-file C:\\FS\\Aircraft\\A\\a_ref.txt [A]"}},
    {"AliasesToFoldersThatAreGoneAreFound",
     {{"Aircraft/A/aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\n"},
      {"Aircraft/A/model/m.mdl", "m"},
      {"Aircraft/A/texture/t.bmp", "t"},
      {"Aircraft/A/panel/panel.cfg", "[fltsim]\r\nalias=Gone\\panel ; borrowed\r\n"},
      {"Aircraft/A/sound/sound.cfg", "[fltsim]\nalias=Gone\\sound\n\n"}},
     {"missing-alias-target C:\\FS\\Aircraft\\Gone\\panel [A]",
      "missing-alias-target C:\\FS\\Aircraft\\Gone\\sound [A]"}},
    {"FallbacksToFoldersThatAreGoneAreFoundInsideTheAircraftFolderOnly",
     {{"Aircraft/A/aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\ntexture=1\r\n"},
      {"Aircraft/A/model/m.mdl", "m"},
      {"Aircraft/A/texture/t.bmp", "t"},
      {"Aircraft/A/texture.1/texture.cfg",
       "[fltsim]\r\nfallback.1=..\\texture\r\nfallback.2=..\\texture.old\r\n"
       "fallback.3=..\\..\\..\\Texture\r\n"}},
     {"missing-fallback C:\\FS\\Aircraft\\A\\texture.1\\..\\texture.old [A]"}},
    {"GaugesFoundNowhereAreFound",
     {{"Gauges/Speed.GAU", "g"},
      {"Gauges/Radio/", ""},
      {"Aircraft/A/aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\n"},
      {"Aircraft/A/model/m.mdl", "m"},
      {"Aircraft/A/texture/t.bmp", "t"},
      {"Aircraft/A/panel/Own.cab", "c"},
      {"Aircraft/A/panel/panel.cfg",
       "[Window00]\r\ngauge00=speed!Airspeed, 1, 2\r\ngauge01=Own!x, 3, 4\r\n"
       "gauge02=Radio!Com, 5, 6\r\ngauge03=Nowhere!y, 7, 8\r\n\r\n[Window01]\r\n"
       "gauge00=Nowhere!z\r\ngauge01=Lost, 9, 9\r\n"}},
     {"missing-gauge C:\\FS\\Aircraft\\A\\panel\\panel.cfg C:\\FS\\Gauges\\Nowhere.gau "
      "C:\\FS\\Gauges\\Lost.gau [A]"}},
    {"FoldersNothingUsesAreFoundWithTheirSize",
     {{"Aircraft/A/aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\ntexture=new\r\n"},
      {"Aircraft/A/model/m.mdl", "m"},
      {"Aircraft/A/model.old/m.mdl", "old model"},
      {"Aircraft/A/texture.new/t.bmp", "t"},
      {"Aircraft/A/texture/t.bmp", "12345"},
      {"Aircraft/A/texture/sub/u.bmp", "67"},
      {"Aircraft/A/Docs/readme.txt", "not an item folder"}},
     {"unused-folder C:\\FS\\Aircraft\\A\\model.old 9",
      "unused-folder C:\\FS\\Aircraft\\A\\texture 7"}},
    {"AircraftFoldersWithNoVariationAreFound",
     {{"Aircraft/Leftover/readme.txt", "1234"},
      {"Aircraft/Leftover/texture/t.bmp", "t"},
      {"Aircraft/NoVariation/aircraft.cfg", "[General]\r\natc_type=Quill\r\n\r\n"},
      {"Aircraft/NoVariation/model/m.mdl", "mm"},
      {"Aircraft/Pack/A/aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\n"},
      {"Aircraft/Pack/A/model/m.mdl", "m"},
      {"Aircraft/Pack/A/texture/t.bmp", "t"}},
     {"empty-aircraft-folder C:\\FS\\Aircraft\\NoVariation 31",
      "empty-aircraft-folder C:\\FS\\Aircraft\\Leftover 5"}},
    {"AFolderAnotherAircraftsPanelAliasesIsUsed",
     {{"Aircraft/A/aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\n"},
      {"Aircraft/A/model/m.mdl", "m"},
      {"Aircraft/A/texture/t.bmp", "t"},
      {"Aircraft/A/panel.2d/panel.cfg", "[Window00]\r\n"},
      {"Aircraft/B/aircraft.cfg", "[fltsim.0]\r\ntitle=B\r\n"},
      {"Aircraft/B/model/m.mdl", "m"},
      {"Aircraft/B/texture/t.bmp", "t"},
      {"Aircraft/B/panel/panel.cfg", "[fltsim]\r\n\talias=a\\PANEL.2D\r\n"},
      {"Aircraft/Shared/panel/panel.cfg", "[Window00]\r\n"},
      {"Aircraft/C/aircraft.cfg", "[fltsim.0]\ntitle=C\n"},
      {"Aircraft/C/model/m.mdl", "m"},
      {"Aircraft/C/texture/t.bmp", "t"},
      {"Aircraft/C/panel/panel.cfg", "[fltsim]\nalias=Shared\\panel\n"},
      // Reached too, and sorted between "shared" and "shared\panel": it must not hide the one.
      {"Aircraft/Shared panels/panel/panel.cfg", "[Window00]\r\n"},
      {"Aircraft/D/aircraft.cfg", "[fltsim.0]\ntitle=D\n"},
      {"Aircraft/D/model/m.mdl", "m"},
      {"Aircraft/D/texture/t.bmp", "t"},
      {"Aircraft/D/panel/panel.cfg", "[fltsim]\nalias=Shared panels\\panel\n"}},
     {}},
    {"AFolderAFallbackOrASoundAliasReachesIsUsed",
     {{"Aircraft/A/aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\ntexture=1\r\n"},
      {"Aircraft/A/model/m.mdl", "m"},
      {"Aircraft/A/texture.1/texture.cfg", "[fltsim]\r\nfallback.1=..\\texture.base\r\n"},
      {"Aircraft/A/texture.base/t.bmp", "t"},
      {"Aircraft/A/sound.engine/e.wav", "e"},
      {"Aircraft/B/aircraft.cfg", "[fltsim.0]\r\ntitle=B\r\n"},
      {"Aircraft/B/model/m.mdl", "m"},
      {"Aircraft/B/texture/t.bmp", "t"},
      {"Aircraft/B/sound/sound.cfg", "[fltsim]\r\nalias=A\\sound.engine\r\n"}},
     {}},
    {"AFolderASectionTheListDoesNotShowNamesIsUsed",
     {{"Aircraft/A/aircraft.cfg",
       "[fltsim.0]\r\ntitle=A\r\n\r\n  [fltsim.1]\r\ntitle=A indented\r\ntexture=hidden\r\n"
       "\r\n[fltsim.2]\r\ntexture=untitled\r\n"},
      {"Aircraft/A/model/m.mdl", "m"},
      {"Aircraft/A/texture/t.bmp", "t"},
      {"Aircraft/A/texture.hidden/texture.cfg", "[fltsim]\r\nfallback.1=..\\texture.far\r\n"},
      {"Aircraft/A/texture.far/t.bmp", "t"},
      {"Aircraft/A/texture.untitled/t.bmp", "t"}},
     {}},
    {"WhatAFolderThatCannotBeListedMightUseIsNotChecked",
     {{"Aircraft/A/aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\n"},
      {"Aircraft/A/model/m.mdl", "m"},
      {"Aircraft/A/texture/t.bmp", "t"},
      {"Aircraft/A/texture.old/t.bmp", "t"},
      {"Aircraft/Locked/aircraft.cfg", "[fltsim.0]\r\ntitle=L\r\n"},
      {"Aircraft/Locked/model/m.mdl", "m"},
      {"Aircraft/Locked/texture/t.bmp", "t"}},
     {"not-checked C:\\FS\\Aircraft\\Locked", "not-checked C:\\FS\\Aircraft\\A\\texture.old"},
     {},
     {"C:\\FS\\Aircraft\\Locked\\: Permission denied"}},
#ifndef _WIN32  // links: to an aircraft folder, and to nothing (what the load finds but cannot
                // read)
    // Hidden on Linux: a name that begins with a dot.
    {"HiddenFoldersArePassedOverAsTheLoadPassesThemOver",
     {{"Aircraft/.git/config", "[core]\n"},
      {"Aircraft/.old/aircraft.cfg", "[fltsim.0]\r\ntitle=Old\r\ntexture=gone\r\n"},
      {"Aircraft/A/aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\n"},
      {"Aircraft/A/model/m.mdl", "m"},
      {"Aircraft/A/texture/t.bmp", "t"},
      {"Aircraft/A/.texture.old/t.bmp", "t"}},
     {}},
    {"AFolderALinkLeadsToAgainIsNeitherEmptyNorTwice",
     {{"Aircraft/A/aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\n"},
      {"Aircraft/A/model/m.mdl", "m"},
      {"Aircraft/A/texture/t.bmp", "t"}},
     {},
     {{"Aircraft/A again", "A"}}},
    {"AnUnreadableAircraftCfgLeavesItsFolderNotChecked",
     {{"Aircraft/A/model/m.mdl", "m"},
      {"Aircraft/A/texture.old/t.bmp", "t"},
      {"Aircraft/A/texture.blue/texture.cfg", "[fltsim]\r\nfallback.1=..\\..\\B\\texture.far\r\n"},
      {"Aircraft/B/aircraft.cfg", "[fltsim.0]\r\ntitle=B\r\n"},
      {"Aircraft/B/model/m.mdl", "m"},
      {"Aircraft/B/texture/t.bmp", "t"},
      {"Aircraft/B/texture.far/t.bmp", "t"}},
     {"not-checked C:\\FS\\Aircraft\\A\\aircraft.cfg"},
     {{"Aircraft/A/aircraft.cfg", "nowhere.cfg"}}},
    {"AnUnreadablePanelCfgLeavesNoFolderCalledUnused",
     {{"Aircraft/A/aircraft.cfg", "[fltsim.0]\r\ntitle=A\r\n"},
      {"Aircraft/A/model/m.mdl", "m"},
      {"Aircraft/A/texture/t.bmp", "t"},
      {"Aircraft/A/panel/", ""},
      {"Aircraft/B/aircraft.cfg", "[fltsim.0]\r\ntitle=B\r\n"},
      {"Aircraft/B/model/m.mdl", "m"},
      {"Aircraft/B/texture/t.bmp", "t"},
      {"Aircraft/B/texture.old/t.bmp", "t"}},
     {"not-checked C:\\FS\\Aircraft\\A\\panel\\panel.cfg",
      "not-checked C:\\FS\\Aircraft\\B\\texture.old"},
     {{"Aircraft/A/panel/panel.cfg", "nowhere.cfg"}}},
#endif
};

// Googletest finds this by argument-dependent lookup, so a failing case prints its name rather
// than the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// Each test gets a fresh prefix. The catalogue and findings are members so the test body can look
// at the findings after Check has turned them into lines.
class HangarCheckTest : public ::testing::TestWithParam<Case> {
 protected:
  // The check works on what the real load found, not on the planted tree directly.
  std::vector<std::string> Check(const std::vector<std::string>& unreadByTheLoad) {
    test::WindowRecorder windows;
    LoadCatalogue(catalogue, "C:\\FS\\Aircraft", windows);
    // These entries are appended after the load and before the check. The check then treats them
    // as if the load had failed to read them, so "C:\FS\Aircraft\Locked\: Permission denied"
    // leaves Locked not checked. It also leaves A\texture.old not checked instead of unused, since
    // Locked might be what uses it.
    catalogue.unreadable.insert(catalogue.unreadable.end(), unreadByTheLoad.begin(),
                                unreadByTheLoad.end());
    DiskActions disk;
    // The aircraft root and the gauges root are the two places the check looks. The findings are
    // kept in the order CheckHangar returns them, because the expected lines compare in order.
    findings = CheckHangar(catalogue, {{"C:\\FS\\Aircraft"}, {"C:\\FS\\Gauges"}}, disk);
    std::vector<std::string> lines;
    for (const Finding& finding : findings) lines.push_back(Line(finding));
    return lines;
  }

  test::WinePrefix prefix;
  Catalogue catalogue;
  std::vector<Finding> findings;
};

// The case is planted, then the check's lines are compared in order. Each finding must then carry
// a reason and an aircraft folder, and afterwards the disk must be exactly as it was before.
TEST_P(HangarCheckTest, FindsWhatWasPlantedAndChangesNothing) {
  const Case& c = GetParam();
  const fs::path simulator = prefix.Host("C:\\FS");
  test::Plant(simulator, c.tree);
  // Gauges is made even when a case plants nothing there, so every case has a gauges folder to
  // search.
  fs::create_directories(simulator / "Gauges");
  // Links are made after planting, so the folders that hold them already exist.
  for (const auto& [path, target] : c.links) fs::create_symlink(target, simulator / path);
  // The snapshot is taken after the links are made, so the final comparison covers them too.
  const Tree before = test::Snapshot(simulator);

  EXPECT_EQ(Check(c.unreadByTheLoad), c.expected);
  for (const Finding& finding : findings) {
    EXPECT_FALSE(finding.why.empty()) << Line(finding);
    EXPECT_FALSE(finding.aircraftFolder.empty()) << Line(finding);
    // Only numbering gaps, unused folders and empty aircraft folders may be offered as fixable;
    // every other kind, such as a missing folder or gauge, must not be.
    EXPECT_EQ(finding.fixable, finding.kind == FindingKind::kNumberingGap ||
                                   finding.kind == FindingKind::kUnusedFolder ||
                                   finding.kind == FindingKind::kEmptyAircraftFolder)
        << Line(finding);
  }
  // This holds the check to looking only: nothing planted may be added, removed or changed by it.
  EXPECT_EQ(test::Snapshot(simulator), before);
}

// Each instance is named after its case, so every name must be unique and made only of letters and
// digits, as googletest requires.
INSTANTIATE_TEST_SUITE_P(EachKind, HangarCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/run_process.h"
#include "support/sample_tree.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

const char* const kNotFsFolder =
    "The directory or path that you selected is not your currently FS main folder, because this "
    "program didn't found the *.EXE file (example: FS98.exe, FS2000.exe or FS2002.exe) of your "
    "FS game. Please try again.";

test::ProcessResult Cli(std::vector<std::string> args) {
  args.insert(args.begin(), QUILLMOOR_CLI);
  return test::RunProcess(args);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

class CliTest : public ::testing::Test {
 protected:
  test::WinePrefix prefix;
};

TEST_F(CliTest, WithoutSettingsItSaysHowToSetUp) {
  const auto result = Cli({"list"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(result.out.empty());
  EXPECT_NE(result.err.find("quillmoor-cli setup FOLDER"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("--fs"), std::string::npos) << result.err;
}

TEST_F(CliTest, SetupRefusesAFolderWithoutTheSimulator) {
  fs::create_directories(prefix.Host("C:\\Games"));
  const auto result = Cli({"setup", "C:\\Games"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, std::string(kNotFsFolder) + "\n");
  EXPECT_FALSE(fs::exists(prefix.work() / "quilmo_set.cfg"));
}

TEST_F(CliTest, SetupWritesTheSettingsFileThenListUsesIt) {
  WriteFile(prefix.Host("C:\\FS2002\\FS2002.EXE"), "MZ");
  WriteFile(prefix.Host("C:\\FS2002\\Aircraft\\Cessna\\aircraft.cfg"),
            "[fltsim.0]\r\ntitle=Cessna 172\r\n[fltsim.1]\r\ntitle=Cessna Floats\r\n");
  const auto setup = Cli({"setup", (prefix.driveC() / "FS2002" / "").string(), "--version", "3"});
  EXPECT_EQ(setup.exitCode, 0) << setup.err;
  EXPECT_EQ(setup.out, "Settings file created successfully!\n");
  EXPECT_EQ(ReadFile(prefix.work() / "quilmo_set.cfg"), "C:\\FS2002\r\n3");

  const auto list = Cli({"list"});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_EQ(list.out, "Cessna 172\nCessna Floats\n");
  EXPECT_TRUE(list.err.empty()) << "no progress without a terminal: " << list.err;
}

TEST_F(CliTest, FsTakesAHostPathOrAWindowsPath) {
  WriteFile(prefix.Host("C:\\Sim\\Aircraft\\A\\aircraft.cfg"), "[fltsim.0]\r\ntitle=A\r\n");
  EXPECT_EQ(Cli({"--fs", "c:\\SIM\\", "list"}).out, "A\n");
  EXPECT_EQ(Cli({"--fs", (prefix.driveC() / "Sim").string(), "list"}).out, "A\n");
  const auto missing = Cli({"--fs", "C:\\Nowhere", "list"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("C:\\Nowhere"), std::string::npos);
}

// A tree as people's installs have them: odd letter case, hidden folders, empty files,
// files with LF line ends, a header repeated, Windows-1252 text.
class OddTreeTest : public CliTest {
 protected:
  void SetUp() override {
    const fs::path aircraft = prefix.Host("C:\\FS\\AIRCRAFT");
    WriteFile(aircraft / "Beech" / "AIRCRAFT.CFG",
              "\r\n[FLTSIM.0]\r\nTitle=Beech Baron\r\nsim=Baron\r\n[fltsim.1]\r\ntitle=Beech "
              "\xC9t\xE9\r\n[General]\r\ntitle=Not a variation\r\n");
    WriteFile(aircraft / "Beech" / "Panel" / "Panel.Cfg",
              "[Window00]\r\ngauge00=Baron!Airspeed, 1, 2\r\nGAUGE01=Common, 3, 4\r\n");
    WriteFile(aircraft / ".backup" / "aircraft.cfg", "[fltsim.0]\r\ntitle=Hidden Copy\r\n");
    WriteFile(aircraft / "Empty" / "aircraft.cfg", "");
    WriteFile(aircraft / "Empty" / "panel.cfg", "");
    WriteFile(aircraft / "Unix" / "aircraft.cfg", "[fltsim.0]\ntitle=Unix Lines\nsim=unix\n");
    WriteFile(aircraft / "Unix" / "panel" / "panel.cfg", "[fltsim]\nalias=Beech\\panel\n");
    // The second section starts where its header text first stands: it takes First.
    WriteFile(aircraft / "Twice" / "aircraft.cfg",
              "[fltsim.0]\r\ntitle=First\r\n[fltsim.0]\r\ntitle=Second\r\n");
  }
};

TEST_F(OddTreeTest, ListsTheTitlesInWalkOrder) {
  const auto result = Cli({"--fs", "C:\\FS", "list"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(Lines(result.out), (std::vector<std::string>{"Beech Baron", "Beech \u00C9t\u00E9",
                                                         "First", "Unix Lines"}));
}

TEST_F(OddTreeTest, JsonHoldsTheWholeCatalogue) {
  const auto result = Cli({"--fs", "C:\\FS", "list", "--json"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto json = nlohmann::json::parse(result.out);
  EXPECT_EQ(json["fs_path"], "C:\\FS");
  EXPECT_EQ(json["aircraft_path"], "C:\\FS\\AIRCRAFT");
  EXPECT_EQ(json["gauges_path"], "C:\\FS\\");
  ASSERT_EQ(json["aircraft"].size(), 5u);
  const auto& baron = json["aircraft"][0];
  EXPECT_EQ(baron["folder"], "C:\\FS\\AIRCRAFT\\Beech");
  EXPECT_EQ(baron["sim"], "Baron");
  EXPECT_EQ(baron["section_text"], "[FLTSIM.0]\r\nTitle=Beech Baron\r\nsim=Baron\r\n");
  EXPECT_EQ(json["aircraft"][1]["title"], "Beech \u00C9t\u00E9");
  EXPECT_EQ(json["aircraft"][2]["title"], "");  // the repeated header's first section
  EXPECT_EQ(json["aircraft"][2]["section_text"], "");
  EXPECT_EQ(json["aircraft"][4]["section_text"], "[fltsim.0]\r\ntitle=Unix Lines\r\nsim=unix");
  for (const char* field : {"folder", "title", "sim", "model", "panel", "sound", "texture",
                            "checklist", "kb_checklists", "kb_reference", "section_text"})
    EXPECT_TRUE(baron.contains(field)) << field;

  ASSERT_EQ(json["panels"].size(), 3u);
  EXPECT_EQ(json["panels"][0], nlohmann::json({{"folder", "C:\\FS\\AIRCRAFT\\Beech\\Panel"},
                                               {"gauges", "Baron!\r\nCommon,\r\n-end of list-"},
                                               {"uses_alias", false}}));
  EXPECT_EQ(json["panels"][1]["gauges"], "");
  EXPECT_EQ(json["panels"][2]["uses_alias"], true);
}

TEST_F(CliTest, ListsAGeneratedTreeCompletely) {
  sample::WriteSampleTree(prefix.Host("C:\\FS2002"), {.aircraft = 30, .seed = 4});
  std::size_t titles = 0;
  for (const auto& entry : fs::recursive_directory_iterator(prefix.Host("C:\\FS2002\\Aircraft"))) {
    if (entry.path().filename() != "aircraft.cfg") continue;
    for (const std::string& line : Lines(ReadFile(entry.path())))
      titles += line.starts_with("title=");
  }
  const auto result = Cli({"--fs", "C:\\FS2002", "list"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(Lines(result.out).size(), titles);
  EXPECT_GT(titles, 30u);
}

}  // namespace
}  // namespace qm

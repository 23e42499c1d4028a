#include "app/main_window_commands.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/tree_snapshot.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {

// What the layers below throw during a command ends in the exclamation box, with no progress
// window left behind, and the next command runs.
TEST(MainWindowCommands, AFailureInsideACommandIsShownAndTheProgressWindowCloses) {
  Settings settings;
  test::WindowRecorder windows;
  MainWindowCommands commands(settings, windows);
  commands.Run([&] {
    windows.ShowProgress();
    throw std::runtime_error("current directory: No such file or directory");
  });
  EXPECT_EQ(windows.events, (std::vector<std::string>{
                                "Progress.Show", "Progress.Unload",
                                "ShowMessage 48: current directory: No such file or directory"}));
  EXPECT_FALSE(commands.busy());
  bool ran = false;
  commands.Run([&] { ran = true; });
  EXPECT_TRUE(ran);
}

// While one command runs, another does nothing: a removal never starts on a half-built list.
TEST(MainWindowCommands, OneCommandAtATime) {
  Settings settings;
  test::WindowRecorder windows;
  MainWindowCommands commands(settings, windows);
  bool inner = false;
  commands.Run([&] { commands.Run([&] { inner = true; }); });
  EXPECT_FALSE(inner);
}

// A line of the list is the variation it shows, whatever untitled sections stand before it in
// the catalogue: the line's own aircraft goes, and nothing else.
TEST(MainWindowCommands, TheSelectedLineRemovesItsOwnVariation) {
  test::WinePrefix prefix;
  std::filesystem::create_directory(prefix.work() / "Temp_Path");
  test::WriteFile(prefix.Host("C:\\FS\\Aircraft\\A\\aircraft.cfg"),
                  "[fltsim.0]\r\nsim=untitled\r\n\r\n[fltsim.1]\r\ntitle=A One\r\ntexture=1\r\n\r\n"
                  "[fltsim.2]\r\ntitle=\r\n\r\n[fltsim.3]\r\ntitle=A Two\r\ntexture=2\r\n");
  test::WriteFile(prefix.Host("C:\\FS\\Aircraft\\A\\texture.1\\t.bmp"), "1");
  test::WriteFile(prefix.Host("C:\\FS\\Aircraft\\A\\texture.2\\t.bmp"), "2");
  test::WriteFile(prefix.Host("C:\\FS\\Aircraft\\B\\aircraft.cfg"),
                  "[fltsim.0]\r\n\r\n[fltsim.1]\r\ntitle=B\r\n");
  Settings settings;
  settings.fsPath = "C:\\FS";
  settings.aircraftPath = "C:\\FS\\Aircraft";
  settings.gaugesPath = "C:\\FS\\Gauges";
  settings.backupFolder = "C:\\work\\Temp_Path";
  test::WindowRecorder windows;
  MainWindowCommands commands(settings, windows);
  commands.Load();
  ASSERT_EQ(windows.listLines, (std::vector<std::string>{"A One", "A Two", "B"}));
  windows.answers = {MessageAnswer::kYes};
  commands.RemoveSelected({1});
  EXPECT_EQ(windows.listLines, (std::vector<std::string>{"A One", "B"}));
  EXPECT_FALSE(std::filesystem::exists(prefix.Host("C:\\FS\\Aircraft\\A\\texture.2")));
  EXPECT_TRUE(std::filesystem::exists(prefix.Host("C:\\FS\\Aircraft\\A\\texture.1\\t.bmp")));
  windows.answers = {MessageAnswer::kYes};
  commands.RemoveSelected({1});
  EXPECT_EQ(windows.listLines, (std::vector<std::string>{"A One"}));
  // B's untitled section stays, and with it the folder.
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\FS\\Aircraft\\B\\aircraft.cfg")), "[fltsim.0]\r\n\r\n");
  EXPECT_TRUE(std::filesystem::exists(prefix.Host("C:\\FS\\Aircraft\\A\\texture.1\\t.bmp")));
}

#ifndef _WIN32
// Linux only: a name holding "\" exists only there.
// After its load the window says what it passed over and what it could not read.
TEST(MainWindowCommands, TheLoadSaysWhatItPassedOverAndCouldNotRead) {
  test::WinePrefix prefix;
  test::WriteFile(prefix.Host("C:\\FS\\Aircraft\\Good\\aircraft.cfg"), "[fltsim.0]\r\ntitle=G\r\n");
  test::WriteFile(prefix.Host("C:\\FS\\Aircraft") / "back\\slash" / "aircraft.cfg", "x");
  std::filesystem::create_directories(prefix.Host("C:\\FS\\Aircraft\\Gone"));
  std::filesystem::create_symlink(prefix.Host("C:\\FS\\nowhere.cfg"),
                                  prefix.Host("C:\\FS\\Aircraft\\Gone\\aircraft.cfg"));
  Settings settings;
  settings.aircraftPath = "C:\\FS\\Aircraft";
  test::WindowRecorder windows;
  MainWindowCommands commands(settings, windows);
  commands.Load();
  EXPECT_EQ(windows.listLines, std::vector<std::string>{"G"});
  EXPECT_EQ(windows.events.back(),
            "ShowMessage 48: Passed over 1 entry: no Windows path can hold its name; the first is "
            "in \"C:\\FS\\Aircraft\".\n\n1 configuration file could not be read, so what they "
            "hold is not in the list (and no gauge of a panel is removed while a panel.cfg is "
            "unread):\nC:\\FS\\Aircraft\\Gone\\aircraft.cfg: No such file or directory");
}
#endif  // _WIN32

}  // namespace
}  // namespace qm

#include "app/main_window_commands.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/window_recorder.h"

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

}  // namespace
}  // namespace qm

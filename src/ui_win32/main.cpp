// Quillmoor: removes add-on aircraft variations from Microsoft Flight Simulator 98, 2000 and
// 2002. It works in the current directory, where its settings file and backup folder are.
#include <windows.h>

#include <cstdio>
#include <string_view>

#include "ui_win32/message_loop.h"
#include "ui_win32/program.h"
#include "view/information_options.h"

namespace {

// A window program has no console of its own: the answer goes to the console it was started
// from, when there is one.
void Print(std::string_view text) {
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    FILE* console = std::fopen("CONOUT$", "w");
    if (console != nullptr) {
      std::fwrite(text.data(), 1, text.size(), console);
      std::fclose(console);
      return;
    }
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answer = qm::InformationAnswer(argc, argv)) {
    Print(*answer);
    return 0;
  }
  qm::win32::Program program([] { PostQuitMessage(0); });
  program.Start();
  return qm::win32::RunMessageLoop();
}

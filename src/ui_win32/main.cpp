// Quillmoor: removes add-on aircraft variations from Microsoft Flight Simulator 98, 2000 and
// 2002. It works in the current directory, where its settings file and backup folder are.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string_view>

#include "ui_win32/message_loop.h"
#include "ui_win32/program.h"
#include "view/version.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: quillmoor [--help | --version]\n"
    "Removes one add-on aircraft variation from Microsoft Flight Simulator 98, 2000 or 2002: "
    "its section of aircraft.cfg and the files and folders only it uses, each copied into a "
    "backup folder first. It opens its windows and works in the current directory, where its "
    "settings file (quilmo_set.cfg) and its backup folder (Temp_Path) are; it takes no other "
    "arguments.\n"
    "\n"
    "Options:\n"
    "  --help      Print this help and exit\n"
    "  --version   Print the version and exit\n";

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

std::optional<int> AnswerInformationOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h" || argument == "/?") {
      Print(kHelp);
      return 0;
    }
    if (argument == "--version") {
      Print(std::string("quillmoor ") + qm::kVersion + "\n");
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = AnswerInformationOption(argc, argv)) return *status;
  qm::win32::Program program([] { PostQuitMessage(0); });
  program.Start();
  return qm::win32::RunMessageLoop();
}

// Quillmoor: removes add-on aircraft variations from Microsoft Flight Simulator 98, 2000 and
// 2002. It works in the current directory, where its settings file and backup folder are.
#include <QApplication>
#include <iostream>
#include <optional>
#include <string_view>

#include "ui/about_window.h"
#include "ui/artwork.h"
#include "ui/program.h"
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

// --help and --version are answered before the window system is reached, so that they work
// on a console with no display.
std::optional<int> AnswerInformationOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::cout << kHelp;
      return 0;
    }
    if (argument == "--version") {
      std::cout << "quillmoor " << qm::kVersion << '\n';
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = AnswerInformationOption(argc, argv)) return *status;
  QApplication application(argc, argv);
  QApplication::setApplicationName("Quillmoor");
  QApplication::setWindowIcon(qm::ui::ProgramIcon());
  qm::ui::Program program;
  // Leaving setup without saving ends the program at once, the About window with it.
  QObject::connect(&program, &qm::ui::Program::Ended, &application, [] {
    QApplication::closeAllWindows();
    QApplication::exit(0);
  });
  program.Start();
  return QApplication::exec();
}

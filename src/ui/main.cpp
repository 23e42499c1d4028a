// Quillmoor: removes add-on aircraft variations from Microsoft Flight Simulator 98, 2000 and
// 2002. It works in the current directory, where its settings file and backup folder are.
#include <QApplication>
#include <iostream>

#include "ui/about_window.h"
#include "ui/artwork.h"
#include "ui/program.h"
#include "view/information_options.h"

int main(int argc, char** argv) {
  if (const auto answer = qm::InformationAnswer(argc, argv)) {
    std::cout << *answer;
    return 0;
  }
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

// quillmoor-icon-renderer OUTPUT_FOLDER SIDE...: writes the program's icon, drawn at each
// SIDE, to OUTPUT_FOLDER/SIDExSIDE/apps/quillmoor.png, the layout of the hicolor icon theme.
#include <QDir>
#include <QGuiApplication>
#include <QString>
#include <iostream>

#include "ui/artwork.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: quillmoor-icon-renderer OUTPUT_FOLDER SIDE...\n";
    return 2;
  }
  // Drawing needs no display: this runs while building.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QString outputFolder = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    const int side = QString::fromLatin1(argv[i]).toInt();
    if (side <= 0) {
      std::cerr << "quillmoor-icon-renderer: not a size: " << argv[i] << '\n';
      return 2;
    }
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(outputFolder).arg(side);
    const QString file = folder + QStringLiteral("/quillmoor.png");
    if (!QDir().mkpath(folder) || !qm::ui::ProgramIconPicture(side).save(file, "PNG")) {
      std::cerr << "quillmoor-icon-renderer: cannot write " << file.toStdString() << '\n';
      return 1;
    }
  }
  return 0;
}

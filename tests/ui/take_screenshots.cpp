// Grabs the windows, as they are built, into PNG files for the README:
//   quillmoor-screenshots OUTPUT_FOLDER
// Run offscreen (QT_QPA_PLATFORM=offscreen); the windows work on a generated sample tree in a
// temporary Wine prefix. Offscreen windows have no frame, so each picture gets a plain title
// bar with the window's icon and caption drawn above it.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <cstdio>

#include "app/settings_file.h"
#include "app/startup.h"
#include "support/sample_tree.h"
#include "support/wine_prefix.h"
#include "ui/about_window.h"
#include "ui/main_window.h"
#include "ui/progress_window.h"
#include "ui/qt_windows.h"
#include "ui/setup_window.h"
#include "ui/start_window.h"
#include "ui/window_frame.h"

namespace {

bool Save(QWidget& window, const QString& file) {
  window.show();
  QApplication::processEvents();
  const QPixmap client = window.grab();
  constexpr int kTitleBar = 26;
  QPixmap picture(client.width() + 2, client.height() + kTitleBar + 1);
  picture.fill(QColor(10, 36, 106));
  QPainter p(&picture);
  QLinearGradient bar(0, 0, picture.width(), 0);
  bar.setColorAt(0, QColor(10, 36, 106));
  bar.setColorAt(1, QColor(166, 202, 240));
  p.fillRect(QRect(0, 0, picture.width(), kTitleBar), bar);
  window.windowIcon().paint(&p, QRect(5, 5, 16, 16));
  QFont font = p.font();
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(26, 0, picture.width() - 30, kTitleBar), Qt::AlignVCenter, window.windowTitle());
  p.drawPixmap(1, kTitleBar, client);
  p.end();
  return picture.save(file);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  qm::ui::UseDialogFontEverywhere();
  if (argc != 2) {
    std::fprintf(stderr, "usage: quillmoor-screenshots OUTPUT_FOLDER\n");
    return 2;
  }
  const QString output = QDir(argv[1]).absolutePath();
  QDir().mkpath(output);

  qm::test::WinePrefix prefix;
  qm::sample::WriteSampleTree(prefix.Host("C:\\FS2002"), {.aircraft = 12, .seed = 3});
  qm::Settings settings;
  settings.fsPath = "C:\\FS2002";
  settings.fsVersion = 3;
  qm::DeriveSimFolders(settings);
  settings.backupFolder = qm::BackupFolderPath();
  qm::ui::QtWindows windows;

  bool ok = true;
  qm::ui::StartWindow start;
  start.timer()->stop();
  ok &= Save(start, output + "/start.png");

  qm::ui::SetupWindow setup(settings, windows);
  setup.versionButton(3)->click();
  setup.folderList()->SetPath("C:\\FS2002");
  ok &= Save(setup, output + "/setup.png");

  qm::ui::MainWindow main(settings, windows);
  main.Load();
  main.aircraftList()->setCurrentRow(4);
  ok &= Save(main, output + "/main.png");

  qm::ui::ProgressWindow progress;
  progress.SetMinimum(0);
  progress.SetMaximum(7);
  progress.SetValue(3);
  progress.SetStatus("Searching Shared Files");
  ok &= Save(progress, output + "/progress.png");

  ok &= Save(*qm::ui::AboutWindow::ShowSingle(), output + "/about.png");

  // The list of backups, after two removals answered Yes to every question.
  qm::EnsureBackupFolder(settings.backupFolder);
  windows.SetMessageBox([](const QString&, qm::MessageStyle) { return qm::MessageAnswer::kYes; });
  for (const int row : {7, 1}) {
    main.aircraftList()->setCurrentRow(row);
    main.RemoveSelected();
  }
  main.ShowBackups();
  if (qm::ui::RestoreWindow* backups = main.restoreWindow()) {
    backups->backupList()->setCurrentItem(backups->backupList()->topLevelItem(0));
    backups->resize(640, 300);  // as a user widens it to read its columns
    ok &= Save(*backups, output + "/restore.png");
  } else {
    ok = false;
  }
  std::printf("%s\n", ok ? "screenshots written" : "a screenshot could not be written");
  return ok ? 0 : 1;
}

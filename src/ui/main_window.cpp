#include "ui/main_window.h"

#include <QLabel>
#include <QMenuBar>

#include "app/backup_emptying.h"
#include "app/commands.h"
#include "app/restore.h"
#include "ui/about_window.h"
#include "ui/design.h"
#include "ui/frame.h"
#include "ui/qt_windows.h"
#include "ui/restore_window.h"
#include "ui/window_frame.h"
#include "view/version.h"

namespace qm::ui {

MainWindow::MainWindow(Settings& settings, QtWindows& windows)
    : settings_(settings), windows_(windows) {
  FrameWindow(*this, "mainWindow", "Selecting Aircraft", Border::kSizable);

  QMenu* folderMenu = menuBar()->addMenu("Temporaly_Folder");
  empty_ = folderMenu->addAction(design::kEmptyFolderItem);
  restore_ = folderMenu->addAction(design::kRestoreItem);
  QMenu* aboutMenu = menuBar()->addMenu("About");
  about_ = aboutMenu->addAction(kAboutTitle);

  auto* client = new QWidget(this);
  setCentralWidget(client);
  const design::Window& design = design::kMainWindow;
  Place<QLabel>(client, design, "introLabel")->setWordWrap(true);
  auto* frame = Place<Frame>(client, design, "aircraftFrame");
  list_ = Place<QListWidget>(frame, design, "aircraftList");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  remove_ = PlaceButton(client, design, "removeButton");
  setTabOrder(remove_, list_);
  resize(ClientSize(design) + QSize(0, menuBar()->sizeHint().height()));
  remove_->setFocus();

  windows_.SetAircraftList(list_);
  connect(remove_, &QPushButton::clicked, this, &MainWindow::RemoveSelected);
  connect(empty_, &QAction::triggered, this, &MainWindow::EmptyBackup);
  connect(restore_, &QAction::triggered, this, &MainWindow::ShowBackups);
  connect(about_, &QAction::triggered, this, &MainWindow::ShowAbout);
}

template <typename Command>
void MainWindow::RunCommand(Command&& command) {
  if (busy_) return;
  busy_ = true;
  try {
    command();
  } catch (const std::exception& error) {
    // What the layers below throw (a current directory gone, say) ends in a message.
    windows_.CloseProgress();
    windows_.ShowMessage(error.what(), MessageStyle::kOkExclamation);
  }
  busy_ = false;
}

void MainWindow::Load() {
  RunCommand([this] { LoadAircraftList(settings_, catalogue_, windows_); });
}

void MainWindow::RemoveSelected() {
  RunCommand([this] { RemoveSelectedVariation(settings_, catalogue_, windows_, {}); });
}

void MainWindow::EmptyBackup() {
  RunCommand([this] { EmptyBackupFolder(windows_); });
}

void MainWindow::ShowBackups() {
  RunCommand([this] {
    const std::vector<Backup> backups = ListBackups();
    if (backups.empty()) {
      windows_.ShowMessage("There is nothing in the Temporaly Folder to restore.",
                           MessageStyle::kOkInformation);
      return;
    }
    if (restoreWindow_) restoreWindow_->close();
    restoreWindow_ = new RestoreWindow(backups);
    connect(restoreWindow_, &RestoreWindow::RestoreChosen, this, &MainWindow::Restore);
    restoreWindow_->show();
  });
}

void MainWindow::Restore(const std::string& folder) {
  RunCommand([this, folder] {
    if (restoreWindow_) restoreWindow_->close();
    RestoreBackup(folder, windows_, {});
    LoadAircraftList(settings_, catalogue_, windows_);
  });
}

void MainWindow::ShowAbout() {
  RunCommand([] { AboutWindow::ShowSingle(); });
}

}  // namespace qm::ui

#include "ui/main_window.h"

#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <algorithm>

#include "ui/about_window.h"
#include "ui/design.h"
#include "ui/frame.h"
#include "ui/measured_once_delegate.h"
#include "ui/qt_windows.h"
#include "ui/restore_window.h"
#include "ui/window_frame.h"
#include "view/version.h"

namespace qm::ui {
namespace {

// A menu item's text without the key the design writes after a tab: the action shows its
// shortcut itself.
QString MenuText(const char* item) {
  const std::string text = item;
  return QString::fromLatin1(text.substr(0, text.find('\t')));
}

}  // namespace

MainWindow::MainWindow(Settings& settings, QtWindows& windows) : commands_(settings, windows) {
  FrameWindow(*this, "mainWindow", "Selecting Aircraft", Border::kSizable);

  QMenu* folderMenu = menuBar()->addMenu("Temporaly_Folder");
  empty_ = folderMenu->addAction(design::kEmptyFolderItem);
  restore_ = folderMenu->addAction(design::kRestoreItem);
  QMenu* aircraftMenu = menuBar()->addMenu("Aircraft");
  plan_ = aircraftMenu->addAction(MenuText(design::kPlanItem));
  plan_->setShortcut(QKeySequence(Qt::Key_F3));
  reload_ = aircraftMenu->addAction(MenuText(design::kReloadItem));
  reload_->setShortcut(QKeySequence(Qt::Key_F5));
  QMenu* aboutMenu = menuBar()->addMenu("About");
  about_ = aboutMenu->addAction(kAboutTitle);

  auto* client = new QWidget(this);
  setCentralWidget(client);
  const design::Window& design = design::kMainWindow;
  Place<QLabel>(client, design, "introLabel")->setWordWrap(true);
  auto* frame = Place<Frame>(client, design, "aircraftFrame");
  list_ = Place<QListWidget>(frame, design, "aircraftList");
  list_->setItemDelegate(new MeasuredOnceDelegate(list_));
  list_->setSelectionMode(design::ControlOf(design, "aircraftList").severalLines
                              ? QAbstractItemView::ExtendedSelection
                              : QAbstractItemView::SingleSelection);
  remove_ = PlaceButton(client, design, "removeButton");
  setTabOrder(remove_, list_);
  resize(ClientSize(design) + QSize(0, menuBar()->sizeHint().height()));
  remove_->setFocus();

  windows.SetAircraftList(list_);
  windows.OnStopAsked([window = QPointer<MainWindow>(this)] {
    if (window) window->commands_.RequestStop();
  });
  connect(remove_, &QPushButton::clicked, this, &MainWindow::RemoveSelected);
  connect(empty_, &QAction::triggered, this, &MainWindow::EmptyBackup);
  connect(plan_, &QAction::triggered, this, [this] { commands_.ShowPlan(SelectedLines()); });
  connect(reload_, &QAction::triggered, this, &MainWindow::Load);
  connect(restore_, &QAction::triggered, this, &MainWindow::ShowBackups);
  connect(about_, &QAction::triggered, this, &MainWindow::ShowAbout);
}

void MainWindow::Load() {
  commands_.Load();
}

std::vector<int> MainWindow::SelectedLines() const {
  std::vector<int> lines;
  for (const QListWidgetItem* item : list_->selectedItems()) lines.push_back(list_->row(item));
  std::sort(lines.begin(), lines.end());
  return lines;
}

void MainWindow::RemoveSelected() {
  const std::vector<int> lines = SelectedLines();
  const int scrolled = list_->verticalScrollBar()->value();
  commands_.RemoveSelected(lines);
  // The list changed in place: it stays where it was, on the line after the removed ones.
  if (lines.empty() || list_->count() == 0) return;
  list_->setCurrentRow(std::min(lines.front(), list_->count() - 1));
  list_->verticalScrollBar()->setValue(scrolled);
}

void MainWindow::EmptyBackup() {
  commands_.EmptyBackup();
}

void MainWindow::ShowBackups() {
  ShowBackupsAt({}, {});
}

void MainWindow::ShowBackupsAt(std::optional<int> line, std::optional<QRect> geometry) {
  commands_.OfferBackups([this, line, geometry](const std::vector<Backup>& backups) {
    if (restoreWindow_) restoreWindow_->close();
    restoreWindow_ = new RestoreWindow(backups, line);
    if (geometry) restoreWindow_->setGeometry(*geometry);
    connect(restoreWindow_, &RestoreWindow::RestoreChosen, this, &MainWindow::Restore);
    connect(restoreWindow_, &RestoreWindow::DeleteChosen, this, &MainWindow::DeleteBackup);
    restoreWindow_->show();
  });
}

void MainWindow::Restore(const std::string& folder) {
  if (commands_.busy()) return;
  if (restoreWindow_) restoreWindow_->close();
  commands_.Restore(folder);
}

void MainWindow::DeleteBackup(const std::string& folder) {
  if (commands_.busy()) return;
  // The list as it is now, where it was, or the word that nothing is left.
  std::optional<int> line;
  std::optional<QRect> geometry;
  if (restoreWindow_) {
    line = restoreWindow_->SelectedLine();
    geometry = restoreWindow_->geometry();
    restoreWindow_->close();
  }
  commands_.DeleteBackup(folder);
  ShowBackupsAt(line, geometry);
}

void MainWindow::ShowAbout() {
  commands_.Run([this] { AboutWindow::ShowSingle(AboutBanner(commands_.settings())); });
}

}  // namespace qm::ui

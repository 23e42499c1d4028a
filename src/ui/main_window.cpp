/*
 * Builds the aircraft selection window from its design and passes menu actions and button presses
 * to commands_, which holds the settings and the QtWindows. The find bar filters the list through
 * windows_.FilterAircraftList, so rows are turned into aircraft lines with windows_.ListLinesOf
 * before use. The find bar is built on first use in the intro label's place and swapped with it. A
 * new restore window replaces the old one each time backups are offered. Restore and delete
 * requests are ignored while commands_ is busy.
 */
#include "ui/main_window.h"

#include <QKeyEvent>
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
  // "X\tF3" gives "X"; with no tab, find returns npos and the whole text is kept.
  return QString::fromLatin1(text.substr(0, text.find('\t')));
}

}  // namespace

MainWindow::MainWindow(Settings& settings, QtWindows& windows)
    : commands_(settings, windows), windows_(windows) {
  FrameWindow(*this, "mainWindow", "Selecting Aircraft", Border::kSizable);

  QMenu* folderMenu = menuBar()->addMenu("Temporaly_Folder");
  empty_ = folderMenu->addAction(design::kEmptyFolderItem);
  restore_ = folderMenu->addAction(design::kRestoreItem);
  QMenu* aircraftMenu = menuBar()->addMenu("Aircraft");
  plan_ = aircraftMenu->addAction(MenuText(design::kPlanItem));
  plan_->setShortcut(QKeySequence(Qt::Key_F3));
  reload_ = aircraftMenu->addAction(MenuText(design::kReloadItem));
  reload_->setShortcut(QKeySequence(Qt::Key_F5));
  find_ = aircraftMenu->addAction(MenuText(design::kFindItem));
  find_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  QMenu* aboutMenu = menuBar()->addMenu("About");
  about_ = aboutMenu->addAction(kAboutTitle);

  auto* client = new QWidget(this);
  setCentralWidget(client);
  const design::Window& design = design::kMainWindow;
  intro_ = Place<QLabel>(client, design, "introLabel");
  intro_->setWordWrap(true);
  auto* frame = Place<Frame>(client, design, "aircraftFrame");
  list_ = Place<QListWidget>(frame, design, "aircraftList");
  list_->setItemDelegate(new MeasuredOnceDelegate(list_));
  list_->setSelectionMode(design::ControlOf(design, "aircraftList").severalLines
                              ? QAbstractItemView::ExtendedSelection
                              : QAbstractItemView::SingleSelection);
  remove_ = PlaceButton(client, design, "removeButton");
  setTabOrder(remove_, list_);
  // The design's client size does not count the menu bar, so its height is added.
  resize(ClientSize(design) + QSize(0, menuBar()->sizeHint().height()));
  remove_->setFocus();

  windows.SetAircraftList(list_);
  // The QPointer guard makes a stop request arriving after the window is gone do nothing.
  windows.OnStopAsked([window = QPointer<MainWindow>(this)] {
    if (window) window->commands_.RequestStop();
  });
  connect(remove_, &QPushButton::clicked, this, &MainWindow::RemoveSelected);
  connect(empty_, &QAction::triggered, this, &MainWindow::EmptyBackup);
  connect(plan_, &QAction::triggered, this, [this] { commands_.ShowPlan(SelectedLines()); });
  connect(reload_, &QAction::triggered, this, &MainWindow::Load);
  connect(find_, &QAction::triggered, this, &MainWindow::OpenFindBar);
  list_->installEventFilter(this);
  connect(restore_, &QAction::triggered, this, &MainWindow::ShowBackups);
  connect(about_, &QAction::triggered, this, &MainWindow::ShowAbout);
}

void MainWindow::Load() {
  commands_.Load();
  ShowShownCount();
}

std::vector<int> MainWindow::SelectedRows() const {
  std::vector<int> rows;
  for (const QListWidgetItem* item : list_->selectedItems()) rows.push_back(list_->row(item));
  // selectedItems promises no row order, and RemoveSelected relies on front() being the topmost
  // row.
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::vector<int> MainWindow::SelectedLines() const {
  return windows_.ListLinesOf(SelectedRows());
}

void MainWindow::RemoveSelected() {
  const std::vector<int> rows = SelectedRows();
  // The scroll position is read before the removal changes the list.
  const int scrolled = list_->verticalScrollBar()->value();
  commands_.RemoveSelected(windows_.ListLinesOf(rows));
  ShowShownCount();
  // The list changed in place: it stays where it was, on the line after the removed ones.
  if (rows.empty() || list_->count() == 0) return;
  // Removing rows 4 to 6 of 10 leaves 7, and row 4 is now the line that was row 7. Removing the
  // last rows clamps to count() - 1.
  list_->setCurrentRow(std::min(rows.front(), list_->count() - 1));
  list_->verticalScrollBar()->setValue(scrolled);
}

void MainWindow::MakeFindBar() {
  const design::Window& bar = design::kFindBar;
  findBar_ = new QWidget(centralWidget());
  findBar_->setObjectName(bar.name);
  findBar_->setGeometry(intro_->geometry());
  // The design places the bar's controls in client coordinates, but they live inside the bar. A
  // control at (20, 10) with the intro at (8, 8) moves to (12, 2).
  const QPoint origin = -intro_->geometry().topLeft();  // the design places it in the client
  auto* label = Place<QLabel>(findBar_, bar, "findLabel");
  findText_ = Place<QLineEdit>(findBar_, bar, "findText");
  findCount_ = Place<QLabel>(findBar_, bar, "findCount");
  for (QWidget* control : std::initializer_list<QWidget*>{label, findText_, findCount_})
    control->move(control->pos() + origin);
  findCount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  findText_->installEventFilter(this);
  connect(findText_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Every keystroke filters the list again and refreshes the count.
    windows_.FilterAircraftList(ToAnsi(text));
    ShowShownCount();
  });
}

void MainWindow::OpenFindBar() {
  if (!findBar_) MakeFindBar();
  // The focus is recorded only when the bar was closed, so pressing Ctrl+F while typing does not
  // record the find text itself.
  if (!FindBarOpen()) focusBeforeFind_ = focusWidget();
  intro_->hide();
  findBar_->show();
  ShowShownCount();
  findText_->setFocus();
  findText_->selectAll();
}

void MainWindow::CloseFindBar() {
  if (!FindBarOpen()) return;
  const bool typing = focusWidget() == findText_;
  findText_->clear();  // the whole list again
  findBar_->hide();
  intro_->show();
  // From the bar back where it was opened from; elsewhere the focus stays where it is.
  if (!typing) return;
  // With no focus recorded, the list takes it.
  if (focusBeforeFind_) {
    focusBeforeFind_->setFocus();
  } else {
    list_->setFocus();
  }
}

void MainWindow::ShowShownCount() {
  // The count shows only while the bar is open; with it closed there is nothing to update.
  if (!FindBarOpen()) return;
  const FilteredList& lines = windows_.aircraftLines();
  findCount_->setText(QString::fromStdString(ShownCountText(lines.ShownCount(), lines.size())));
}

// Esc wherever the focus is (the remove button, say, after a removal) closes the find bar.
void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && FindBarOpen()) {
    CloseFindBar();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

// In the find bar, Ctrl+A selects the lines the list shows (the text typed is short), and
// Down or Enter goes on into the list; Esc there or in the list closes the bar.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses are handled here; every other event goes on to the base class.
  if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Escape && FindBarOpen()) {
    CloseFindBar();
    return true;
  }
  // Watched objects other than the find text, such as the list, get only the Esc handling above.
  if (watched != findText_) return false;
  if (key->matches(QKeySequence::SelectAll)) {
    list_->selectAll();
    return true;
  }
  if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    list_->setFocus();
    // NoUpdate makes row 0 current without selecting it, so a selection made with Ctrl+A stays.
    if (list_->currentRow() < 0 && list_->count() > 0)
      list_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    return true;
  }
  return false;
}

void MainWindow::EmptyBackup() {
  commands_.EmptyBackup();
}

void MainWindow::ShowBackups() {
  ShowBackupsAt({}, {});
}

void MainWindow::ShowBackupsAt(std::optional<int> line, std::optional<QRect> geometry) {
  commands_.OfferBackups([this, line, geometry](const std::vector<Backup>& backups) {
    // Any earlier restore window is closed first, so this window keeps at most one open.
    if (restoreWindow_) restoreWindow_->close();
    restoreWindow_ = new RestoreWindow(backups, line);
    if (geometry) restoreWindow_->setGeometry(*geometry);
    connect(restoreWindow_, &RestoreWindow::RestoreChosen, this, &MainWindow::Restore);
    connect(restoreWindow_, &RestoreWindow::DeleteChosen, this, &MainWindow::DeleteBackup);
    restoreWindow_->show();
  });
}

void MainWindow::Restore(const std::string& folder) {
  // While a command is running, a second one would start over it, so the request is dropped.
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
    // The selected line and the geometry are taken before closing, so the list shown again opens
    // in the same place on the same line.
    geometry = restoreWindow_->geometry();
    restoreWindow_->close();
  }
  commands_.DeleteBackup(folder);
  ShowBackupsAt(line, geometry);
}

void MainWindow::ShowAbout() {
  // The About window is opened through commands_.Run, with the banner built from the current
  // settings.
  commands_.Run([this] { AboutWindow::ShowSingle(AboutBanner(commands_.settings())); });
}

}  // namespace qm::ui

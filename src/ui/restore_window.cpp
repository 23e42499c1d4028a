/*
 * Shows the backups as a sortable four-column tree whose lines each hold an index into the
 * window's own copy of the backups, so sorting never loses which backup a line is. The restore
 * button, Enter or a double-click emit RestoreChosen, and Delete emits DeleteChosen, with the
 * selected backup's folder; Escape or cancel closes the window, which then deletes itself.
 */
#include "ui/restore_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QShortcut>

#include "ui/design.h"
#include "ui/frame.h"
#include "ui/window_frame.h"

namespace qm::ui {
namespace {

enum Column { kTitle, kFolder, kWhen, kState };

// A backup's line: sorted by its title, folder and state as text, without regard to letter
// case, and by when as the list of backups orders them.
class BackupLine : public QTreeWidgetItem {
 public:
  BackupLine(const std::vector<Backup>& backups, int index) : backups_(backups), index_(index) {
    const Backup& backup = backups[static_cast<std::size_t>(index)];
    setText(kTitle, backup.title.empty() ? QStringLiteral("(no record)") : FromAnsi(backup.title));
    setText(kFolder, FromAnsi(backup.folder));
    setText(kWhen, FromAnsi(backup.when));
    setText(kState, QString::fromLatin1(BackupStateText(backup.state)));
  }

  int index() const { return index_; }

  bool operator<(const QTreeWidgetItem& other) const override {
    const auto& line = static_cast<const BackupLine&>(other);
    // Without a tree widget the comparison falls back to the when column.
    const int column = treeWidget() ? treeWidget()->sortColumn() : kWhen;
    // The arguments are swapped: this line sorts first when the other backup is newer.
    if (column == kWhen)  // older first, as an ascending sort goes
      return IsNewer(backups_[static_cast<std::size_t>(line.index_)],
                     backups_[static_cast<std::size_t>(index_)]);
    // Other columns compare their shown text with case ignored, so untitled lines sort as (no
    // record).
    return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
  }

 private:
  // Refers to the window's backups_, so the window must outlive every line; its tree owns them.
  const std::vector<Backup>& backups_;
  int index_;
};

}  // namespace

RestoreWindow::RestoreWindow(const std::vector<Backup>& backups, std::optional<int> selected)
    : backups_(backups) {
  FrameWindow(*this, "restoreWindow", "Restoring Aircraft", Border::kSizable);
  setAttribute(Qt::WA_DeleteOnClose);
  // Application modality keeps input from the program's other windows while it is open.
  setWindowModality(Qt::ApplicationModal);
  const design::Window& design = design::kRestoreWindow;
  setMinimumSize(ClientSize(design));
  resize(ClientSize(design));
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);

  Place<QLabel>(this, design, "introLabel")->setWordWrap(true);
  frame_ = Place<Frame>(this, design, "backupFrame");
  list_ = Place<QTreeWidget>(frame_, design, "backupList");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setHeaderLabels({"Title", "Folder", "When", "State"});
  for (int i = 0; i < static_cast<int>(backups_.size()); ++i)
    list_->addTopLevelItem(new BackupLine(backups_, i));
  // Lines are added before sorting is turned on; sortByColumn then orders them newest first.
  list_->setSortingEnabled(true);
  list_->sortByColumn(kWhen, Qt::DescendingOrder);
  for (int column = kTitle; column <= kState; ++column) list_->resizeColumnToContents(column);
  // `selected` is a row of the sorted list, clamped to its range: with five lines, 7 selects row 4
  // and -2 row 0.
  if (selected && list_->topLevelItemCount() > 0)
    list_->setCurrentItem(
        list_->topLevelItem(std::clamp(*selected, 0, list_->topLevelItemCount() - 1)));

  cancel_ = PlaceButton(this, design, "cancelButton");
  restore_ = PlaceButton(this, design, "restoreButton");
  setTabOrder(restore_, cancel_);
  setTabOrder(cancel_, list_);
  (selected ? static_cast<QWidget*>(list_) : restore_)->setFocus();

  connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
  connect(restore_, &QPushButton::clicked, this, &RestoreWindow::ChooseSelected);
  connect(list_, &QTreeWidget::itemActivated, this, &RestoreWindow::ChooseSelected);
  new QShortcut(QKeySequence(Qt::Key_Delete), this, this, [this] {
    if (const Backup* backup = Selected()) emit DeleteChosen(backup->folder);
  });
}

std::optional<int> RestoreWindow::SelectedLine() const {
  const QList<QTreeWidgetItem*> lines = list_->selectedItems();
  if (lines.empty()) return std::nullopt;
  // A row in the current sort order, not an index into backups_.
  return list_->indexOfTopLevelItem(lines.front());
}

const Backup* RestoreWindow::Selected() const {
  const QList<QTreeWidgetItem*> lines = list_->selectedItems();
  if (lines.empty()) return nullptr;
  // The line's stored index reads backups_ directly, whatever the sort order.
  return &backups_.at(static_cast<std::size_t>(static_cast<BackupLine*>(lines.front())->index()));
}

void RestoreWindow::ChooseSelected() {
  if (const Backup* backup = Selected()) emit RestoreChosen(backup->folder);
}

// At the designed size everything stands where the design puts it; a larger window gives its
// extra room to the list, and the buttons keep to the bottom, the restore button to the right.
void RestoreWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const design::Window& design = design::kRestoreWindow;
  // How far the window exceeds its designed size; at the minimum size it is zero and every control
  // takes its designed place. At 80 wider and 40 taller the list grows by 80 by 40, the restore
  // button moves 80 right and 40 down, and the cancel button 40 down.
  const QSize extra = size() - ClientSize(design);
  const auto grown = [&](const char* name, int width, int height) {
    const QRect designed = ToRect(design::ControlOf(design, name).place);
    return QRect(designed.topLeft(), designed.size() + QSize(width, height));
  };
  frame_->setGeometry(grown("backupFrame", extra.width(), extra.height()));
  list_->setGeometry(grown("backupList", extra.width(), extra.height()));
  findChild<QLabel*>("introLabel")->setGeometry(grown("introLabel", extra.width(), 0));
  cancel_->setGeometry(grown("cancelButton", 0, 0).translated(0, extra.height()));
  restore_->setGeometry(grown("restoreButton", 0, 0).translated(extra.width(), extra.height()));
}

}  // namespace qm::ui

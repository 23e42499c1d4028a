#include "ui/restore_window.h"

#include <QLabel>
#include <QShortcut>

#include "ui/design.h"
#include "ui/frame.h"
#include "ui/window_frame.h"

namespace qm::ui {

RestoreWindow::RestoreWindow(const std::vector<Backup>& backups) : backups_(backups) {
  FrameWindow(*this, "restoreWindow", "Restoring Aircraft", Border::kFixedDialogWithCloseBox);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(ClientSize(design::kRestoreWindow));
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);

  const design::Window& design = design::kRestoreWindow;
  Place<QLabel>(this, design, "introLabel")->setWordWrap(true);
  auto* frame = Place<Frame>(this, design, "backupFrame");
  list_ = Place<QListWidget>(frame, design, "backupList");
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const Backup& backup : backups_) list_->addItem(LineOf(backup));
  cancel_ = PlaceButton(this, design, "cancelButton");
  restore_ = PlaceButton(this, design, "restoreButton");
  setTabOrder(restore_, cancel_);
  setTabOrder(cancel_, list_);
  restore_->setFocus();

  connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
  new QShortcut(QKeySequence(Qt::Key_Delete), this, this, [this] {
    const int row = list_->currentRow();
    if (row < 0 || list_->selectedItems().empty()) return;
    emit DeleteChosen(backups_.at(static_cast<std::size_t>(row)).folder);
  });
  connect(restore_, &QPushButton::clicked, this, [this] {
    const int row = list_->currentRow();
    if (row < 0 || list_->selectedItems().empty()) return;
    emit RestoreChosen(backups_.at(static_cast<std::size_t>(row)).folder);
  });
}

QString RestoreWindow::LineOf(const Backup& backup) {
  return FromAnsi(BackupLine(backup));
}

}  // namespace qm::ui

#include "ui/restore_window.h"

#include <QLabel>

#include "ui/design.h"
#include "ui/frame.h"
#include "ui/window_frame.h"

namespace qm::ui {

RestoreWindow::RestoreWindow(const std::vector<Backup>& backups) : backups_(backups) {
  FrameWindow(*this, "restoreWindow", "Restoring Aircraft", Border::kFixedDialogWithCloseBox);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(Twips(0, 0, 4605, 3750).size());

  auto* intro = Place<QLabel>(this, "introLabel", Twips(120, 120, 4335, 495),
                              "From the following list, select the removed aircraft you want to "
                              "put back into your Microsoft Flight Simulator folder.");
  intro->setWordWrap(true);
  auto* frame = Place<Frame>(this, "backupFrame", Twips(120, 600, 4335, 2415), "Backup List");
  list_ = Place<QListWidget>(frame, "backupList", Twips(120, 240, 4095, 2010));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const Backup& backup : backups_) list_->addItem(LineOf(backup));
  cancel_ = PlaceButton(this, "cancelButton", Twips(120, 3120, 1455, 495), "CANCEL");
  restore_ =
      PlaceButton(this, "restoreButton", Twips(1680, 3120, 2775, 495), "RESTORE SELECTED AIRCRAFT");
  setTabOrder(restore_, cancel_);
  setTabOrder(cancel_, list_);
  restore_->setFocus();

  connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
  connect(restore_, &QPushButton::clicked, this, [this] {
    const int row = list_->currentRow();
    if (row < 0 || list_->selectedItems().empty()) return;
    emit RestoreChosen(backups_.at(static_cast<std::size_t>(row)).folder);
  });
}

QString RestoreWindow::LineOf(const Backup& backup) {
  const std::string title = backup.title.empty() ? "(no record)" : backup.title;
  return FromAnsi(title + "  (" + backup.folder + ", " + BackupStateText(backup.state) + ")");
}

}  // namespace qm::ui

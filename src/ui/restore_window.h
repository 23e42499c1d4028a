#pragma once

#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <string>
#include <vector>

#include "app/restore_command.h"

namespace qm::ui {

// "Restoring Aircraft": the backups in the Temporaly Folder, one line each (title, folder,
// complete or interrupted), and the buttons that put the selected one back or close the
// window. It stays in front of the program's other windows while it is open.
class RestoreWindow : public QWidget {
  Q_OBJECT

 public:
  explicit RestoreWindow(const std::vector<Backup>& backups);

  QListWidget* backupList() const { return list_; }
  QPushButton* restoreButton() const { return restore_; }
  QPushButton* cancelButton() const { return cancel_; }

  // The line a backup has in the list.
  static QString LineOf(const Backup& backup);

 signals:
  // The restore button, with a line selected: the backup's folder below Temp_Path.
  void RestoreChosen(const std::string& folder);
  // The Delete key, with a line selected: the backup to delete.
  void DeleteChosen(const std::string& folder);

 private:
  std::vector<Backup> backups_;
  QListWidget* list_;
  QPushButton* restore_;
  QPushButton* cancel_;
};

}  // namespace qm::ui

#pragma once

#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "app/restore_command.h"

class QResizeEvent;

namespace qm::ui {

// "Restoring Aircraft": the backups in the Temporaly Folder, one line each in columns (title,
// folder, when, state), the newest first; a click on a column's header sorts by it. The
// buttons put the selected one back (as do Enter and a double-click) or close the window. It
// opens at its designed size; made larger, the list follows it. It stays in front of the
// program's other windows while it is open.
class RestoreWindow : public QWidget {
  Q_OBJECT

 public:
  // `selected`: the line to select at first, as a list shown again after a deletion keeps its
  // place.
  explicit RestoreWindow(const std::vector<Backup>& backups, std::optional<int> selected = {});

  QTreeWidget* backupList() const { return list_; }
  QPushButton* restoreButton() const { return restore_; }
  QPushButton* cancelButton() const { return cancel_; }

  // The selected line's place in the list as shown; nothing without a selection.
  std::optional<int> SelectedLine() const;

 signals:
  // The restore button, Enter or a double-click, with a line selected: the backup's folder
  // below Temp_Path.
  void RestoreChosen(const std::string& folder);
  // The Delete key, with a line selected: the backup to delete.
  void DeleteChosen(const std::string& folder);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The backup of the selected line, if any.
  const Backup* Selected() const;
  void ChooseSelected();

  std::vector<Backup> backups_;
  QWidget* frame_;
  QTreeWidget* list_;
  QPushButton* restore_;
  QPushButton* cancel_;
};

}  // namespace qm::ui

#pragma once

#include <QListWidget>
#include <string>

namespace qm::ui {

// The folder tree around one path of the Windows view: the drive's root and each folder down
// to the path, then the path's sub-folders (hidden ones left out). Opening an entry (double
// click or Enter) makes it the path. Every change of the path signals PathChanged before
// SetPath returns, as the setup window's handlers expect.
class FolderList : public QListWidget {
  Q_OBJECT

 public:
  explicit FolderList(QWidget* parent);

  // A full path ("C:\", "C:\FS2002"); a drive alone ("C:") means the process's current
  // directory when it lies on that drive, and the drive's root otherwise. Throws
  // platform::FsError, leaving the list as it was, when the folder cannot be read.
  void SetPath(const std::string& path);
  const std::string& Path() const { return path_; }  // a drive root ends in "\"

 signals:
  void PathChanged();
  // Opening an entry failed: the folder could not be read.
  void OpenFailed(const QString& reason);

 private:
  void Open(QListWidgetItem* item);

  std::string path_;
};

}  // namespace qm::ui

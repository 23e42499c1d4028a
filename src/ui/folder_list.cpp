/*
 * Fills the list from FolderTreeAround's lines and indents each by two spaces per level of depth.
 * Each item carries its full path under kPathRole. Activating an item rebuilds the list around
 * that path; a read failure is reported by the OpenFailed signal instead of a thrown exception.
 */
#include "ui/folder_list.h"

#include <QStyle>

#include "app/folder_tree.h"
#include "platform/fs_error.h"
#include "ui/design.h"

namespace qm::ui {
namespace {
constexpr int kPathRole = Qt::UserRole;
}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemActivated, this, &FolderList::Open);
}

void FolderList::SetPath(const std::string& requested) {
  // The tree is built before anything is cleared, so a throw here leaves path_ and the items as
  // they were.
  const FolderTree tree = FolderTreeAround(requested);
  path_ = tree.path;
  clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  for (const FolderTreeLine& line : tree.lines) {
    auto* item = new QListWidgetItem(line.open ? open : closed,
                                     QString(line.depth * 2, ' ') + FromAnsi(line.name), this);
    // The path is stored as the ANSI bytes, so Open gets it back unchanged without a Unicode round
    // trip.
    item->setData(kPathRole, QByteArray::fromStdString(line.path));
  }
  setCurrentRow(static_cast<int>(tree.currentLine));
  emit PathChanged();
}

void FolderList::Open(QListWidgetItem* item) {
  const std::string path = item->data(kPathRole).toByteArray().toStdString();
  try {
    SetPath(path);
  } catch (const platform::FsError& error) {
    // Open runs from Qt's event loop, so the error becomes a signal rather than leaving the slot.
    emit OpenFailed(FromAnsi(error.what()));
  }
}

}  // namespace qm::ui

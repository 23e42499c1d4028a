#include "ui/folder_list.h"

#include <QStyle>

#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "ui/design.h"

namespace qm::ui {
namespace {

constexpr int kPathRole = Qt::UserRole;

// "C:" as the folder it stands for.
std::string FolderOfDrive(const std::string& drive) {
  try {
    const std::string current = platform::CurrentDirectory();
    if (platform::AnsiUpper(current.substr(0, 2)) == platform::AnsiUpper(drive)) return current;
  } catch (const platform::FsError&) {
  }
  return drive + "\\";
}

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemActivated, this, &FolderList::Open);
}

void FolderList::SetPath(const std::string& requested) {
  const std::string wanted = requested.size() == 2 ? FolderOfDrive(requested) : requested;
  const auto spelled = platform::SpelledOnDisk(wanted);
  if (!spelled || !(platform::GetAttributes(*spelled) & platform::kDirectory))
    throw platform::FsError("open folder", wanted, "there is no such folder");
  const platform::FolderListing listing =
      platform::ListFolderEntries(*spelled, platform::ListFilter::kNormalOrDirectory);

  path_ = *spelled;
  clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  // The root, then each level down to the path, then the path's sub-folders.
  std::string level = path_.substr(0, 3);
  int depth = 0;
  auto add = [this](const QIcon& icon, const std::string& name, const std::string& path,
                    int indent) {
    auto* item = new QListWidgetItem(icon, QString(indent * 2, ' ') + FromAnsi(name), this);
    item->setData(kPathRole, QByteArray::fromStdString(path));
    return item;
  };
  add(open, level, level, depth);
  for (std::size_t start = 3; start < path_.size();) {
    std::size_t end = path_.find('\\', start);
    if (end == std::string::npos) end = path_.size();
    level = path_.substr(0, end);
    add(open, path_.substr(start, end - start), level, ++depth);
    start = end + 1;
  }
  setCurrentRow(count() - 1);
  const std::string parent = path_.back() == '\\' ? path_ : path_ + "\\";
  for (const platform::ListedEntry& entry : listing.entries) {
    if (entry.isFolder) add(closed, entry.name, parent + entry.name, depth + 1);
  }
  emit PathChanged();
}

void FolderList::Open(QListWidgetItem* item) {
  const std::string path = item->data(kPathRole).toByteArray().toStdString();
  try {
    SetPath(path);
  } catch (const platform::FsError& error) {
    emit OpenFailed(FromAnsi(error.what()));
  }
}

}  // namespace qm::ui

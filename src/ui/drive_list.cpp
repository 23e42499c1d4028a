#include "ui/drive_list.h"

#include <QSignalBlocker>

#include "platform/filesystem.h"
#include "platform/fs_error.h"

namespace qm::ui {

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  for (const char letter : platform::ListDrives()) addItem(QString("%1:").arg(QChar(letter)));
  try {
    SelectDrive(platform::CurrentDirectory().substr(0, 2));
  } catch (const platform::FsError&) {
    // A current directory no drive maps: the first drive stays selected.
  }
  // A change of drive, not every pick: picking the drive already shown changes nothing.
  connect(this, &QComboBox::currentIndexChanged, this, &DriveList::DriveChanged);
}

std::string DriveList::Drive() const {
  return currentText().toStdString();
}

void DriveList::SelectDrive(const std::string& drive) {
  const int index = findText(QString::fromStdString(drive), Qt::MatchFixedString);
  const QSignalBlocker quiet(this);
  if (index >= 0) setCurrentIndex(index);
}

}  // namespace qm::ui

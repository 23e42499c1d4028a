#pragma once

#include <QComboBox>
#include <string>

namespace qm::ui {

// The drives of the Windows view (the Wine prefix's drives on Linux), the current one
// selected. Picking another one signals DriveChanged (picking the same one does not); the code
// can put the previous one back.
class DriveList : public QComboBox {
  Q_OBJECT

 public:
  explicit DriveList(QWidget* parent);

  std::string Drive() const;                   // "C:", which the folder list takes as a path
  void SelectDrive(const std::string& drive);  // without signalling

 signals:
  void DriveChanged();
};

}  // namespace qm::ui

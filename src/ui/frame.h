#pragma once

#include <QGroupBox>

namespace qm::ui {

// A frame as the windows were designed with it: an etched border whose top runs through the
// middle of the caption, the caption drawn in that border, and the controls placed from the
// frame's top-left corner inside it.
class Frame : public QGroupBox {
  Q_OBJECT

 public:
  Frame(const QString& caption, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qm::ui

#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace qm::ui {

// The start window: the program's picture with its titles; its timer says when start-up is
// due, three seconds after the window appears.
class StartWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHandOverMs = 3000;

  StartWindow();
  QTimer* timer() const { return timer_; }

 signals:
  void HandOverDue();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
  QTimer* timer_;
};

}  // namespace qm::ui

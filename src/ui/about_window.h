#pragma once

#include <QWidget>

namespace qm::ui {

// "About Quillmoor v3.1". There is one at a time: asking for it again while it is open
// brings that one forward; OK closes it.
class AboutWindow : public QWidget {
  Q_OBJECT

 public:
  static AboutWindow* ShowSingle();
  static AboutWindow* Current();

 private:
  AboutWindow();
};

}  // namespace qm::ui

#pragma once

#include <QLabel>
#include <QWidget>
#include <string>

#include "view/version.h"

namespace qm::ui {

// "About Quillmoor v3.1". There is one at a time: asking for it again while it is open
// brings that one forward; OK closes it.
class AboutWindow : public QWidget {
  Q_OBJECT

 public:
  // `banner`: the title's text (app's AboutBanner), which names a later simulator in use.
  static AboutWindow* ShowSingle(const std::string& banner = kVersionBanner);
  static AboutWindow* Current();

 private:
  AboutWindow();

  QLabel* title_ = nullptr;
};

}  // namespace qm::ui

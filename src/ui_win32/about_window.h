#pragma once

#include <functional>

#include "ui_win32/designed_window.h"

namespace qm::win32 {

// "About Quillmoor v3.1". There is one at a time: asking for it again while it is open
// brings that one forward; OK or the close box closes it.
class AboutWindow : public DesignedWindow {
 public:
  // `closed` is called when the window closes by hand (OK or its close box).
  static AboutWindow* ShowSingle(std::function<void()> closed = {});
  static AboutWindow* Current();  // the open one, if any
  static void CloseCurrent();

 protected:
  void OnCommand(std::string_view control, int notification) override;
  bool OnKey(WPARAM key) override;
  void OnCloseRequest() override;

 private:
  AboutWindow();
  void CloseByHand();

  std::function<void()> closed_;
};

}  // namespace qm::win32

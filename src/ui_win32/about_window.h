#pragma once

#include <functional>
#include <string>

#include "ui_win32/designed_window.h"
#include "view/version.h"

namespace qm::win32 {

// "About Quillmoor v3.1". There is one at a time: asking for it again while it is open
// brings that one forward; OK or the close box closes it.
class AboutWindow : public DesignedWindow {
 public:
  // `closed` is called when the window closes by hand (OK or its close box). `banner`: the
  // title's text (app's AboutBanner), which names a later simulator in use.
  static AboutWindow* ShowSingle(std::function<void()> closed = {},
                                 const std::string& banner = kVersionBanner);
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

#pragma once

#include <functional>

#include "ui_win32/designed_window.h"

namespace qm::win32 {

// The start window: the program's picture with its titles; its timer calls `handOverDue`
// once, three seconds after the window is made.
class StartWindow : public DesignedWindow {
 public:
  static constexpr UINT kHandOverMs = 3000;

  explicit StartWindow(std::function<void()> handOverDue);
  ~StartWindow() override;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  HBRUSH OnControlColours(std::string_view control, HDC dc) override;

 private:
  std::function<void()> handOverDue_;
  HBITMAP picture_ = nullptr;
  HBRUSH loadingBrush_;
};

}  // namespace qm::win32

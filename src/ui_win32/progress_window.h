#pragma once

#include <string>

#include "ui_win32/designed_window.h"

namespace qm::win32 {

// "Processing...": the common controls' progress bar and the status text that a load, a
// removal or the emptying drive. The bar keeps its minimum, maximum and value as floats, as
// the logic sets them, and shows the value's share of the range. The work that drives it
// does not return to the message loop, so each refresh paints at once.
class ProgressWindow : public DesignedWindow {
 public:
  ProgressWindow();

  void ShowPainted();
  void SetMinimum(float value);
  void SetMaximum(float value);
  void SetValue(float value);
  float Value() const { return value_; }
  void RefreshBar();
  void SetStatus(const std::string& text);
  void RefreshStatus();

  int BarPosition() const;  // of kBarSteps
  static constexpr int kBarSteps = 1000;

 private:
  void ShowShare();

  float minimum_ = 0;
  float maximum_ = 100;
  float value_ = 0;
};

}  // namespace qm::win32

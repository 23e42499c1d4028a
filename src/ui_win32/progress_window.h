#pragma once

#include <functional>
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
  // How far the stage's files have got, after the window's caption; empty text shows none.
  void SetFiles(const std::string& text);
  // Called when the user asks the work to stop (Esc, or the close box); without one, neither
  // does anything.
  void OnStopAsked(std::function<void()> stop) { stop_ = std::move(stop); }
  // Lets the user's Esc or close reach the window, as the files of a long stage move.
  void TakeInput();

  int BarPosition() const;  // of kBarSteps
  static constexpr int kBarSteps = 1000;

 protected:
  bool OnKey(WPARAM key) override;
  void OnCloseRequest() override;

 private:
  void AskToStop();
  void ShowShare();

  float minimum_ = 0;
  float maximum_ = 100;
  float value_ = 0;
  std::function<void()> stop_;
};

}  // namespace qm::win32

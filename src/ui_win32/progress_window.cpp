/*
 * Shows a float progress as thousandths on a common-controls bar, and paints or takes input on
 * demand, because the work that drives it keeps the message loop waiting. The minimum, maximum and
 * value are kept here, and each setter recomputes the bar's position from all three.
 */
#include "ui_win32/progress_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "ui_win32/message_loop.h"

namespace qm::win32 {

ProgressWindow::ProgressWindow() : DesignedWindow(design::kProgressWindow, Border::kFixedDialog) {
  // The bar counts from 0 to kBarSteps, so the float share keeps three digits.
  SendMessageA(Control("progressBar"), PBM_SETRANGE32, 0, kBarSteps);
  SendMessageA(Control("progressBar"), PBM_SETPOS, 0, 0);
}

void ProgressWindow::ShowPainted() {
  ShowWindow(handle(), SW_SHOWNORMAL);
  RedrawWindow(handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PaintPending();
}

void ProgressWindow::SetMinimum(float value) {
  minimum_ = value;
  ShowShare();
}

void ProgressWindow::SetMaximum(float value) {
  maximum_ = value;
  ShowShare();
}

void ProgressWindow::SetValue(float value) {
  value_ = value;
  ShowShare();
}

void ProgressWindow::RefreshBar() {
  UpdateWindow(Control("progressBar"));
  PaintPending();
}

void ProgressWindow::SetStatus(const std::string& text) {
  SetWindowTextA(Control("statusLabel"), text.c_str());
  // A new status drops the previous stage's file count from the caption.
  SetFiles("");
}

void ProgressWindow::SetFiles(const std::string& text) {
  const std::string caption = design::kProgressWindow.caption;
  SetWindowTextA(handle(), (text.empty() ? caption : caption + " " + text).c_str());
}

void ProgressWindow::TakeInput() {
  ProcessPendingMessages();
}

bool ProgressWindow::OnKey(WPARAM key) {
  if (key != VK_ESCAPE) return false;
  AskToStop();
  // Esc is taken even when no stop callback is set.
  return true;
}

void ProgressWindow::OnCloseRequest() {
  AskToStop();  // the work closes the window when it ends
}

void ProgressWindow::AskToStop() {
  if (!stop_) return;
  stop_();
  // A longer status text is cut to the buffer's size.
  char status[256] = {};
  GetWindowTextA(Control("statusLabel"), status, sizeof status);
  const std::string stopping = std::string(status) + " - stopping after the file under way";
  SetWindowTextA(Control("statusLabel"), stopping.c_str());
  UpdateWindow(Control("statusLabel"));
}

void ProgressWindow::RefreshStatus() {
  UpdateWindow(Control("statusLabel"));
  PaintPending();
}

int ProgressWindow::BarPosition() const {
  return static_cast<int>(SendMessageA(Control("progressBar"), PBM_GETPOS, 0, 0));
}

void ProgressWindow::ShowShare() {
  const float range = maximum_ - minimum_;
  // For example, minimum 0, maximum 200 and value 50 give a share of 0.25 and position 250. An
  // empty or inverted range shows 0.
  const float share = range > 0 ? std::clamp((value_ - minimum_) / range, 0.0f, 1.0f) : 0.0f;
  SendMessageA(Control("progressBar"), PBM_SETPOS, std::lround(share * kBarSteps), 0);
}

}  // namespace qm::win32

/*
 * Keeps at most one `AboutWindow` in a function-local `unique_ptr`. `ShowSingle` creates and shows
 * it only when none exists. Every call then resets the banner, replaces the `closed` callback and
 * brings the window forward. Closing hands the pointer to `RetireLater`, which destroys the native
 * window but keeps the object until `DeleteRetired`.
 */
#include "ui_win32/about_window.h"

#include <memory>

namespace qm::win32 {
namespace {

std::unique_ptr<AboutWindow>& Instance() {
  static std::unique_ptr<AboutWindow> instance;
  return instance;
}

}  // namespace

AboutWindow::AboutWindow()
    : DesignedWindow(design::kAboutWindow, Border::kFixedDialogWithCloseBox) {}

AboutWindow* AboutWindow::ShowSingle(std::function<void()> closed, const std::string& banner) {
  if (!Instance()) {
    Instance().reset(new AboutWindow);
    Instance()->Show();
  }
  SetWindowTextA(Instance()->Control("titleLabel"), banner.c_str());
  Instance()->closed_ = std::move(closed);
  SetForegroundWindow(Instance()->handle());
  return Instance().get();
}

AboutWindow* AboutWindow::Current() {
  return Instance().get();
}

void AboutWindow::CloseCurrent() {
  RetireLater(std::move(Instance()));
}

void AboutWindow::CloseByHand() {
  // The callback is moved out first because `CloseCurrent` empties `Instance()`. A callback that
  // calls `ShowSingle` therefore gets a new window.
  const std::function<void()> closed = std::move(closed_);
  CloseCurrent();  // this object lives on until the message loop deletes it
  if (closed) closed();
}

void AboutWindow::OnCommand(std::string_view control, int notification) {
  if (control == "okButton" && notification == BN_CLICKED) CloseByHand();
}

bool AboutWindow::OnKey(WPARAM key) {
  // Any other key is left unhandled.
  if (key != VK_ESCAPE) return false;
  CloseByHand();
  return true;
}

void AboutWindow::OnCloseRequest() {
  CloseByHand();
}

}  // namespace qm::win32

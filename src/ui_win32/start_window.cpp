/*
 * Shows a picture drawn once into a bitmap, with its labels coloured over it, and calls the
 * hand-over callback from a one-shot timer. The destructor destroys the window before it frees the
 * bitmap and the brush that its messages use.
 */
#include "ui_win32/start_window.h"

#include "ui_win32/artwork.h"
#include "ui_win32/screen_scale.h"

namespace qm::win32 {
namespace {
constexpr UINT_PTR kHandOverTimer = 1;
constexpr COLORREF kLoadingBackground = RGB(0, 0, 255);
constexpr COLORREF kLoadingText = RGB(255, 255, 255);
}  // namespace

StartWindow::StartWindow(std::function<void()> handOverDue)
    : DesignedWindow(design::kStartWindow, Border::kFixedDialog),
      handOverDue_(std::move(handOverDue)),
      loadingBrush_(CreateSolidBrush(kLoadingBackground)) {
  HDC dc = GetDC(handle());
  // Drawn once for this window's device; WM_PAINT only copies it.
  picture_ = DrawStartPicture(dc);
  ReleaseDC(handle(), dc);
  // "Loading..." stands over the title, where the two overlap.
  SetWindowPos(Control("loadingLabel"), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetTimer(handle(), kHandOverTimer, kHandOverMs, nullptr);
}

StartWindow::~StartWindow() {
  // Destroyed first, so that no paint or colour message can use the bitmap or the brush after they
  // are deleted.
  Destroy();
  DeleteObject(picture_);
  DeleteObject(loadingBrush_);
}

LRESULT StartWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam != kHandOverTimer) break;
      // Killed before the callback, so it fires once.
      KillTimer(handle(), kHandOverTimer);
      handOverDue_();  // destroys this window: nothing may follow
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the picture covers the whole client area
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(handle(), &paint);
      HDC source = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(source, picture_);
      // At 144 DPI, a width of 400 becomes MulDiv(400, 144, 96) = 600.
      BitBlt(dc, 0, 0, ScreenPixels(kPictureWidth), ScreenPixels(kPictureHeight), source, 0, 0,
             SRCCOPY);
      SelectObject(source, old);
      DeleteDC(source);
      EndPaint(handle(), &paint);
      return 0;
    }
    default:
      break;
  }
  return DesignedWindow::OnMessage(message, wParam, lParam);
}

HBRUSH StartWindow::OnControlColours(std::string_view control, HDC dc) {
  if (control == "loadingLabel") {
    SetTextColor(dc, kLoadingText);
    SetBkColor(dc, kLoadingBackground);
    return loadingBrush_;
  }
  // The title stands on the picture's white band.
  SetBkMode(dc, TRANSPARENT);
  // With a transparent background and the null brush, the picture shows through behind the other
  // controls' text.
  return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

}  // namespace qm::win32

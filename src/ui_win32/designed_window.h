#pragma once

#include <windows.h>

#include <memory>
#include <string_view>
#include <vector>

#include "view/window_designs.h"

namespace qm::win32 {

enum class Border {
  kFixedDialog,              // title bar only: no close box, no resizing
  kFixedDialogWithCloseBox,  // the same with a close box
  kSizable,                  // an ordinary window: resizable, minimize and maximize
};

// A top-level window laid out from its design: caption, client area, menus, and each
// control at its place (twips / 15) with its text and font. Controls are made in tab order,
// so that Tab (the message loop hands the keys to IsDialogMessage) follows it; no button is
// a default button, so Enter presses the focused one. Focus starts on the focusable control
// with the lowest tab index.
class DesignedWindow {
 public:
  DesignedWindow(const design::Window& design, Border border, HWND owner = nullptr);
  virtual ~DesignedWindow();
  DesignedWindow(const DesignedWindow&) = delete;
  DesignedWindow& operator=(const DesignedWindow&) = delete;

  HWND handle() const { return handle_; }
  const design::Window& design() const { return design_; }
  HWND Control(std::string_view name) const;
  // The command a menu item sends, for tests and for the message loop.
  int MenuCommand(std::string_view item) const;

  void Show();
  // Destroys the window now; the object may go once its handlers have returned.
  void Destroy();
  bool IsOpen() const { return handle_ != nullptr; }

  // The window of this program that `handle` belongs to, if any.
  static DesignedWindow* Of(HWND handle);
  // Offers a key to the window, as the message loop does.
  bool TakeKey(WPARAM key) { return OnKey(key); }

 protected:
  virtual void OnCommand(std::string_view control, int notification) {
    (void)control, (void)notification;
  }
  virtual void OnMenuItem(std::string_view item) { (void)item; }
  // Enter on a control that is not a button (a button takes it itself).
  virtual void OnEnter(std::string_view focusedControl) { (void)focusedControl; }
  // A key pressed in the window, before the dialog keys; true when the window took it.
  virtual bool OnKey(WPARAM key) {
    (void)key;
    return false;
  }
  // The close box, or Alt+F4. By default nothing happens: the window is not closed by hand.
  virtual void OnCloseRequest() {}
  // A label's or a locked text box's colours; nothing for the system's.
  virtual HBRUSH OnControlColours(std::string_view control, HDC dc) {
    (void)control, (void)dc;
    return nullptr;
  }
  // An owner-drawn control's item; false when the window does not draw it.
  virtual bool OnDrawItem(std::string_view control, const DRAWITEMSTRUCT& item) {
    (void)control, (void)item;
    return false;
  }
  // Every other message.
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  std::string_view NameOf(HWND control) const;
  bool IsButton(std::string_view name) const;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void MakeMenus();
  void MakeControls();
  void SetClientSize();

  const design::Window& design_;
  HWND handle_ = nullptr;
  std::vector<HWND> controls_;  // in the order of the design's controls
  std::vector<const char*> menuItems_;
  HWND lastFocus_ = nullptr;  // the control to give the focus back to when active again
};

// A window whose object cannot go at once (its own handler is still running): destroyed
// now, deleted when the message loop next gets round to it.
void RetireLater(std::unique_ptr<DesignedWindow> window);
void DeleteRetired();

}  // namespace qm::win32

/*
 * Three loops share Dispatch. They differ in which messages they take from the queue and in
 * whether retired windows are deleted afterwards.
 */
#include "ui_win32/message_loop.h"

#include <windows.h>

#include "ui_win32/designed_window.h"

namespace qm::win32 {
namespace {

void Dispatch(MSG& message) {
  if (DesignedWindow* window = DesignedWindow::Of(message.hwnd)) {
    if (message.message == WM_KEYDOWN && window->TakeKey(message.wParam)) return;
    // When IsDialogMessageA returns nonzero it has handled the message itself, so it must not be
    // translated or dispatched again.
    if (IsDialogMessageA(window->handle(), &message)) return;
  }
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

}  // namespace

int RunMessageLoop() {
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    Dispatch(message);
    // Retired windows are deleted only after the dispatch has returned, when no handler of theirs
    // is still running.
    DeleteRetired();
  }
  DeleteRetired();
  return static_cast<int>(message.wParam);
}

void ProcessPendingMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The quit message is posted again so that the outer GetMessageA loop sees it and ends.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Dispatch(message);
  }
}

void PaintPending() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_SENDMESSAGE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    DispatchMessageA(&message);
  }
}

}  // namespace qm::win32

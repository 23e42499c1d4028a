#pragma once

namespace qm::win32 {

// Runs the program's windows until the program ends; returns its exit code. Keys go to
// IsDialogMessage first, so Tab, the arrow keys and Enter work as in dialogs.
int RunMessageLoop();

// Handles every message waiting, user input included, then returns (the work that lets
// window events through between folders). An end of the program met here is passed on.
void ProcessPendingMessages();

// Paints what waits to be painted and answers the system, but takes no input: no command
// starts in the middle of the work that calls it.
void PaintPending();

}  // namespace qm::win32

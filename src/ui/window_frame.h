#pragma once

#include <QWidget>

namespace qm::ui {

enum class Border {
  kFixedDialog,              // title bar, no resizing, no minimize or maximize button
  kFixedDialogWithCloseBox,  // the same with a close box
  kSizable,                  // the toolkit's ordinary resizable window
};

// What every window of the program shares: its name for tests, the dialog font, the
// caption, the program's icon and its border.
void FrameWindow(QWidget& window, const char* name, const QString& caption, Border border);

// The dialog font also for the windows the toolkit makes by itself: menus, message boxes and
// the drive list's drop-down.
void UseDialogFontEverywhere();

}  // namespace qm::ui

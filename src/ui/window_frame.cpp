/*
 * Gives a window its shared name, font, caption and icon. For the fixed borders it also replaces
 * the window flags with a dialog title bar that has no minimize or maximize button.
 */
#include "ui/window_frame.h"

#include <QApplication>

#include "ui/artwork.h"
#include "ui/design.h"

namespace qm::ui {

void FrameWindow(QWidget& window, const char* name, const QString& caption, Border border) {
  window.setObjectName(name);
  window.setFont(DialogFont());
  window.setWindowTitle(caption);
  window.setWindowIcon(ProgramIcon());
  // `kSizable` keeps the toolkit's default window flags.
  if (border == Border::kSizable) return;
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (border == Border::kFixedDialogWithCloseBox) flags |= Qt::WindowCloseButtonHint;
  window.setWindowFlags(flags);
}

void UseDialogFontEverywhere() {
  QApplication::setFont(DialogFont());
}

}  // namespace qm::ui

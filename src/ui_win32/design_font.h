#pragma once

#include <windows.h>

#include "view/window_designs.h"

namespace qm::win32 {

// The design's font: MS Sans Serif at its size and style (0 points: the dialog font, MS Sans
// Serif 8). Where the system puts a wider face in its place (Wine without its own fonts), the
// dialog font is taken half a point smaller, so that the designed texts fit their places.
// Made once and kept for the program's life.
HFONT DesignFont(const design::Font& font);

// True when "MS Sans Serif" is the system's own face, not a stand-in.
bool HasOwnDialogFace();

}  // namespace qm::win32

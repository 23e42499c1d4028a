#pragma once

#include <windows.h>

#include "view/window_designs.h"

namespace qm::win32 {

// The rule by which a designed text fits its control, for the font chooser and the tests
// alike: measured with the font selected into `dc`, the text must fit the room the control
// leaves it (a frame's caption starts a few pixels in from the frame's left edge and must end
// as far before its right edge; an option button's text comes after its round box; a push
// button's inside its edges), both by its extent and by the ink it leaves when drawn; and a
// frame's caption, which is cut where its extent ends, must not be drawn past it. Labels may
// wrap where the design lets them, within their height; every other text stays on one line.
// A control without a text fits.
bool TextFits(HDC dc, const design::Control& control);

}  // namespace qm::win32

#pragma once

#include <windows.h>

#include "view/window_designs.h"

namespace qm::win32 {

// The design's font: MS Sans Serif at its size and style (0 points: the dialog font, MS Sans
// Serif 8), made once and kept for the program's life; above 96 DPI, and for every other size,
// from Microsoft Sans Serif, the same design in outlines. Where the face the system gives is
// wider than the design's (Wine without its own fonts puts another face in its place), the
// font is taken at the largest size, in half points below the designed one, at which every
// designed text in it fits its place (TextFits); a narrower sans-serif face of the system's
// (DejaVu Sans Condensed, Liberation Sans Narrow, Arial Narrow) is taken instead when it fits
// them at a larger size.
HFONT DesignFont(const design::Font& font);

// The font `font` names drawn in `face`, at the largest size at which every designed text in
// it fits its place; no smaller than three quarters of the designed size, however wide the
// face. The caller owns the font.
HFONT FittingFont(const design::Font& font, const char* face, DWORD precision);

// True when "MS Sans Serif" is the system's own face, not a stand-in.
bool HasOwnDialogFace();

}  // namespace qm::win32

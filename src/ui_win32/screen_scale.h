#pragma once

#include <windows.h>

#include "view/window_designs.h"

// The windows are designed at 96 dots per inch (15 twips a pixel). The program tells Windows it
// scales itself (its manifest), so at 120, 144 or 192 DPI Windows gives it the screen's real
// DPI and draws it unstretched: every place and every size in pixels is scaled here.
namespace qm::win32 {

inline constexpr int kDesignDotsPerInch = 96;

// The system's DPI, as Windows gives it to this program (read once: it holds for the
// program's life).
int ScreenDotsPerInch();

// `pixels` at 96 DPI, on this screen.
int ScreenPixels(int pixels);

// A designed place, in this screen's pixels: an inch of 1440 twips is ScreenDotsPerInch().
design::Pixels ScreenPlace(const design::Twips& place);

}  // namespace qm::win32

#pragma once

#include <windows.h>

// The start window's picture, drawn with GDI as the Qt windows draw it: a cockpit under a sky
// with an airliner in flight, a white band along the top, and a yellow folder crossed out in
// red at the lower right.
namespace qm::win32 {

// Its size at 96 DPI; it is drawn at the screen's (ScreenPixels).
inline constexpr int kPictureWidth = 591;
inline constexpr int kPictureHeight = 317;

// A bitmap compatible with `dc`, at the screen's DPI, for the caller to delete.
HBITMAP DrawStartPicture(HDC dc);

}  // namespace qm::win32

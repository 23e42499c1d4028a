#pragma once

#include <windows.h>

// The start window's picture, drawn with GDI as the Qt windows draw it: a cockpit under a sky
// with an airliner in flight, a white band along the top, and a yellow folder crossed out in
// red at the lower right.
namespace qm::win32 {

inline constexpr int kPictureWidth = 591;
inline constexpr int kPictureHeight = 317;

// A bitmap compatible with `dc`, for the caller to delete.
HBITMAP DrawStartPicture(HDC dc);

}  // namespace qm::win32

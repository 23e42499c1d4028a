#include "ui_win32/screen_scale.h"

namespace qm::win32 {
namespace {

constexpr int kTwipsPerInch = 1440;

int TwipsToScreen(int twips) {
  return twips * ScreenDotsPerInch() / kTwipsPerInch;
}

}  // namespace

int ScreenDotsPerInch() {
  static const int dotsPerInch = [] {
    HDC screen = GetDC(nullptr);
    const int given = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return given > 0 ? given : kDesignDotsPerInch;
  }();
  return dotsPerInch;
}

int ScreenPixels(int pixels) {
  return MulDiv(pixels, ScreenDotsPerInch(), kDesignDotsPerInch);
}

design::Pixels ScreenPlace(const design::Twips& place) {
  // Each number as the design's pixels take it (design::ToPixels), so that at 96 DPI the
  // windows are those of the Linux program to the pixel.
  return {TwipsToScreen(place.left), TwipsToScreen(place.top), TwipsToScreen(place.width),
          TwipsToScreen(place.height)};
}

}  // namespace qm::win32

#include "ui_win32/text_fit.h"

#include <algorithm>
#include <cstdint>

#include "ui_win32/screen_scale.h"

namespace qm::win32 {
namespace {

// At 96 DPI, in pixels (ScreenPixels scales them). Where Windows and Wine draw a frame's caption:
// some pixels in from each side of the frame, with a pixel of background on either side of the
// text.
constexpr int kFrameCaptionIndent = 8;
constexpr int kOptionBoxWidth = 18;  // the round box and its gap before the text
constexpr int kButtonEdge = 4;       // the raised edge and the focus rectangle inside it
constexpr int kCaptionOverhang = 1;  // a pixel column of the caption's last glyph

struct Margins {
  int left = 0;
  int right = 0;
};

Margins MarginsOf(design::Kind kind) {
  switch (kind) {
    case design::Kind::kFrame:
      return {ScreenPixels(kFrameCaptionIndent), ScreenPixels(kFrameCaptionIndent)};
    case design::Kind::kOptionButton:
      return {ScreenPixels(kOptionBoxWidth), 0};
    case design::Kind::kButton:
      return {ScreenPixels(kButtonEdge), ScreenPixels(kButtonEdge)};
    default:
      return {};
  }
}

// How far right the text's ink reaches when drawn as `layout` lays it out. Wine draws some
// stand-in faces at some sizes wider than the extent it reports for them (Liberation Sans at
// 10 pixels: 245 pixels of ink for an extent of 236), so the extent alone would pass a caption
// that is cut when drawn; italic overhangs its extent too.
int InkRight(HDC dc, const char* text, RECT layout, UINT format) {
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  const int width = layout.right + layout.right / 4 + 2 * metrics.tmHeight;
  const int height = std::max<int>(layout.bottom, metrics.tmHeight);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC canvas = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateDIBSection(canvas, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ oldBitmap = SelectObject(canvas, bitmap);
  HGDIOBJ oldFont = SelectObject(canvas, GetCurrentObject(dc, OBJ_FONT));
  RECT all{0, 0, width, height};
  FillRect(canvas, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(canvas, TRANSPARENT);
  SetTextColor(canvas, RGB(0, 0, 0));
  DrawTextA(canvas, text, -1, &layout, format | DT_NOCLIP);
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  int right = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = width - 1; x >= right; --x) {
      if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF) {
        right = x + 1;
        break;
      }
    }
  }
  SelectObject(canvas, oldFont);
  SelectObject(canvas, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(canvas);
  return right;
}

}  // namespace

bool TextFits(HDC dc, const design::Control& control) {
  if (control.text[0] == '\0' || control.kind == design::Kind::kTextBox) return true;
  const design::Pixels place = ScreenPlace(control.place);
  const Margins margins = MarginsOf(control.kind);
  const int width = place.width - margins.left - margins.right;
  const UINT format =
      DT_NOPREFIX | (control.kind == design::Kind::kLabel ? DT_WORDBREAK : DT_SINGLELINE);
  RECT box{0, 0, width, 0};
  DrawTextA(dc, control.text, -1, &box, DT_CALCRECT | format);
  const RECT layout{0, 0, width, box.bottom};
  const int ink = InkRight(dc, control.text, layout, format);
  // A frame's caption is cut where its measured extent ends (Wine's frames do), so its ink
  // must end there too, but for the last glyph's overhang.
  if (control.kind == design::Kind::kFrame && ink > box.right + kCaptionOverhang) return false;
  return std::max<int>(box.right, ink) <= width && box.bottom <= place.height;
}

}  // namespace qm::win32

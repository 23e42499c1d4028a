/*
 * Paints the start picture into a bitmap with GDI, in layers drawn in 96-DPI units under a world
 * transform that scales them to the screen: a sky gradient, the airliner, then the cockpit frame
 * with its two panes cut out so sky shows through, a white band, and the crossed folder.
 * `Selected` restores the previous object and deletes its own at scope end. Nested scopes
 * therefore decide which pen and brush are current for each shape.
 */
#include "ui_win32/artwork.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "ui_win32/screen_scale.h"

namespace qm::win32 {
namespace {

// A GDI object selected into a DC for the life of a scope.
class Selected {
 public:
  // `old_` keeps the object that `SelectObject` replaced, so the destructor can put it back.
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
  ~Selected() {
    // Reselects the old object first, so `object_` is no longer selected into the DC when it is
    // deleted.
    SelectObject(dc_, old_);
    DeleteObject(object_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ old_;
};

HPEN Pen(COLORREF colour, int width) {
  // A geometric pen takes its colour from a brush; round caps and joins soften line ends at widths
  // above one pixel.
  LOGBRUSH brush{BS_SOLID, colour, 0};
  return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, width, &brush, 0,
                      nullptr);
}

void FillBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  const RECT box{left, top, right, bottom};
  HBRUSH brush = CreateSolidBrush(colour);
  // `FillRect` does not select the brush into the DC, so the brush is deleted right after.
  FillRect(dc, &box, brush);
  DeleteObject(brush);
}

COLORREF Blend(COLORREF a, COLORREF b, double t) {
  // Linear interpolation per channel. For example, 70 toward 170 at t = 0.5 gives `lround(70 + 100
  // * 0.5)` = 120.
  auto mix = [t](int x, int y) { return static_cast<BYTE>(std::lround(x + (y - x) * t)); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
             mix(GetBValue(a), GetBValue(b)));
}

void DrawSky(HDC dc) {
  const COLORREF top = RGB(70, 120, 200);
  const COLORREF middle = RGB(170, 205, 240);
  const COLORREF bottom = RGB(225, 235, 245);
  for (int y = 0; y < kPictureHeight; ++y) {
    const double t = static_cast<double>(y) / kPictureHeight;
    // Two segments: top to middle over the upper 60%, then middle to bottom. For y = 254, t ≈ 0.80
    // and the blend share is (0.80 − 0.6) / 0.4 ≈ 0.5, about halfway from middle to bottom.
    const COLORREF colour =
        t < 0.6 ? Blend(top, middle, t / 0.6) : Blend(middle, bottom, (t - 0.6) / 0.4);
    // One row per pixel of height, 317 rows in all.
    FillBox(dc, 0, y, kPictureWidth, y + 1, colour);
  }
}

// Points of the airliner's outline, given nose-first in its own units (length 100), turned
// 6 degrees nose-up and scaled to `length` pixels.
std::vector<POINT> Placed(std::initializer_list<POINT> shape, POINT nose, double length) {
  // Screen y grows downward and the tail lies at negative x, so rotating by −6° lowers the tail.
  // The tail centre (−100, 0) at length 150 becomes (−150, 0), then (−149, 16), which lands at
  // (251, 166) from a nose at (400, 150).
  const double angle = -6 * std::numbers::pi / 180;
  const double scale = length / 100.0;
  std::vector<POINT> points;
  for (const POINT& p : shape) {
    const double x = p.x * scale;
    const double y = p.y * scale;
    points.push_back({nose.x + std::lround(x * std::cos(angle) - y * std::sin(angle)),
                      nose.y + std::lround(x * std::sin(angle) + y * std::cos(angle))});
  }
  return points;
}

void DrawPolygon(HDC dc, const std::vector<POINT>& points) {
  Polygon(dc, points.data(), static_cast<int>(points.size()));
}

void DrawAirliner(HDC dc, POINT nose, double length) {
  // A null pen draws the polygons without outlines.
  Selected pen(dc, CreatePen(PS_NULL, 0, 0));
  {
    // The body brush is scoped so it is released before the stripe brush is selected. It fills the
    // fuselage, the wing (positive y, below) and the fin (negative y, above).
    Selected body(dc, CreateSolidBrush(RGB(235, 238, 242)));
    DrawPolygon(dc,
                Placed({{0, -3}, {-2, -6}, {-100, -6}, {-100, 6}, {-2, 6}, {0, 3}}, nose, length));
    DrawPolygon(dc, Placed({{-58, 0}, {-42, 0}, {-64, 34}, {-74, 34}}, nose, length));
    DrawPolygon(dc, Placed({{-100, -4}, {-88, -4}, {-100, -26}, {-106, -26}}, nose, length));
  }
  Selected stripe(dc, CreateSolidBrush(RGB(40, 70, 140)));
  // Drawn last, so the stripe lies over the fuselage.
  DrawPolygon(dc, Placed({{-8, -2}, {-92, -2}, {-92, 0}, {-8, 0}}, nose, length));
}

void DrawInstrument(HDC dc, POINT centre, int radius) {
  {
    Selected pen(dc, Pen(RGB(90, 90, 90), 2));
    Selected face(dc, CreateSolidBrush(RGB(15, 15, 18)));
    Ellipse(dc, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
  }
  {
    Selected pen(dc, Pen(RGB(230, 230, 230), 1));
    // 12 ticks, 30° apart, from 0.8 to 0.95 of the radius. Angle 0 points straight up because the
    // cosine is subtracted from y.
    for (int tick = 0; tick < 12; ++tick) {
      const double angle = tick * std::numbers::pi / 6;
      MoveToEx(dc, centre.x + std::lround(std::sin(angle) * radius * 0.8),
               centre.y - std::lround(std::cos(angle) * radius * 0.8), nullptr);
      LineTo(dc, centre.x + std::lround(std::sin(angle) * radius * 0.95),
             centre.y - std::lround(std::cos(angle) * radius * 0.95));
    }
  }
  Selected needle(dc, Pen(RGB(255, 255, 255), 2));
  MoveToEx(dc, centre.x, centre.y, nullptr);
  // The needle always points the same way, up and to the right.
  LineTo(dc, centre.x + std::lround(radius * 0.5), centre.y - std::lround(radius * 0.45));
}

void DrawCockpit(HDC dc) {
  // The frame region starts at y = 80, just below the white band.
  HRGN frame = CreateRectRgn(0, 80, kPictureWidth, kPictureHeight);
  const POINT left[] = {{40, 100}, {280, 92}, {280, 205}, {30, 215}};
  const POINT right[] = {{311, 92}, {551, 100}, {561, 215}, {311, 205}};
  for (const auto& pane : {left, right}) {
    HRGN window = CreatePolygonRgn(pane, 4, WINDING);
    // `RGN_DIFF` cuts each pane out of the frame, so the sky and airliner stay visible there.
    CombineRgn(frame, frame, window, RGN_DIFF);
    DeleteObject(window);
  }
  HBRUSH dark = CreateSolidBrush(RGB(38, 40, 46));
  FillRgn(dc, frame, dark);
  DeleteObject(dark);
  DeleteObject(frame);

  Selected pen(dc, CreatePen(PS_NULL, 0, 0));
  {
    Selected shield(dc, CreateSolidBrush(RGB(25, 26, 30)));
    // The rounded box overhangs both sides (−10 to 601 against a width of 591), so only its lower
    // rounded corners show, above the panel.
    RoundRect(dc, -10, 215, 601, 246, 24, 24);
  }
  FillBox(dc, 0, 240, kPictureWidth, kPictureHeight, RGB(55, 58, 66));
  // Six dials with centres at x = 60, 122, … 370 on the row y = 278.
  for (int i = 0; i < 6; ++i) DrawInstrument(dc, {60 + i * 62, 278}, 24);
}

// A yellow folder crossed out in red, filling the box at (left, top).
void DrawCrossedFolder(HDC dc, int left, int top, int w, int h) {
  // Places are shares of the box. With left = 500 and w = 76, `x(0.5)` gives 538.
  auto x = [&](double share) { return left + static_cast<int>(std::lround(w * share)); };
  auto y = [&](double share) { return top + static_cast<int>(std::lround(h * share)); };
  const int corner = static_cast<int>(std::lround(w * 0.1));
  {
    // The outline is 4% of the width, at least 1 px: w = 76 gives 3.
    Selected pen(dc, Pen(RGB(120, 90, 0), std::max(1, static_cast<int>(std::lround(w * 0.04)))));
    {
      Selected tab(dc, CreateSolidBrush(RGB(240, 190, 40)));
      RoundRect(dc, x(0.08), y(0.18), x(0.46), y(0.38), corner, corner);
    }
    Selected body(dc, CreateSolidBrush(RGB(255, 215, 70)));
    RoundRect(dc, x(0.06), y(0.3), x(0.94), y(0.86), corner, corner);
  }
  // The cross is 12% of the width: w = 76 gives a 9-pixel red stroke.
  Selected cross(dc, Pen(RGB(220, 20, 20), static_cast<int>(std::lround(w * 0.12))));
  MoveToEx(dc, x(0.12), y(0.12), nullptr);
  LineTo(dc, x(0.88), y(0.9));
  MoveToEx(dc, x(0.88), y(0.12), nullptr);
  LineTo(dc, x(0.12), y(0.9));
}

}  // namespace

HBITMAP DrawStartPicture(HDC compatible) {
  HBITMAP picture =
      CreateCompatibleBitmap(compatible, ScreenPixels(kPictureWidth), ScreenPixels(kPictureHeight));
  HDC dc = CreateCompatibleDC(compatible);
  HGDIOBJ old = SelectObject(dc, picture);
  // Drawn in its 96-DPI pixels, scaled to the screen's as it is drawn, so it stays sharp.
  SetGraphicsMode(dc, GM_ADVANCED);
  // At 144 DPI the scale is 1.5, so a 96-DPI unit covers one and a half screen pixels.
  const float scale = static_cast<float>(ScreenDotsPerInch()) / 96;
  const XFORM toScreen{scale, 0, 0, scale, 0, 0};
  SetWorldTransform(dc, &toScreen);
  // Later layers cover earlier ones. The cockpit covers the lower sky except at its panes, and the
  // band then covers the top 80 rows.
  DrawSky(dc);
  DrawAirliner(dc, {400, 150}, 150);
  DrawCockpit(dc);
  FillBox(dc, 0, 0, kPictureWidth, 80, RGB(255, 255, 255));  // the band the titles stand in
  DrawCrossedFolder(dc, 500, 236, 76, 70);
  // The old object is put back so the bitmap is no longer selected into the DC when the DC is
  // deleted and the bitmap is returned.
  SelectObject(dc, old);
  DeleteDC(dc);
  return picture;
}

}  // namespace qm::win32

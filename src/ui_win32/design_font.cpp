#include "ui_win32/design_font.h"

#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

namespace qm::win32 {
namespace {

constexpr const char* kFace = "MS Sans Serif";
// The same design drawn from outlines: where MS Sans Serif is the system's small bitmap face,
// the larger, bold and italic sizes come from this one (or another outline face the system
// picks), which has real bold and italic at every size.
constexpr const char* kOutlineFace = "Microsoft Sans Serif";
constexpr double kDialogPoints = 8;
constexpr double kStandInDialogPoints = 7.5;

HFONT MakeFont(const char* face, DWORD precision, double points, bool bold, bool italic) {
  HDC screen = GetDC(nullptr);
  const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  const int height = -static_cast<int>(std::lround(points * dotsPerInch / 72.0));
  return CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE,
                     ANSI_CHARSET, precision, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     VARIABLE_PITCH | FF_SWISS, face);
}

}  // namespace

bool HasOwnDialogFace() {
  static const bool own = [] {
    HFONT font = MakeFont(kFace, OUT_DEFAULT_PRECIS, kDialogPoints, false, false);
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(screen, LF_FACESIZE, face);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return std::strcmp(face, kFace) == 0;
  }();
  return own;
}

HFONT DesignFont(const design::Font& font) {
  static std::map<std::tuple<double, bool, bool>, HFONT> made;
  const bool dialogFont = font.points == 0;
  double points = font.points;
  if (dialogFont) points = HasOwnDialogFace() ? kDialogPoints : kStandInDialogPoints;
  const auto key = std::make_tuple(points, font.bold, font.italic);
  auto found = made.find(key);
  if (found == made.end()) {
    const bool outline = !dialogFont && HasOwnDialogFace();
    HFONT handle = outline
                       ? MakeFont(kOutlineFace, OUT_TT_ONLY_PRECIS, points, font.bold, font.italic)
                       : MakeFont(kFace, OUT_DEFAULT_PRECIS, points, font.bold, font.italic);
    found = made.emplace(key, handle).first;
  }
  return found->second;
}

}  // namespace qm::win32

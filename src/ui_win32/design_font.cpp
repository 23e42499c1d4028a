#include "ui_win32/design_font.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "ui_win32/screen_scale.h"
#include "ui_win32/text_fit.h"

namespace qm::win32 {
namespace {

constexpr const char* kFace = "MS Sans Serif";
// The same design drawn from outlines: where MS Sans Serif is the system's small bitmap face,
// the larger, bold and italic sizes come from this one (or another outline face the system
// picks), which has real bold and italic at every size.
constexpr const char* kOutlineFace = "Microsoft Sans Serif";
constexpr double kDialogPoints = 8;
// A face that stands in for MS Sans Serif may be wider: the font is then taken smaller, in
// these steps, but never below this share of its designed size.
constexpr double kPointsStep = 0.5;
constexpr double kSmallestShare = 0.75;

HFONT MakeFont(const char* face, DWORD precision, double points, bool bold, bool italic) {
  const int height = -static_cast<int>(std::lround(points * ScreenDotsPerInch() / 72.0));
  return CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE,
                     ANSI_CHARSET, precision, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     VARIABLE_PITCH | FF_SWISS, face);
}

bool SameFont(const design::Font& a, const design::Font& b) {
  return a.points == b.points && a.bold == b.bold && a.italic == b.italic;
}

// True when every designed text of every window drawn in `font` fits its place.
bool AllTextsFit(const design::Font& font, HFONT made) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, made);
  bool fits = true;
  for (const design::Window* window : design::kAllWindows) {
    for (const design::Control& control : window->controls) {
      if (SameFont(control.font, font) && !TextFits(screen, control)) fits = false;
    }
  }
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return fits;
}

// The height in pixels a font was made with.
double HeightOf(HFONT font) {
  LOGFONTA described{};
  GetObjectA(font, sizeof described, &described);
  return std::abs(described.lfHeight);
}

// The name of the face the system gives for `face` (the same name, or a stand-in's).
std::string FaceGiven(const char* face, DWORD precision) {
  HFONT font = MakeFont(face, precision, kDialogPoints, false, false);
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  char given[LF_FACESIZE] = {};
  GetTextFaceA(screen, LF_FACESIZE, given);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  return given;
}

// The largest size, from the designed one down in steps, at which every text in `font` drawn
// from `face` fits; nothing when even the smallest allowed size is too wide.
HFONT LargestFittingFont(const design::Font& font, const char* face, DWORD precision) {
  const double designed = font.points == 0 ? kDialogPoints : font.points;
  for (double points = designed; points >= designed * kSmallestShare; points -= kPointsStep) {
    HFONT made = MakeFont(face, precision, points, font.bold, font.italic);
    if (AllTextsFit(font, made)) return made;
    DeleteObject(made);
  }
  return nullptr;
}

}  // namespace

bool HasOwnDialogFace() {
  static const bool own = FaceGiven(kFace, OUT_DEFAULT_PRECIS) == kFace;
  return own;
}

HFONT FittingFont(const design::Font& font, const char* face, DWORD precision) {
  if (HFONT made = LargestFittingFont(font, face, precision)) return made;
  const double designed = font.points == 0 ? kDialogPoints : font.points;
  return MakeFont(face, precision, designed * kSmallestShare, font.bold, font.italic);
}

namespace {

// Without MS Sans Serif (Wine without its own fonts), the face the system stands in for it
// may be wide enough that the texts fit only at a much smaller size; a narrower sans-serif
// face of the system's may fit them nearer the designed size. The largest fitting size wins,
// the stand-in on a tie.
HFONT StandInFont(const design::Font& font) {
  constexpr const char* kNarrowerFaces[] = {"DejaVu Sans Condensed", "Liberation Sans Narrow",
                                            "Arial Narrow"};
  HFONT best = LargestFittingFont(font, kFace, OUT_DEFAULT_PRECIS);
  double bestHeight = best ? HeightOf(best) : 0;
  for (const char* face : kNarrowerFaces) {
    if (FaceGiven(face, OUT_TT_ONLY_PRECIS) != face) continue;
    HFONT made = LargestFittingFont(font, face, OUT_TT_ONLY_PRECIS);
    if (!made) continue;
    if (HeightOf(made) > bestHeight) {
      if (best) DeleteObject(best);
      best = made;
      bestHeight = HeightOf(made);
    } else {
      DeleteObject(made);
    }
  }
  return best ? best : FittingFont(font, kFace, OUT_DEFAULT_PRECIS);
}

}  // namespace

HFONT DesignFont(const design::Font& font) {
  static std::map<std::tuple<double, bool, bool>, HFONT> made;
  const auto key = std::make_tuple(font.points, font.bold, font.italic);
  auto found = made.find(key);
  if (found == made.end()) {
    // The bitmap face has its 8 points only at 96 DPI: above, its nearest size is too small.
    const bool outline =
        HasOwnDialogFace() && (font.points != 0 || ScreenDotsPerInch() != kDesignDotsPerInch);
    HFONT handle = outline              ? FittingFont(font, kOutlineFace, OUT_TT_ONLY_PRECIS)
                   : HasOwnDialogFace() ? FittingFont(font, kFace, OUT_DEFAULT_PRECIS)
                                        : StandInFont(font);
    found = made.emplace(key, handle).first;
  }
  return found->second;
}

}  // namespace qm::win32

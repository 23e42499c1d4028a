/*
 * Adds, inserts and deletes list-box lines, and widens the list's horizontal scroll extent to the
 * widest line added since the last clear.
 */
#include "ui_win32/list_lines.h"

#include <algorithm>

#include "ui_win32/screen_scale.h"

namespace qm::win32 {
namespace {
constexpr int kTextMargin = 4;  // pixels at 96 DPI the list box leaves beside a line's text

// Lets the list scroll as far as `line` is wide.
void MakeRoomFor(HWND list, const std::string& line) {
  // Measures the line in the list's own font. The font is selected into a borrowed DC and put back
  // before the DC is released.
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  const int widest = static_cast<int>(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0));
  const int needed = size.cx + ScreenPixels(kTextMargin);
  if (needed > widest) SendMessageA(list, LB_SETHORIZONTALEXTENT, needed, 0);
}

}  // namespace

void AddLine(HWND list, const std::string& line) {
  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  MakeRoomFor(list, line);
}

void InsertLine(HWND list, int at, const std::string& line) {
  SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(at),
               reinterpret_cast<LPARAM>(line.c_str()));
  MakeRoomFor(list, line);
}

void DeleteLines(HWND list, int first, int count) {
  // Deleting at `first` again and again removes `count` lines in a row, because each deletion
  // moves the following lines up.
  for (int i = 0; i < count; ++i)
    SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(first), 0);
}

void ClearLines(HWND list) {
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  // Clearing also resets the extent, so the next lines start from no width.
  SendMessageA(list, LB_SETHORIZONTALEXTENT, 0, 0);
}

}  // namespace qm::win32

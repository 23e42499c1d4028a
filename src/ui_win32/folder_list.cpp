/*
 * Shows the tree from FolderTreeAround in an owner-drawn list box. SetPath keeps the tree's lines
 * in lines_, whose indexes match the list's items, and Draw paints each item from that copy as an
 * indented folder glyph and a name. SelectedFolder maps the list's selection back to a path
 * through the same indexes. The constructor sets the line height from the font the list has at
 * that moment.
 */
#include "ui_win32/folder_list.h"

#include <algorithm>

#include "ui_win32/screen_scale.h"

namespace qm::win32 {
namespace {

// At 96 DPI, in pixels (ScreenPixels scales them).
constexpr int kIndentPerLevel = 8;
constexpr int kGlyphWidth = 14;
constexpr int kGlyphHeight = 10;
constexpr int kGapAfterGlyph = 4;

// A small folder: closed, or open with its front lighter.
void DrawFolderGlyph(HDC dc, int left, int middle, bool open) {
  const auto at = [](int pixels) { return ScreenPixels(pixels); };
  const int width = at(kGlyphWidth);
  const int height = at(kGlyphHeight);
  // Centres the glyph on `middle`: at 96 DPI, a 10-pixel glyph on a line whose middle is 20 spans
  // 15 to 25.
  const int top = middle - height / 2;
  HPEN edge = CreatePen(PS_SOLID, at(1), RGB(128, 96, 0));
  HBRUSH back = CreateSolidBrush(RGB(224, 176, 32));
  HBRUSH front = CreateSolidBrush(open ? RGB(255, 232, 140) : RGB(248, 208, 64));
  HGDIOBJ oldPen = SelectObject(dc, edge);
  HGDIOBJ oldBrush = SelectObject(dc, back);
  Rectangle(dc, left, top, left + at(6), top + at(3));  // the tab
  // The body starts 2 pixels below the tab's top, so its edge covers the tab's lower edge.
  Rectangle(dc, left, top + at(2), left + width - at(1), top + height);
  SelectObject(dc, front);
  if (open) {
    const POINT lid[] = {{left + at(3), top + at(4)},
                         {left + width, top + at(4)},
                         {left + width - at(3), top + height - at(1)},
                         {left, top + height - at(1)}};
    Polygon(dc, lid, 4);
  } else {
    Rectangle(dc, left, top + at(4), left + width - at(1), top + height);
  }
  // The old pen and brush go back into the DC before the new ones are deleted, because a GDI
  // object should not be deleted while it is selected.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(front);
  DeleteObject(back);
  DeleteObject(edge);
}

}  // namespace

FolderList::FolderList(HWND list) : list_(list) {
  // A line as tall as the list's text, and room for the glyph.
  HDC dc = GetDC(list_);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(list_, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(list_, dc);
  // The taller of the text plus one pixel and the glyph plus three. At 96 DPI, a 16-pixel font
  // gives 17, against 13 for the glyph.
  const int height = std::max<int>(metrics.tmHeight + 1, ScreenPixels(kGlyphHeight + 3));
  SendMessageA(list_, LB_SETITEMHEIGHT, 0, height);
}

void FolderList::SetPath(const std::string& requested) {
  // The tree is built before anything is changed, so a throw here leaves path_, lines_ and the
  // list as they were.
  FolderTree tree = FolderTreeAround(requested);
  path_ = tree.path;
  lines_ = std::move(tree.lines);
  // Redrawing is off while the items are replaced, and one invalidation at the end repaints the
  // whole list.
  SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list_, LB_RESETCONTENT, 0, 0);
  for (const FolderTreeLine& line : lines_)
    SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.name.c_str()));
  SendMessageA(list_, LB_SETCURSEL, tree.currentLine, 0);
  SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

std::string FolderList::SelectedFolder() const {
  const LRESULT index = SendMessageA(list_, LB_GETCURSEL, 0, 0);
  // A selection with no line in lines_ also gives an empty folder.
  if (index == LB_ERR || static_cast<std::size_t>(index) >= lines_.size()) return "";
  return lines_[static_cast<std::size_t>(index)].path;
}

void FolderList::Draw(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  RECT box = item.rcItem;
  // An item with no line is not painted, but it can still get a focus rectangle.
  if (item.itemID < lines_.size()) {
    const FolderTreeLine& line = lines_[item.itemID];
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &box, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // The indent is 2 + 8 pixels per level: at 96 DPI, a depth-2 line's glyph starts at 18 and its
    // text at 36.
    const int glyphLeft = box.left + ScreenPixels(2 + line.depth * kIndentPerLevel);
    DrawFolderGlyph(dc, glyphLeft, (box.top + box.bottom) / 2, line.open);
    RECT text = box;
    text.left = glyphLeft + ScreenPixels(kGlyphWidth + kGapAfterGlyph);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextA(dc, line.name.c_str(), static_cast<int>(line.name.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &box);
}

}  // namespace qm::win32

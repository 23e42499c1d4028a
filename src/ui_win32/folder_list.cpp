#include "ui_win32/folder_list.h"

#include <algorithm>

namespace qm::win32 {
namespace {

constexpr int kIndentPerLevel = 8;  // pixels
constexpr int kGlyphWidth = 14;
constexpr int kGlyphHeight = 10;
constexpr int kGapAfterGlyph = 4;

// A small folder: closed, or open with its front lighter.
void DrawFolderGlyph(HDC dc, int left, int middle, bool open) {
  const int top = middle - kGlyphHeight / 2;
  HPEN edge = CreatePen(PS_SOLID, 1, RGB(128, 96, 0));
  HBRUSH back = CreateSolidBrush(RGB(224, 176, 32));
  HBRUSH front = CreateSolidBrush(open ? RGB(255, 232, 140) : RGB(248, 208, 64));
  HGDIOBJ oldPen = SelectObject(dc, edge);
  HGDIOBJ oldBrush = SelectObject(dc, back);
  Rectangle(dc, left, top, left + 6, top + 3);  // the tab
  Rectangle(dc, left, top + 2, left + kGlyphWidth - 1, top + kGlyphHeight);
  SelectObject(dc, front);
  if (open) {
    const POINT lid[] = {{left + 3, top + 4},
                         {left + kGlyphWidth, top + 4},
                         {left + kGlyphWidth - 3, top + kGlyphHeight - 1},
                         {left, top + kGlyphHeight - 1}};
    Polygon(dc, lid, 4);
  } else {
    Rectangle(dc, left, top + 4, left + kGlyphWidth - 1, top + kGlyphHeight);
  }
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
  const int height = std::max<int>(metrics.tmHeight + 1, kGlyphHeight + 3);
  SendMessageA(list_, LB_SETITEMHEIGHT, 0, height);
}

void FolderList::SetPath(const std::string& requested) {
  FolderTree tree = FolderTreeAround(requested);
  path_ = tree.path;
  lines_ = std::move(tree.lines);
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
  if (index == LB_ERR || static_cast<std::size_t>(index) >= lines_.size()) return "";
  return lines_[static_cast<std::size_t>(index)].path;
}

void FolderList::Draw(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  RECT box = item.rcItem;
  if (item.itemID < lines_.size()) {
    const FolderTreeLine& line = lines_[item.itemID];
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &box, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int glyphLeft = box.left + 2 + line.depth * kIndentPerLevel;
    DrawFolderGlyph(dc, glyphLeft, (box.top + box.bottom) / 2, line.open);
    RECT text = box;
    text.left = glyphLeft + kGlyphWidth + kGapAfterGlyph;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextA(dc, line.name.c_str(), static_cast<int>(line.name.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &box);
}

}  // namespace qm::win32

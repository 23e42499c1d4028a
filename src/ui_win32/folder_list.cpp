#include "ui_win32/folder_list.h"

#include "app/folder_tree.h"

namespace qm::win32 {
namespace {
constexpr int kIndentPerLevel = 2;  // spaces
}  // namespace

FolderList::FolderList(HWND list) : list_(list) {}

void FolderList::SetPath(const std::string& requested) {
  const FolderTree tree = FolderTreeAround(requested);
  path_ = tree.path;
  linePaths_.clear();
  SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list_, LB_RESETCONTENT, 0, 0);
  for (const FolderTreeLine& line : tree.lines) {
    const std::string text =
        std::string(static_cast<std::size_t>(line.depth * kIndentPerLevel), ' ') + line.name;
    SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    linePaths_.push_back(line.path);
  }
  SendMessageA(list_, LB_SETCURSEL, tree.currentLine, 0);
  SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

std::string FolderList::SelectedFolder() const {
  const LRESULT index = SendMessageA(list_, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR || static_cast<std::size_t>(index) >= linePaths_.size()) return "";
  return linePaths_[static_cast<std::size_t>(index)];
}

}  // namespace qm::win32

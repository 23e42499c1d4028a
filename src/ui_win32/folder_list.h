#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app/folder_tree.h"

namespace qm::win32 {

// The folder tree around one path of the Windows view in an owner-drawn list box: the drive's
// root and each folder down to the path (open folders), then the path's sub-folders (closed
// ones), each indented by its level. Opening a line (double click, or Enter) makes its folder
// the path.
class FolderList {
 public:
  explicit FolderList(HWND list);

  // A full path ("C:\", "C:\FS2002"); a drive alone ("C:") means the process's current
  // directory when it lies on that drive, and the drive's root otherwise. Throws
  // platform::FsError, leaving the list as it was, when the folder cannot be read.
  void SetPath(const std::string& path);
  const std::string& Path() const { return path_; }  // a drive root ends in "\"

  // The folder of the selected line; empty when none is selected.
  std::string SelectedFolder() const;

  // Paints one line, as the list box asks its window to (WM_DRAWITEM).
  void Draw(const DRAWITEMSTRUCT& item) const;

 private:
  HWND list_;
  std::string path_;
  std::vector<FolderTreeLine> lines_;
};

}  // namespace qm::win32

#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qm::win32 {

// The folder tree around one path of the Windows view in a list box: the drive's root and
// each folder down to the path, then the path's sub-folders, indented by level. Opening a
// line (double click, or Enter) makes its folder the path.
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

 private:
  HWND list_;
  std::string path_;
  std::vector<std::string> linePaths_;
};

}  // namespace qm::win32

#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What the setup window's folder list shows around one folder of the Windows view: the
// drive's root and each folder down to it (open), then its sub-folders (closed), hidden ones
// left out. Both front ends' folder lists show these lines.
namespace qm {

struct FolderTreeLine {
  std::string name;  // as spelled on disk; the root as "C:\"
  std::string path;  // the full path opening the line leads to
  int depth = 0;     // 0 for the root
  bool open = false;
};

struct FolderTree {
  std::string path;  // as spelled on disk; a drive root ends in "\"
  std::vector<FolderTreeLine> lines;
  std::size_t currentLine = 0;  // the line of `path` itself
};

// The tree around `requested`, a full path ("C:\", "C:\FS2002"); a drive alone ("C:") means
// the process's current directory when it lies on that drive, and the drive's root otherwise.
// Throws platform::FsError when the folder is not there or cannot be read.
FolderTree FolderTreeAround(const std::string& requested);

}  // namespace qm

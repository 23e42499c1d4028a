#pragma once

#include <string>
#include <vector>

#include "catalogue/records.h"
#include "platform/folder_walk.h"

namespace qm {

class WindowInterface;

// The reader SearchFolder hands each file it finds to.
enum class SearchMode { kReadAircraftCfg, kReadPanelCfg };

// What a search passed on its walk that a second search of the same tree for another file
// name needs, without listing the disk again: the folders holding files of that name, in
// walk order, and how many folders it visited before and after each.
struct RecordedWalk {
  explicit RecordedWalk(const std::string& otherFileName);

  struct Folder {
    std::size_t visitsUpToIt = 0;  // folders visited since the previous one, this one too
    std::string path;              // without a trailing backslash
    std::vector<platform::FoundFile> matches;  // the other name's files
  };
  std::string loweredFileName;
  std::vector<Folder> folders;
  std::size_t visitsAfterLast = 0;
};

// Walks `folder` depth-first, pre-order: the matching file of a folder is read before its
// sub-folders, which are entered in listing order. Hidden entries and names no Windows path
// can hold are passed over (the latter counted in the catalogue), a real folder reached
// through links is entered once, and a folder or file that cannot be listed or read is
// skipped. Yields to the window events once per folder. When `record` is given, the walk
// is recorded in it too.
//
// `folder` is the caller's variable: a trailing backslash comes off it at the end.
void SearchFolder(std::string& folder, const std::string& fileName, SearchMode mode,
                  Catalogue& catalogue, WindowInterface& windows, RecordedWalk* record = nullptr);

// Does what SearchFolder would do for the recorded name on the same tree: the same yields,
// the same files read in the same order.
void ReplaySearch(const RecordedWalk& record, SearchMode mode, Catalogue& catalogue,
                  WindowInterface& windows);

}  // namespace qm

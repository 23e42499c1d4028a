#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "catalogue/records.h"

namespace qm {

class WindowInterface;

// Enough reads at a time for a disk to order its seeks and for a cold cache to fill several
// at once; the threads mostly wait on the disk, so they are more than the processors.
inline constexpr std::size_t kFolderReaders = 8;

// The reader SearchFolder hands each file it finds to.
enum class SearchMode { kReadAircraftCfg, kReadPanelCfg };

// The panel.cfg files an aircraft search read on its walk, for the panel search of the same
// tree to take without listing or reading the disk again: in walk order, with how many
// folders the walk visited before and after each folder holding one.
struct PanelsOnTheWalk {
  struct Folder {
    std::size_t visitsUpToIt = 0;  // folders visited since the previous one, this one too
    std::vector<PanelEntry> panels;
  };
  std::vector<Folder> folders;
  std::size_t visitsAfterLast = 0;
};

// Walks `folder` depth-first, pre-order: the matching file of a folder is read before its
// sub-folders, which are entered in listing order. Hidden entries and names no Windows path
// can hold are passed over (the latter counted in the catalogue), a real folder reached
// through links is entered once, and a folder or file that cannot be listed or read is
// skipped. Yields to the window events once per folder. When `panels` is given, the walk
// reads the panel.cfg files it passes into it too.
// A trailing backslash on `folder` changes nothing. Once `stop` is true the walk enters no
// further folder; false is given then.
// The folders are listed and their files read by `readers` threads ahead of the walk, in its
// order (folder_readers.h), which changes nothing of what it finds.
bool SearchFolder(const std::string& folder, const std::string& fileName, SearchMode mode,
                  Catalogue& catalogue, WindowInterface& windows, PanelsOnTheWalk* panels = nullptr,
                  const std::atomic<bool>* stop = nullptr, std::size_t readers = kFolderReaders);

// Does what SearchFolder would do for panel.cfg on the same tree: the same yields, the same
// panels in the same order, moved into the catalogue.
void ReplayPanelSearch(PanelsOnTheWalk& panels, Catalogue& catalogue, WindowInterface& windows);

}  // namespace qm

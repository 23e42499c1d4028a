#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "catalogue/records.h"

namespace qm {

class WindowInterface;

// How a walk reads its folders: `warmReaders` threads list them and read their files ahead
// of the walk, and all `readers` once reads taking longer than `slowRead` (with an allowance
// for the entries listed and the bytes read) are a good part of all: then the cache is cold
// and each read waits on the disk, and many at a time pay (folder_readers.h). With a warm
// cache a few suffice to keep the processors busy; more only take turns on them.
struct ReadAhead {
  // Enough reads at a time for a disk to order its seeks and for a cold cache to fill several
  // at once; the threads mostly wait on the disk, so they are more than the processors.
  std::size_t readers = 8;
  std::size_t warmReaders = 2;
  // Several times what a warm cache takes to read an aircraft folder, well below what a disk
  // takes; zero has all the readers read from the start.
  std::chrono::microseconds slowRead{100};
};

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
// Reading ahead (ReadAhead) changes nothing of what it finds.
bool SearchFolder(const std::string& folder, const std::string& fileName, SearchMode mode,
                  Catalogue& catalogue, WindowInterface& windows, PanelsOnTheWalk* panels = nullptr,
                  const std::atomic<bool>* stop = nullptr, ReadAhead readAhead = {});

// Does what SearchFolder would do for panel.cfg on the same tree: the same yields, the same
// panels in the same order, moved into the catalogue.
void ReplayPanelSearch(PanelsOnTheWalk& panels, Catalogue& catalogue, WindowInterface& windows);

}  // namespace qm

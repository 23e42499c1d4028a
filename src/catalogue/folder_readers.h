#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/folder_search.h"
#include "catalogue/records.h"
#include "platform/folder_walk.h"

namespace qm {

// What one folder of a walk holds, as a reader found it.
struct FolderContents {
  // A configuration file the walk reads, in listing order.
  struct File {
    SearchMode reading;
    bool wanted = false;  // named as the walk's wanted file; else a panel.cfg passed
    std::vector<AircraftEntry> aircraft;
    std::optional<PanelEntry> panel;  // when read as a panel.cfg
    std::string unopened;             // "PATH: why" when it could not be opened
    std::string unreadable;           // "PATH: why" when it was opened but could not be read
  };

  std::string path;                      // the folder's Windows path, no trailing backslash
  std::optional<platform::FolderId> id;  // nothing when it could not be opened
  std::string unlisted;                  // "PATH\: why" when it is there but could not be read
  std::vector<std::string> unnamable;
  std::vector<File> files;
  // For a sound or texture folder, when noted and its stamp was settled: the stamp,
  // taken before the listing, and its sound.cfg or texture.cfg as spelled (empty for none).
  std::optional<platform::FolderStamp> stamp;
  std::string configFile;
};

// Lists the folders of a walk and reads their configuration files on several threads at
// once, ahead of the walk and in its order, so that a disk that has to seek for each of
// them has many reads to do at a time (a cold start after a reboot otherwise waits for one
// read after another), and a warm cache is read on more than one processor. The walk (one thread)
// takes the folders in its own order and decides which to enter; each folder's sub-folders are read
// as soon as the folder itself is, while no more than a bounded number of folders wait read and not
// taken. Each folder is opened, listed, and its files read and closed, by one reader: no handle
// stays open in between.
class FolderReaders {
 public:
  class Folder;
  using FolderRef = std::shared_ptr<Folder>;

  // Reads `folder` (ending in a backslash) on the calling thread, so that the folder the
  // walk starts from is opened there. Then a few readers read ahead of the walk, all of them
  // once reads are slow (ReadAhead), and the walk's thread reads where it would otherwise
  // wait. Only files named `loweredFileName`, and with `readPanels` every panel.cfg too, are
  // read; with `noteItemFolders`, sound and texture folders are stamped (FolderContents).
  FolderReaders(const std::string& folder, const std::string& loweredFileName, SearchMode mode,
                bool readPanels, bool noteItemFolders, const std::atomic<bool>* stop,
                ReadAhead readAhead);
  ~FolderReaders();  // lets go of what is not taken yet, and waits for the readers to end
  FolderReaders(const FolderReaders&) = delete;
  FolderReaders& operator=(const FolderReaders&) = delete;

  FolderRef First() const { return first_; }
  // Waits until the folder is read, reading it here when no reader has begun it, and gives
  // what it holds. Rethrows what went wrong reading it, other than a file or folder that
  // could not be read. Once per folder.
  FolderContents Take(const FolderRef& folder);
  // Once taken: its sub-folders as its listing gives them, in listing order.
  std::size_t SubfolderCount(const FolderRef& folder) const;
  FolderRef Subfolder(const FolderRef& folder, std::size_t index) const;
  // Once taken: the walk does not enter it, nor anything below it.
  void PassOver(const FolderRef& folder);
  // Once the walk has left it: what it held of its sub-folders goes.
  void Left(const FolderRef& folder);

 private:
  struct Parent;
  struct ReadingBuffers {
    std::string bytes;      // the file last read
    std::string converted;  // its text, where its line ends were not all CR LF
  };

  std::unique_lock<std::mutex> Lock();
  void StartReaders(std::size_t count);
  void Run();
  // Reads the folder, and with a warm cache the folders below it, `mostFolders` in all.
  void ReadAndPublish(const FolderRef& first, ReadingBuffers& buffers, std::size_t mostFolders);
  // Reads the folder; true when this read finds the disk slow enough for every reader to join.
  bool ReadNotingSlowness(const FolderRef& folder, ReadingBuffers& buffers);
  void ReadAlone(Folder& folder, ReadingBuffers& buffers);
  void Read(Folder& folder, ReadingBuffers& buffers, bool alone);
  void ReadFile(const platform::OpenFolder& opened, const std::string& name, bool wanted,
                Folder& folder, ReadingBuffers& buffers, bool alone);
  void MakeRoom(std::unique_lock<std::mutex>& lock);
  void Discard(Folder& folder);
  FolderRef NextToRead();

  const std::string loweredFileName_;
  const bool readPanels_;
  const bool noteItemFolders_;
  std::vector<std::string> wantedFiles_;  // the file names the listings keep
  const SearchMode mode_;
  const std::atomic<bool>* stop_;
  const std::chrono::microseconds slowRead_;
  const std::size_t readers_;
  std::string firstFolder_;  // as given, to open
  FolderRef first_;
  ReadingBuffers ownBuffers_;  // the walk's thread's, for the folders it reads itself

  std::mutex mutex_;
  std::condition_variable read_;    // a folder is read, or reading alone may begin
  std::condition_variable toRead_;  // a folder may be begun
  // A heap of the folders read whose sub-folders are not all begun: the one whose next
  // sub-folder comes first in the walk's order on top.
  std::vector<FolderRef> waiting_;
  std::size_t reading_ = 0;              // folders being read now
  std::size_t unclaimed_ = 0;            // folders read and neither taken nor passed over
  std::atomic<bool> allReading_{false};  // every reader is started
  std::atomic<int> reads_{0};            // folders read while not all readers read
  std::atomic<int> slowReads_{0};        // of them, those slower than a warm cache
  bool full_ = false;                    // readers wait for the walk to take half of what is read
  std::size_t idle_ = 0;                 // readers waiting for a folder to read
  const Folder* awaited_ = nullptr;      // the folder the walk waits for
  bool readingAlone_ = false;            // a folder is read with every other reader idle
  std::size_t waitingToReadAlone_ = 0;
  bool ending_ = false;
  std::vector<std::thread> threads_;  // last: they start once everything they use is there
};

}  // namespace qm

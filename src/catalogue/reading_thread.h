#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "catalogue/folder_search.h"
#include "catalogue/records.h"
#include "platform/text_file.h"

namespace qm {

// Reads and parses the configuration files a walk finds, on a thread of its own, while the
// walk goes on listing folders. Files are read in the order they were added: their aircraft,
// and their panels unless tagged for the caller, go straight to the catalogue's lists, which
// the caller leaves alone until Finish. A file that cannot be read holds nothing, as if it
// were not there.
class ReadingThread {
 public:
  // The tag of a file whose panel goes to the catalogue.
  static constexpr std::size_t kToTheCatalogue = static_cast<std::size_t>(-1);

  struct File {
    SearchMode reading;
    platform::FileToRead file;
    std::string folder;  // the folder holding it, no trailing backslash
    std::size_t tag;     // for a panel.cfg: kToTheCatalogue, or the caller's own tag
  };
  using TaggedPanels = std::vector<std::pair<std::size_t, PanelEntry>>;

  explicit ReadingThread(Catalogue& catalogue);
  ~ReadingThread();  // lets go of the files not read yet and waits for the thread to end
  ReadingThread(const ReadingThread&) = delete;
  ReadingThread& operator=(const ReadingThread&) = delete;

  // Files go over to the thread in batches, and the caller waits while many are queued: each
  // holds an open handle.
  void Add(File file);
  // Once per folder the walk visits: a batch goes over when it has waited long enough.
  void FolderVisited();

  // Waits until every file added is read, and so closed. Rethrows what went wrong on the
  // thread, other than a file that could not be read.
  void ReadAllAdded();
  // Once every file added is read: the panels tagged for the caller, in order.
  TaggedPanels Finish();

 private:
  void Run();
  void Hand(std::vector<File> batch);
  void Read(File& file);

  Catalogue& catalogue_;     // the thread's until Finish
  TaggedPanels tagged_;      // the thread's until Finish
  std::string bytes_;        // the thread's: the file last read
  std::string converted_;    // the thread's: its text, where its line ends were not all CR LF
  std::vector<File> batch_;  // the caller's, not handed over yet
  std::size_t foldersSinceBatchBegan_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<File>> queued_;
  std::size_t unfinished_ = 0;  // files handed over and not read yet
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::thread thread_;  // last: it starts once everything it uses is there
};

}  // namespace qm

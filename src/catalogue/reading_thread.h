#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/folder_search.h"
#include "catalogue/records.h"
#include "platform/text_file.h"

namespace qm {

// Reads and parses the configuration files a walk finds, on a thread of its own, while the
// walk goes on listing folders; hands back what each file held in the order the files were
// added. A file that cannot be read holds nothing, as if it were not there.
class ReadingThread {
 public:
  struct File {
    SearchMode reading;
    platform::FileToRead file;
    std::string folder;  // the folder holding it, no trailing backslash
    std::size_t tag;     // the caller's, handed back with what the file held
  };
  struct Held {
    std::size_t tag;
    std::vector<AircraftEntry> aircraft;  // of an aircraft.cfg
    std::optional<PanelEntry> panel;      // of a panel.cfg that could be read
  };
  enum class Wait { kNo, kForAll };

  ReadingThread();
  ~ReadingThread();  // lets go of the files not read yet and waits for the thread to end
  ReadingThread(const ReadingThread&) = delete;
  ReadingThread& operator=(const ReadingThread&) = delete;

  // Files go over to the thread in batches, and the caller waits while many are queued: each
  // holds an open handle.
  void Add(File file);

  // What the files read so far held, in order; with kForAll, once every file added is read.
  // Rethrows what went wrong on the thread, other than a file that could not be read.
  std::vector<Held> Take(Wait wait);

 private:
  void Run();
  void Hand(std::vector<File> batch);

  std::vector<File> batch_;  // the caller's, not handed over yet
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::vector<File>> queued_;
  std::vector<Held> held_;
  std::size_t unfinished_ = 0;  // files handed over and not read yet
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::thread thread_;  // last: it starts once everything it uses is there
};

}  // namespace qm

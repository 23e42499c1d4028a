#include "catalogue/reading_thread.h"

#include "catalogue/aircraft_cfg.h"
#include "catalogue/config_text.h"
#include "catalogue/panel_cfg.h"
#include "platform/fs_error.h"
#include "platform/thread_placement.h"

namespace qm {
namespace {

// Enough files that handing a batch over costs little beside reading it; few enough that
// the handles waiting stay far below what a process may hold open.
constexpr std::size_t kBatchSize = 16;
constexpr std::size_t kMostFilesWaiting = 48;
// Where files are few and far between (a big package of many texture folders), a batch goes
// over after this many folders even when it is not full, so that the thread is not left
// with many files still to read when the walk ends.
constexpr std::size_t kFoldersPerBatch = 32;

}  // namespace

ReadingThread::ReadingThread(Catalogue& catalogue)
    : catalogue_(catalogue), thread_([this, walk = platform::CurrentProcessor()] {
        platform::KeepCallingThreadOff(walk);
        Run();
      }) {}

ReadingThread::~ReadingThread() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    queued_.clear();
  }
  changed_.notify_all();
  thread_.join();
}

void ReadingThread::Add(File file) {
  if (batch_.empty()) foldersSinceBatchBegan_ = 0;
  batch_.push_back(std::move(file));
  if (batch_.size() >= kBatchSize) Hand(std::exchange(batch_, {}));
}

void ReadingThread::FolderVisited() {
  if (!batch_.empty() && ++foldersSinceBatchBegan_ >= kFoldersPerBatch)
    Hand(std::exchange(batch_, {}));
}

void ReadingThread::ReadAllAdded() {
  if (!batch_.empty()) Hand(std::exchange(batch_, {}));
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return unfinished_ == 0; });
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

ReadingThread::TaggedPanels ReadingThread::Finish() {
  ReadAllAdded();
  const std::lock_guard lock(mutex_);
  return std::exchange(tagged_, {});
}

void ReadingThread::Hand(std::vector<File> batch) {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return unfinished_ + batch.size() <= kMostFilesWaiting; });
    unfinished_ += batch.size();
    queued_.push_back(std::move(batch));
  }
  changed_.notify_all();
}

void ReadingThread::Run() {
  for (;;) {
    std::vector<File> batch;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
      if (queued_.empty()) return;
      batch = std::move(queued_.front());
      queued_.pop_front();
    }
    changed_.notify_all();  // room for another batch
    std::exception_ptr failure;
    try {
      for (File& file : batch) Read(file);
    } catch (...) {
      failure = std::current_exception();
    }
    {
      const std::lock_guard lock(mutex_);
      if (failure && !failure_) failure_ = failure;
      unfinished_ -= batch.size();
    }
    changed_.notify_all();
  }
}

void ReadingThread::Read(File& file) {
  std::string_view text;
  try {
    text = ConfigTextIn(file.file.ReadInto(bytes_), converted_);
  } catch (const platform::FsError& error) {
    catalogue_.unreadable.push_back(
        file.folder + "\\" +
        (file.reading == SearchMode::kReadAircraftCfg ? "aircraft.cfg" : "panel.cfg") + ": " +
        error.reason());
    return;
  }
  switch (file.reading) {
    case SearchMode::kReadAircraftCfg:
      for (AircraftEntry& entry : ParseAircraftCfg(text, file.folder))
        catalogue_.aircraft.push_back(std::move(entry));
      break;
    case SearchMode::kReadPanelCfg:
      if (file.tag == kToTheCatalogue) {
        catalogue_.panels.push_back(ParsePanelCfg(text, file.folder));
      } else {
        tagged_.emplace_back(file.tag, ParsePanelCfg(text, file.folder));
      }
      break;
  }
}

}  // namespace qm

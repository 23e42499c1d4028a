#include "catalogue/reading_thread.h"

#include <utility>

#include "catalogue/aircraft_cfg.h"
#include "catalogue/config_text.h"
#include "catalogue/panel_cfg.h"
#include "platform/fs_error.h"

namespace qm {
namespace {

// Enough files that handing a batch over costs little beside reading it; few enough that
// the handles queued stay far below what a process may hold open.
constexpr std::size_t kBatchSize = 16;
constexpr std::size_t kMostBatchesQueued = 2;

ReadingThread::Held Read(ReadingThread::File& file, std::string& bytes, std::string& converted) {
  ReadingThread::Held held{file.tag, {}, {}};
  std::string_view text;
  try {
    text = ConfigTextIn(file.file.ReadInto(bytes), converted);
  } catch (const platform::FsError&) {
    return held;
  }
  switch (file.reading) {
    case SearchMode::kReadAircraftCfg:
      held.aircraft = ParseAircraftCfg(text, file.folder);
      break;
    case SearchMode::kReadPanelCfg:
      held.panel = ParsePanelCfg(text, file.folder);
      break;
  }
  return held;
}

}  // namespace

ReadingThread::ReadingThread() : thread_([this] { Run(); }) {}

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
  batch_.push_back(std::move(file));
  if (batch_.size() >= kBatchSize) Hand(std::exchange(batch_, {}));
}

std::vector<ReadingThread::Held> ReadingThread::Take(Wait wait) {
  if (wait == Wait::kForAll && !batch_.empty()) Hand(std::exchange(batch_, {}));
  std::unique_lock lock(mutex_);
  if (wait == Wait::kForAll) changed_.wait(lock, [this] { return unfinished_ == 0; });
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  return std::exchange(held_, {});
}

void ReadingThread::Hand(std::vector<File> batch) {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queued_.size() < kMostBatchesQueued; });
    unfinished_ += batch.size();
    queued_.push_back(std::move(batch));
  }
  changed_.notify_all();
}

void ReadingThread::Run() {
  std::string bytes;      // the file last read
  std::string converted;  // its text, where its line ends were not all CR LF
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
    std::vector<Held> held;
    std::exception_ptr failure;
    try {
      for (File& file : batch) held.push_back(Read(file, bytes, converted));
    } catch (...) {
      failure = std::current_exception();
    }
    {
      const std::lock_guard lock(mutex_);
      for (Held& each : held) held_.push_back(std::move(each));
      if (failure && !failure_) failure_ = failure;
      unfinished_ -= batch.size();
    }
    changed_.notify_all();
  }
}

}  // namespace qm

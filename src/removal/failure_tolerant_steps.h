#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "removal/file_actions.h"

namespace qm {

class RemovalRecord;

// The file operations of a removal once it has begun to change the simulator's folders: a
// step that fails is skipped and the removal goes on, but the failure is kept, so that the
// end can say what was left behind. A file leaves its place only into the backup folder, and
// only once the record says so. When a stop is asked for (Ctrl-C), the step under way ends
// and no further step is taken.
class FailureTolerantSteps {
 public:
  FailureTolerantSteps(FileActions& actions, RemovalRecord& record,
                       const std::atomic<bool>* stopRequested = nullptr)
      : actions_(actions), record_(record), stopRequested_(stopRequested) {}

  // Moves `file` into the backup folder as `backupCopy`. A file that is not there is nothing
  // to remove. True when the file went.
  bool MoveToBackup(const std::string& file, const std::string& backupCopy);
  // Files of `folder`, by the names its listing gave, each moved as MoveToBackup moves it into
  // `backupFolder` under the same name; across volumes one flush serves many.
  void MoveAllToBackup(const std::string& folder, const std::string& backupFolder,
                       const std::vector<std::string>& names);
  // A folder that exists already is used as it is. One that could not be made, or not put on
  // the disk, takes no file: each that was to go into it stays, and says why.
  void MakeFolderOnce(const std::string& folder);
  void RemoveFolder(const std::string& folder);
  // Something that stays on purpose (it is not the removal's to take), said at the end.
  void LeaveBehind(const std::string& path, const std::string& why);

  // True once a file that was there could not be put into the backup folder.
  bool backupIncomplete() const { return backupIncomplete_; }
  // True once a stop was asked for: the steps since did nothing.
  bool stopped() const { return stopRequested_ && stopRequested_->load(); }
  // How many files went into the backup folder, and their bytes.
  std::size_t moved() const { return moved_; }
  std::uint64_t bytesMoved() const { return bytesMoved_; }
  // Called after each file that went.
  void OnEachMove(std::function<void()> observer) { onEachMove_ = std::move(observer); }

  // What failed and is still there, one "path: reason" line each, in the order it happened.
  std::vector<std::string> LeftBehind() const;

 private:
  class Observer;

  template <typename Step>
  bool Try(const std::string& path, Step&& step);
  // A file moved into the backup folder, and one that could not be.
  void Counted(std::uint64_t bytes);
  void FailedToMove(const std::string& file, const platform::FsError& error);
  // Why `path` lies in a folder that could not be made: nothing when it does not.
  const std::string* WhyUnmade(const std::string& path) const;

  FileActions& actions_;
  RemovalRecord& record_;
  const std::atomic<bool>* stopRequested_;
  std::vector<std::pair<std::string, std::string>> failures_;       // path, text
  std::vector<std::pair<std::string, std::string>> unmadeFolders_;  // folder, why
  bool backupIncomplete_ = false;
  std::size_t moved_ = 0;
  std::uint64_t bytesMoved_ = 0;
  std::function<void()> onEachMove_;
};

}  // namespace qm

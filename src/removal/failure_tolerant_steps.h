#pragma once

#include <string>
#include <vector>

#include "removal/file_actions.h"

namespace qm {

// The file operations of a removal once it has begun to change the simulator's folders: a
// step that fails is skipped and the removal goes on, but the failure is kept, so that the
// end can say what was left behind. A file leaves its place only into the backup folder.
class FailureTolerantSteps {
 public:
  explicit FailureTolerantSteps(FileActions& actions) : actions_(actions) {}

  // Moves `file` into the backup folder as `backupCopy`. A file that is not there is nothing
  // to remove. True when the file went.
  bool MoveToBackup(const std::string& file, const std::string& backupCopy);
  // A folder that exists already is used as it is.
  void MakeFolderOnce(const std::string& folder);
  void RemoveFolder(const std::string& folder);
  // Something that stays on purpose (it is not the removal's to take), said at the end.
  void LeaveBehind(const std::string& path, const std::string& why);

  // True once a file that was there could not be put into the backup folder.
  bool backupIncomplete() const { return backupIncomplete_; }

  // What failed and is still there, one "path: reason" line each, in the order it happened.
  std::vector<std::string> LeftBehind() const;

 private:
  template <typename Step>
  bool Try(const std::string& path, Step&& step);

  FileActions& actions_;
  std::vector<std::pair<std::string, std::string>> failures_;  // path, text
  bool backupIncomplete_ = false;
};

}  // namespace qm

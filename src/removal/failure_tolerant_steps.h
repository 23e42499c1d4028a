#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "removal/file_actions.h"

namespace qm {

// The file operations of a removal once it has begun to copy: a step that fails is skipped
// and the removal goes on, but the failure is kept, so that the end can say what was left
// behind. A file is deleted only after its copy into the backup folder succeeded.
class FailureTolerantSteps {
 public:
  explicit FailureTolerantSteps(FileActions& actions) : actions_(actions) {}

  // Copies `file` to `backupCopy`, then deletes it. A file that is not there is nothing to
  // remove. True when the file was deleted.
  bool BackUpAndDelete(const std::string& file, const std::string& backupCopy);
  // A folder that exists already is used as it is.
  void MakeFolderOnce(const std::string& folder);
  void RemoveFolder(const std::string& folder);
  void WriteAircraftCfg(const std::string& path, std::string_view text);
  void DeleteFolderTree(const std::string& folder);

  // True once a file that was there could not be copied into the backup folder.
  bool backupIncomplete() const { return backupIncomplete_; }

  // What failed and is still there (or, for a file that could not be written, is missing),
  // one "path: reason" line each, in the order it happened.
  std::vector<std::string> LeftBehind() const;

 private:
  struct Failure {
    std::string path;
    std::string text;
    bool stillThereOnly;  // reported only when the path still exists at the end
  };
  template <typename Step>
  bool Try(const std::string& path, bool stillThereOnly, Step&& step);

  FileActions& actions_;
  std::vector<Failure> failures_;
  bool backupIncomplete_ = false;
};

}  // namespace qm

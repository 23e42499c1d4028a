#include "removal/failure_tolerant_steps.h"

#include "platform/fs_error.h"
#include "removal/removal_record.h"

namespace qm {

template <typename Step>
bool FailureTolerantSteps::Try(const std::string& path, Step&& step) {
  try {
    step();
    return true;
  } catch (const platform::FsError& error) {
    failures_.emplace_back(path, error.what());
    record_.Failed(error.what());
    return false;
  }
}

bool FailureTolerantSteps::MoveToBackup(const std::string& file, const std::string& backupCopy) {
  if (stopped() || !actions_.Exists(file)) return false;
  try {
    record_.Moving(file, backupCopy);
    bytesMoved_ += actions_.MoveToBackup(file, backupCopy);
    ++moved_;
    if (onEachMove_) onEachMove_();
    return true;
  } catch (const platform::FsError& error) {
    // Said of the file that stays, whichever side of the move failed.
    failures_.emplace_back(file, "\"" + file + "\": " + error.reason());
    record_.Failed(error.what());
    backupIncomplete_ = true;
    return false;
  }
}

void FailureTolerantSteps::MakeFolderOnce(const std::string& folder) {
  if (stopped() || actions_.Exists(folder)) return;
  Try(folder, [&] { actions_.MakeFolder(folder); });
}

void FailureTolerantSteps::RemoveFolder(const std::string& folder) {
  if (stopped()) return;
  Try(folder, [&] {
    record_.RemovingFolder(folder);
    actions_.RemoveFolder(folder);
  });
}

void FailureTolerantSteps::LeaveBehind(const std::string& path, const std::string& why) {
  failures_.emplace_back(path, "\"" + path + "\": " + why);
}

std::vector<std::string> FailureTolerantSteps::LeftBehind() const {
  std::vector<std::string> lines;
  for (const auto& [path, text] : failures_) {
    if (actions_.Exists(path)) lines.push_back(text);
  }
  return lines;
}

}  // namespace qm

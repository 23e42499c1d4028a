#include "removal/failure_tolerant_steps.h"

#include "platform/fs_error.h"

namespace qm {

template <typename Step>
bool FailureTolerantSteps::Try(const std::string& path, bool stillThereOnly, Step&& step) {
  try {
    step();
    return true;
  } catch (const platform::FsError& error) {
    failures_.push_back({path, error.what(), stillThereOnly});
    return false;
  }
}

bool FailureTolerantSteps::BackUpAndDelete(const std::string& file, const std::string& backupCopy) {
  if (!actions_.Exists(file)) return false;
  if (!Try(file, true, [&] { actions_.CopyFile(file, backupCopy); })) {
    backupIncomplete_ = true;
    return false;
  }
  return Try(file, true, [&] { actions_.DeleteFile(file); });
}

void FailureTolerantSteps::MakeFolderOnce(const std::string& folder) {
  if (actions_.Exists(folder)) return;
  Try(folder, true, [&] { actions_.MakeFolder(folder); });
}

void FailureTolerantSteps::RemoveFolder(const std::string& folder) {
  Try(folder, true, [&] { actions_.RemoveFolder(folder); });
}

void FailureTolerantSteps::WriteAircraftCfg(const std::string& path, std::string_view text) {
  if (!Try(path, false, [&] { actions_.WriteAircraftCfg(path, text); }))
    failures_.back().text += " (the file as it was is in the backup folder)";
}

void FailureTolerantSteps::DeleteFolderTree(const std::string& folder) {
  try {
    actions_.DeleteFolderTree(folder);
  } catch (const platform::FsError& error) {
    failures_.push_back({error.path(), error.what(), true});
  }
}

std::vector<std::string> FailureTolerantSteps::LeftBehind() const {
  std::vector<std::string> lines;
  for (const Failure& failure : failures_) {
    if (!failure.stillThereOnly || actions_.Exists(failure.path)) lines.push_back(failure.text);
  }
  return lines;
}

}  // namespace qm

/*
 * Wraps FileActions so that a failing step is kept and skipped rather than thrown. Every file move
 * follows the same path: stop check, existence check, a check that its target does not lie in a
 * folder that could not be made, record_.Moving, then the move. A success goes to Counted and a
 * failure to FailedToMove. MakeFolderOnce fills unmadeFolders_, which WhyUnmade consults, so a
 * folder must be made before files are moved into it. LeftBehind reports only the failures whose
 * path still exists.
 */
#include "removal/failure_tolerant_steps.h"

#include "platform/fs_error.h"
#include "removal/removal_record.h"

namespace qm {

// Only platform::FsError is caught; any other exception passes through. Unlike a failed move, this
// does not mark the backup incomplete.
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

namespace {

constexpr const char* kMoveFile = "move file";

}  // namespace

bool FailureTolerantSteps::MoveToBackup(const std::string& file, const std::string& backupCopy) {
  // A missing file is nothing to remove. It gives false without any failure.
  if (stopped() || !actions_.Exists(file)) return false;
  if (const std::string* why = WhyUnmade(backupCopy)) {
    // No move is tried and the record is not told. The failure carries the reason the folder could
    // not be made.
    FailedToMove(file, platform::FsError(kMoveFile, file, *why));
    return false;
  }
  try {
    // The record is written before the move. If writing it throws, the file stays and counts as a
    // failed move.
    record_.Moving(file, backupCopy);
    Counted(actions_.MoveToBackup(file, backupCopy));
    return true;
  } catch (const platform::FsError& error) {
    FailedToMove(file, error);
    return false;
  }
}

// Takes each file as MoveToBackup would: not after a stop, not when it is gone, and only once
// the record says it is going.
class FailureTolerantSteps::Observer : public platform::MoveObserver {
 public:
  // Holds references to MoveAllToBackup's arguments, so it is used only within that call.
  Observer(FailureTolerantSteps& steps, const std::string& folder, const std::string& backupFolder,
           const std::vector<std::string>& names)
      : steps_(steps), folder_(folder), backupFolder_(backupFolder), names_(names) {}

  Decision Next(std::size_t index) override {
    if (steps_.stopped()) return Decision::kStop;
    const std::string file = File(index);
    if (!steps_.actions_.Exists(file)) return Decision::kLeave;
    try {
      // The record line comes before kTake, as in MoveToBackup.
      steps_.record_.Moving(file, backupFolder_ + "\\" + names_[index]);
      return Decision::kTake;
    } catch (const platform::FsError& error) {
      steps_.FailedToMove(file, error);
      return Decision::kLeave;
    }
  }
  void Moved(std::size_t, std::uint64_t bytes) override { steps_.Counted(bytes); }
  void Failed(std::size_t index, const platform::FsError& error) override {
    steps_.FailedToMove(File(index), error);
  }

 private:
  std::string File(std::size_t index) const { return folder_ + "\\" + names_[index]; }

  FailureTolerantSteps& steps_;
  const std::string& folder_;
  const std::string& backupFolder_;
  const std::vector<std::string>& names_;
};

void FailureTolerantSteps::MoveAllToBackup(const std::string& folder,
                                           const std::string& backupFolder,
                                           const std::vector<std::string>& names) {
  std::vector<platform::NamedMove> moves;
  moves.reserve(names.size());
  for (const std::string& name : names) moves.push_back({name, name});
  if (const std::string* why = WhyUnmade(backupFolder)) {
    for (const std::string& name : names) {
      const std::string file = folder + "\\" + name;
      // Stop is checked for each file, so files after a stop are not reported.
      if (stopped()) return;
      if (actions_.Exists(file)) FailedToMove(file, platform::FsError(kMoveFile, file, *why));
    }
    return;
  }
  Observer observer(*this, folder, backupFolder, names);
  try {
    actions_.MoveAllToBackup(folder, backupFolder, moves, observer);
  } catch (const platform::FsError& error) {
    // An error from the call itself, such as a folder that is a link, is reported once, of the
    // folder.
    FailedToMove(folder, error);  // the folders themselves: its files stay
  }
}

void FailureTolerantSteps::Counted(std::uint64_t bytes) {
  bytesMoved_ += bytes;
  ++moved_;
  if (onEachMove_) onEachMove_();
}

void FailureTolerantSteps::FailedToMove(const std::string& file, const platform::FsError& error) {
  // Said of the file that stays, whichever side of the move failed.
  failures_.emplace_back(file, "\"" + file + "\": " + error.reason());
  record_.Failed(error.what());
  backupIncomplete_ = true;
}

// A folder that failed is said of each file that stays for it, not as one left in place: it
// never was in place.
void FailureTolerantSteps::MakeFolderOnce(const std::string& folder) {
  // Nothing is tried after a stop, for a folder that exists, or for one that is or lies inside a
  // folder already known to be unmade.
  if (stopped() || actions_.Exists(folder) || WhyUnmade(folder)) return;
  try {
    actions_.MakeFolder(folder);
  } catch (const platform::NotFlushed& error) {
    // A crash could still take it away with every file put into it.
    unmadeFolders_.emplace_back(folder, "the folder \"" + folder +
                                            "\" for its copy was made, but " + error.reason() +
                                            " when it was flushed to the disk");
    // In this case the folder exists, but WhyUnmade still keeps every file out of it.
    record_.Failed(error.what());
  } catch (const platform::FsError& error) {
    unmadeFolders_.emplace_back(
        folder, "the folder \"" + folder + "\" for its copy could not be made: " + error.reason());
    record_.Failed(error.what());
  }
}

const std::string* FailureTolerantSteps::WhyUnmade(const std::string& path) const {
  for (const auto& [folder, why] : unmadeFolders_) {
    // The backslash check keeps "C172 (2)" from counting as inside "C172". Matching is
    // case-sensitive. The index is valid because starts_with holds and the path differs, so it is
    // longer.
    if (path == folder || (path.starts_with(folder) && path[folder.size()] == '\\')) return &why;
  }
  return nullptr;
}

void FailureTolerantSteps::RemoveFolder(const std::string& folder) {
  if (stopped()) return;
  // The record is told before the folder goes. A failure of either is kept under the folder's
  // path.
  Try(folder, [&] {
    record_.RemovingFolder(folder);
    actions_.RemoveFolder(folder);
  });
}

void FailureTolerantSteps::LeaveBehind(const std::string& path, const std::string& why) {
  // Neither written to the record nor marking the backup incomplete.
  failures_.emplace_back(path, "\"" + path + "\": " + why);
}

std::vector<std::string> FailureTolerantSteps::LeftBehind() const {
  std::vector<std::string> lines;
  for (const auto& [path, text] : failures_) {
    // A failure whose path no longer exists is dropped, because nothing is left there to report.
    if (actions_.Exists(path)) lines.push_back(text);
  }
  return lines;
}

}  // namespace qm

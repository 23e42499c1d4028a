#include "removal/removal.h"

#include <algorithm>

#include "platform/fs_error.h"
#include "platform/safe_writes.h"
#include "removal/backups.h"
#include "removal/failure_advice.h"
#include "removal/failure_tolerant_steps.h"
#include "removal/file_actions.h"
#include "removal/removal_record.h"
#include "removal/unfinished_files.h"
#include "view/window_interface.h"

namespace qm {
namespace {

using platform::FsError;
using Kind = PlannedStep::Kind;

constexpr std::size_t kLeftBehindShown = 10;

// The folder and the name of a path ("C:\\A\\b.bmp" -> "C:\\A", "b.bmp").
std::pair<std::string, std::string> FolderAndName(const std::string& path) {
  const std::size_t separator = path.rfind('\\');
  if (separator == std::string::npos) return {"", path};
  return {path.substr(0, separator), path.substr(separator + 1)};
}

MessageStyle StyleOf(RemovalOutcome outcome) {
  return outcome == RemovalOutcome::kStopped || outcome == RemovalOutcome::kIncomplete
             ? MessageStyle::kOkExclamation
             : MessageStyle::kOkInformation;
}

std::size_t FilesMovedBy(const std::vector<PlannedStep>& steps) {
  return static_cast<std::size_t>(
      std::count_if(steps.begin(), steps.end(),
                    [](const PlannedStep& step) { return step.kind == Kind::kMove; }));
}

class Removal {
 public:
  Removal(const RemovalPlan& plan, const GaugeAnswer& removeGauges, WindowInterface& windows,
          FileActions& actions, const std::atomic<bool>* stopRequested, RemovalRun run)
      : run_(run),
        plan_(plan),
        removeGauges_(removeGauges),
        windows_(windows),
        actions_(actions),
        record_(actions),
        steps_(actions, record_, stopRequested) {}

  RemovalResult Run() {
    if (run_.number == 1) {
      windows_.ShowProgress();
      windows_.SetProgressMin(0);
      windows_.SetProgressMax(7);
    }
    windows_.SetProgressValue(0);
    windows_.RefreshProgressBar();
    Announce("Gathering Information");
    if (Refused(RemovalStage::kGathering)) return Stopped();
    if (steps_.stopped()) return StopAsAsked();

    NextStage("Creating Temp Folders");
    if (Refused(RemovalStage::kMakingFolders) || !CreateBackupFolders()) return Stopped();
    if (steps_.stopped()) return StopAsAsked();

    NextStage("Getting Aircraft's Data");
    if (Refused(RemovalStage::kReading) || !StillAsPlanned()) return Stopped();

    NextStage("Searching Shared Files");
    if (Refused(RemovalStage::kSearching)) return Stopped();
    if (steps_.stopped()) return StopAsAsked();
    if (!TakeVariationOutOfConfigurationFile()) return Stopped();

    NextStage("Deleting Gauges Files");
    if (!steps_.stopped() && plan_.asksAboutGauges && removeGauges_()) {
      gaugesGo_ = true;
      Carry(plan_.gaugeSteps);
    }

    NextStage("Deleting Aircraft's Files");
    CountFilesFromHere(FilesMovedBy(plan_.itemSteps));
    Carry(plan_.itemSteps);

    AdvanceProgress(windows_);
    if (plan_.lastVariation) {
      Announce("Deleting Aircraft's Folder");
      RemoveAircraftFolder();
      AdvanceProgress(windows_);
    }
    return End();
  }

 private:
  void NextStage(const char* status) {
    AdvanceProgress(windows_);
    Announce(status);
  }

  void Announce(const std::string& status) {
    AnnounceStatus(windows_, !run_.several() ? status
                                             : status + " (" + std::to_string(run_.number) +
                                                   " of " + std::to_string(run_.count) + ")");
  }

  // The end of the removal: its message, shown at once unless the removal is one of several;
  // one that says something went wrong carries the exclamation icon.
  RemovalResult Finish(RemovalOutcome outcome, std::string message) {
    if (!run_.several()) {
      windows_.CloseProgress();
      windows_.ShowMessage(message, StyleOf(outcome));
    }
    // aircraft.cfg counts as the plan counts it: moved whole, or copied before its section went.
    const bool config = configMoved_ || configCopied_;
    return {outcome, listOutdated_, std::move(message), steps_.moved() + (config ? 1 : 0),
            steps_.bytesMoved() + (config ? plan_.configBytes.size() : 0)};
  }

  // A plan that cannot be carried out stops at the stage whose check refused it.
  bool Refused(RemovalStage stage) {
    if (!plan_.refused() || plan_.refusedAt != stage) return false;
    listOutdated_ = plan_.listOutdated;
    Stop(plan_.refusal);
    return true;
  }

  RemovalResult Stopped() { return Finish(RemovalOutcome::kStopped, stopMessage_); }

  // Before anything in the simulator's folders changed: what this removal made in the backup
  // folder goes again (so a retry is not blocked), and the end says why.
  bool Stop(const std::string& message) {
    DiscardBackup();
    stopMessage_ = message;
    return false;
  }

  // A stop asked for before anything changed.
  RemovalResult StopAsAsked() {
    DiscardBackup();
    return Finish(RemovalOutcome::kInterrupted,
                  "The removal was stopped before it changed anything. Nothing was removed.");
  }

  bool StopAt(const FsError& error, const std::string& what = "") {
    return Stop(CouldNotMessage(error, what));
  }

  void DiscardBackup() {
    record_.Discard();
    try {
      if (configCopied_) {
        actions_.DiscardBackupCopy(plan_.configBackupCopy);
        configCopied_ = false;
      }
      for (auto folder = madeFolders_.rbegin(); folder != madeFolders_.rend(); ++folder)
        actions_.RemoveFolder(*folder);
    } catch (const FsError&) {
      // What stays is empty folders or a copy: nothing of the simulator's.
    }
  }

  // Under the strict regime: a failure stops the removal. The levels above the aircraft's own
  // backup folder (vendor\c172) are made as needed; the aircraft's own must be new.
  bool CreateBackupFolders() {
    for (const std::string& level : plan_.backupLevels) {
      if (!actions_.Exists(level) && !MakeFolderStrictly(level)) return false;
    }
    if (!MakeFolderStrictly(plan_.backupFolder) ||
        !MakeFolderStrictly(plan_.backupFolder + "\\Gauges"))
      return false;
    const AircraftEntry& variation = plan_.variation;
    try {
      record_.Start({variation.title, variation.sectionText, variation.folder, plan_.aircraftPlace,
                     plan_.folders.gaugesPath, plan_.backupFolder, RecordTimeNow()});
      return true;
    } catch (const FsError& error) {
      return StopAt(error);
    }
  }

  bool MakeFolderStrictly(const std::string& folder) {
    try {
      actions_.MakeFolder(folder);
      madeFolders_.push_back(folder);
      return true;
    } catch (const platform::NotFlushed& error) {
      madeFolders_.push_back(folder);  // made, but not to be relied on: it goes again
      return StopAt(error);
    } catch (const FsError& error) {
      return StopAt(error);
    }
  }

  // aircraft.cfg must be as the plan read it: the plan's decisions rest on it. From here on no
  // other Quillmoor changes the aircraft folder until this removal ends: not aircraft.cfg,
  // which is replaced by a new file on the way, nor the files a last variation takes with it.
  bool StillAsPlanned() {
    try {
      lock_ = actions_.LockFile(plan_.variation.folder);
      if (!lock_) {
        return Stop("Another Quillmoor is changing the aircraft folder \"" +
                    plan_.variation.folder +
                    "\" at this moment. Nothing was removed; try again once it has ended.");
      }
      if (StillAsRead()) return true;
    } catch (const FsError& error) {
      return StopAt(error);
    }
    return StopAsChanged();
  }

  bool StillAsRead() { return actions_.ReadFileBytes(plan_.configPath) == plan_.configBytes; }

  bool StopAsChanged() {
    listOutdated_ = true;
    return Stop("The section of the selected aircraft was not found in \"" + plan_.configPath +
                "\" as it was when the list was loaded: the file has changed since. Nothing "
                "was removed; the list is loaded again.");
  }

  // The end of stage 4 and the first change in the simulator's folders, still under the
  // strict regime: the section goes out of aircraft.cfg (or, for the last variation, the
  // whole file into the backup folder). It happens only once the file's copy is complete,
  // and only when the file is still as planned; when it cannot happen, nothing of the
  // variation is removed.
  bool TakeVariationOutOfConfigurationFile() {
    const RecordedSection section{plan_.sectionFrom, plan_.sectionTo};
    const std::string& file = plan_.configPath;
    try {
      if (plan_.lastVariation) {
        if (!StillAsRead()) return StopAsChanged();
        record_.ConfigurationFileGoes(file, plan_.configBackupCopy, section);
        actions_.MoveToBackup(file, plan_.configBackupCopy);
        configMoved_ = true;
        return true;
      }
      record_.SectionGoes(file, plan_.configBackupCopy, section);
      try {
        actions_.CopyToBackup(file, plan_.configBackupCopy);
      } catch (const platform::NotFlushed&) {
        configCopied_ = true;  // complete, but not yet to be relied on: it goes again
        throw;
      }
      configCopied_ = true;
      if (!StillAsRead()) return StopAsChanged();
      record_.Replacing(file);
      try {
        const auto replaced = actions_.ReplaceFile(file, plan_.configAfter);
        if (replaced && *replaced != plan_.configBytes) KeepWhatWasWrittenMeanwhile(*replaced);
      } catch (const platform::NotFlushed& error) {
        // The new file is in place: the removal goes on, the copy of the old one stays, and
        // the end says that the disk may not hold it yet.
        notFlushed_.push_back("\"" + file + "\": the new file is in place, but " + error.reason() +
                              " when it was flushed to the disk; its old content is in \"" +
                              plan_.configBackupCopy + "\"");
      }
      return true;
    } catch (const FsError& error) {
      return StopAt(error, "The file \"" + file + "\" is as it was. ");
    }
  }

  // Another program wrote to aircraft.cfg after the last check and before the new file took
  // its name: what it wrote is kept beside the old file's copy, and the end says so.
  void KeepWhatWasWrittenMeanwhile(const std::string& bytes) {
    const std::string kept = plan_.configBackupCopy + " (changed during the removal)";
    notFlushed_.push_back("\"" + plan_.configPath +
                          "\": another program wrote to it while the section was cut out; what "
                          "it held then is kept in " +
                          KeepEditMadeMeanwhile(actions_, kept, bytes) +
                          "; put its change back by hand");
  }

  // The steps of a stage, each skipped when it fails. Files that follow each other from one
  // folder into one backup folder under their own names go as one batch.
  void Carry(const std::vector<PlannedStep>& steps) {
    for (std::size_t i = 0; i < steps.size();) {
      const PlannedStep& step = steps[i];
      if (step.kind == Kind::kMakeBackupFolder) {
        steps_.MakeFolderOnce(step.backupPath);
        ++i;
      } else if (step.kind == Kind::kRemoveFolder) {
        DeleteUnfinishedFilesIn(step.path);
        steps_.RemoveFolder(step.path);
        ++i;
      } else {
        i = MoveBatch(steps, i);
      }
    }
  }

  // What a killed Quillmoor was writing in a folder that goes (a new aircraft.cfg, a file put
  // back across volumes) is never the only copy of anything: it is deleted, not backed up.
  void DeleteUnfinishedFilesIn(const std::string& folder) {
    if (steps_.stopped()) return;
    for (std::string& staying : DeleteUnfinishedFiles(
             {folder}, [](const std::string&) { return false; }, actions_))
      unfinishedStaying_.push_back("a temporary file of an earlier Quillmoor that was stopped: " +
                                   std::move(staying));
  }

  // Moves the batch that begins at `first`; gives the index after it.
  std::size_t MoveBatch(const std::vector<PlannedStep>& steps, std::size_t first) {
    const auto [folder, name] = FolderAndName(steps[first].path);
    const auto [backupFolder, copyName] = FolderAndName(steps[first].backupPath);
    std::vector<std::string> names;
    std::size_t next = first;
    for (; next < steps.size() && steps[next].kind == Kind::kMove; ++next) {
      const auto [from, fromName] = FolderAndName(steps[next].path);
      const auto [to, toName] = FolderAndName(steps[next].backupPath);
      if (from != folder || to != backupFolder || fromName != toName) break;
      names.push_back(fromName);
    }
    if (names.size() > 1) {
      steps_.MoveAllToBackup(folder, backupFolder, names);
      return next;
    }
    steps_.MoveToBackup(steps[first].path, steps[first].backupPath);
    return first + 1;
  }

  // From here on each file moved is shown as done of `total` (0: not known beforehand).
  void CountFilesFromHere(std::size_t total) {
    const std::size_t movedBefore = steps_.moved();
    const std::uint64_t bytesBefore = steps_.bytesMoved();
    steps_.OnEachMove([this, total, movedBefore, bytesBefore] {
      windows_.ShowFileProgress(steps_.moved() - movedBefore, total,
                                steps_.bytesMoved() - bytesBefore);
    });
  }

  // Not when a file that was there could not be backed up: the folder would hold the only
  // copy.
  void RemoveAircraftFolder() {
    if (steps_.backupIncomplete()) {
      folderKept_ = true;
      return;
    }
    CountFilesFromHere(FilesMovedBy(plan_.folderSteps));
    Carry(plan_.folderSteps);
  }

  RemovalResult End() {
    listOutdated_ = true;
    if (steps_.stopped()) {
      record_.Ended(RemovalRecordEnd::kStopped, 0);
      return Finish(RemovalOutcome::kInterrupted, StoppedMessage());
    }
    std::vector<std::string> leftBehind = plan_.leftInPlace;
    leftBehind.insert(leftBehind.end(), notFlushed_.begin(), notFlushed_.end());
    if (gaugesGo_)
      leftBehind.insert(leftBehind.end(), plan_.gaugesLeftInPlace.begin(),
                        plan_.gaugesLeftInPlace.end());
    for (std::string& line : steps_.LeftBehind()) leftBehind.push_back(std::move(line));
    leftBehind.insert(leftBehind.end(), unfinishedStaying_.begin(), unfinishedStaying_.end());
    const bool complete = leftBehind.empty() && !folderKept_;
    record_.Ended(complete ? RemovalRecordEnd::kCompleted : RemovalRecordEnd::kIncomplete,
                  leftBehind.size());
    return Finish(complete ? RemovalOutcome::kCompleted : RemovalOutcome::kIncomplete,
                  EndMessage(leftBehind, complete));
  }

  std::string StoppedMessage() const {
    const std::string files = std::to_string(steps_.moved()) + " files";
    const std::string done = plan_.lastVariation
                                 ? "\"" + plan_.configPath + "\" and " + files
                                 : "the section of \"" + plan_.variation.title +
                                       "\" went out of \"" + plan_.configPath + "\", and " + files;
    return "The removal was stopped before its end. Done before the stop: " + done +
           " went into the backup folder \"" + plan_.backupFolder +
           "\". Restore puts them back (menu Temporaly_Folder, Restore...; or quillmoor-cli "
           "restore \"" +
           plan_.variation.title + "\").";
  }

  std::string EndMessage(const std::vector<std::string>& leftBehind, bool complete) const {
    std::string message = complete ? kRemovalCompletedMessage
                                   : "The removal was incomplete: not everything could be "
                                     "removed. Still in place:";
    for (std::size_t i = 0; i < leftBehind.size() && i < kLeftBehindShown; ++i)
      message += "\n" + leftBehind[i];
    if (leftBehind.size() > kLeftBehindShown)
      message += "\n... and " + std::to_string(leftBehind.size() - kLeftBehindShown) + " more.";
    if (folderKept_) {
      message += "\nThe aircraft folder \"" + plan_.variation.folder +
                 "\" was kept, because some of its files could not be put into the backup "
                 "folder.";
    }
    for (const KeptItem& kept : plan_.kept) {
      if (kept.saidAtTheEnd)
        message += "\n\nThe folder \"" + kept.path + "\" was kept: " + kept.reason + ".";
    }
    if (!complete) {
      message +=
          "\n\nEvery file that was removed is in the backup folder \"" + plan_.backupFolder + "\".";
    }
    return message;
  }

  RemovalRun run_;
  const RemovalPlan& plan_;
  const GaugeAnswer& removeGauges_;
  WindowInterface& windows_;
  FileActions& actions_;
  RemovalRecord record_;
  FailureTolerantSteps steps_;

  std::vector<std::string> madeFolders_;  // by stage 2, in the order made
  bool configCopied_ = false;             // its complete copy is in the backup folder
  bool configMoved_ = false;              // whole, with the last variation
  bool folderKept_ = false;
  bool gaugesGo_ = false;
  bool listOutdated_ = false;
  std::string stopMessage_;
  std::vector<std::string> notFlushed_;         // done, but perhaps not on the disk yet, or changed
  std::vector<std::string> unfinishedStaying_;  // why each could not be deleted
  std::unique_ptr<platform::FileLock> lock_;    // on the aircraft folder, once it is checked
};

}  // namespace

RemovalResult CarryOutRemoval(const RemovalPlan& plan, const GaugeAnswer& removeGauges,
                              WindowInterface& windows, FileActions& actions,
                              const std::atomic<bool>* stopRequested, RemovalRun run) {
  return Removal(plan, removeGauges, windows, actions, stopRequested, run).Run();
}

}  // namespace qm

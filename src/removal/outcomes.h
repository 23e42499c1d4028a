#pragma once

// How the removal's and the restore's work ended, and what a backup folder holds: the values
// every front end reports, as the removal gives them.
namespace qm {

enum class RemovalOutcome {
  kNothingSelected,  // no variation was chosen: nothing happened
  kCancelled,        // the user did not confirm
  kStopped,          // refused or stopped before anything in the simulator's folders changed
  kCompleted,        // everything the plan took went into the backup folder
  kIncomplete,       // some of it is still in place (said in the message); the rest went
  kInterrupted,      // a stop was asked for (Ctrl-C): it ended after the step under way
};

enum class RestoreOutcome {
  kCancelled,   // the user did not confirm
  kRefused,     // nothing was changed (no such backup, no record to go by)
  kCompleted,   // everything went back, and the backup folder is gone
  kIncomplete,  // something stayed in the backup folder (the message says what)
};

enum class BackupFolderState {
  kComplete,       // a removal that ran to its end and took everything it meant to
  kIncomplete,     // a removal that ran to its end, leaving some of it in place
  kInterrupted,    // a removal that was stopped or killed after it had begun to move files
  kNothingCopied,  // empty folders of a removal that stopped before anything was copied
  kUnrecorded,     // copies without a record (made by hand, or the record is gone)
  kPartlyDeleted,  // its deletion (Empty Folder) began and was cut short: some copies are gone
};

}  // namespace qm

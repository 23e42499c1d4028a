#pragma once

#include <string>

#include "app/answers.h"

namespace qm {

class WindowInterface;

inline constexpr const char* kEmptyingStatus = "Cleanning Temp";
inline constexpr const char* kBackupEmptiedMessage = "The Temporaly Folder is now empty";

// How an emptying or a backup's deletion ended.
enum class EmptyingOutcome {
  kDeleted,     // everything it named is gone (or there was nothing to delete)
  kDeclined,    // not confirmed: nothing was deleted
  kRefused,     // nothing was deleted: a link, no such backup, another Quillmoor at work
  kIncomplete,  // the deletion stopped at a failure; the message says where
};

// The "Empty Folder" command. Holding the backup folder's lock, so that no other Quillmoor
// adds to it meanwhile, it lists what Temp_Path holds and, whenever anything is there, asks,
// naming the backups by title and folder and everything else as not a backup. Once confirmed
// it shows the progress window with its status, deletes exactly what the question named (the
// folder itself stays), closes the window and says so. When the deletion stops at a failure,
// the message says what could not be deleted instead, with the exclamation icon.
EmptyingOutcome EmptyBackupFolder(const std::string& backupFolder, WindowInterface& windows,
                                  Answer confirm = Answer::kAsk);

// Deletes the one backup `folder` below the backup folder (as the list of backups names it),
// once confirmed, holding the backup folder's lock; the levels above it that hold nothing else
// go too.
EmptyingOutcome DeleteBackup(const std::string& backupFolder, const std::string& folder,
                             WindowInterface& windows, Answer confirm = Answer::kAsk);

}  // namespace qm

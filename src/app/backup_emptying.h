#pragma once

#include <string>

#include "app/answers.h"

namespace qm {

class WindowInterface;

inline constexpr const char* kEmptyingStatus = "Cleanning Temp";
inline constexpr const char* kBackupEmptiedMessage = "The Temporaly Folder is now empty";

// The question before the backups go: how many, and the titles of the first few. Its backups
// are the only copies of what was removed.
std::string EmptyingQuestion(const std::string& backupFolder);

// The "Empty Folder" command: once confirmed (asked only when there is a backup to lose),
// shows the progress window with its status, deletes everything inside the backup folder
// Temp_Path (the folder itself stays), closes the window and says so. When the deletion stops
// at a failure, the message says what could not be deleted instead, with the exclamation
// icon. True when the folder was emptied.
bool EmptyBackupFolder(const std::string& backupFolder, WindowInterface& windows,
                       Answer confirm = Answer::kAsk);

// Deletes the one backup `folder` below the backup folder (as the list of backups names it),
// once confirmed; the levels above it that hold nothing else go too. True when it went.
bool DeleteBackup(const std::string& backupFolder, const std::string& folder,
                  WindowInterface& windows, Answer confirm = Answer::kAsk);

}  // namespace qm

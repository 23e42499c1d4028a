#pragma once

#include <functional>
#include <string>

#include "removal/outcomes.h"

namespace qm {

class FileActions;
class WindowInterface;

inline constexpr const char* kRestoreCancelledMessage = "The process was canceled by user.";

// Puts back what a removal took, from the backup folder `name` below `backupRoot` (Temp_Path),
// as its record says, once `confirm` gives Yes; the progress window shows each stage. Every
// file goes back to its place where no file of that name is there now (a file that is there
// is left alone, and its backup copy stays); aircraft.cfg gets its old content back when it is
// as the removal left it, else the section is added to it with the next free number, or the
// file comes back whole when it is gone. Folders the removal removed are made again. Nothing
// is written or deleted through a link on the way to a place; files the record names that are
// neither in the backup folder nor at their places are said; unfinished files of the program's
// own (".quillmoor-PID-N.tmp") never go back, and those in the folders it puts files in are
// deleted. A record that names a place no removal writes is refused, nothing changed. Only
// when everything went back is the backup folder deleted, its record last (the backups of other
// removals an earlier version put inside it stay); a record that cannot go leaves the restore
// incomplete. Works as well on the backup of a removal that was stopped or killed half-way, or
// of a restore that was killed or failed: run again, it finishes it.
RestoreOutcome RestoreFromBackup(const std::string& backupRoot, const std::string& name,
                                 const std::function<bool()>& confirm, WindowInterface& windows,
                                 FileActions& actions);

}  // namespace qm

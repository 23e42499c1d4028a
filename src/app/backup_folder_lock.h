#pragma once

#include <memory>
#include <string>

#include "platform/safe_writes.h"

namespace qm {

class WindowInterface;

// One Quillmoor at a time changes the backup folder Temp_Path, whatever folder each was started
// in: a removal run, a restore and the emptying each hold its lock for the whole command, so
// that none deletes or restores what another is making. A missing backup folder is made first,
// as the start-up makes it. Nothing, once a message has said why and ended in `nothingDone`
// ("Nothing was removed."), when another Quillmoor holds it or it cannot be locked.
std::unique_ptr<platform::FileLock> LockBackupFolder(const std::string& backupFolder,
                                                     WindowInterface& windows,
                                                     const std::string& nothingDone);

}  // namespace qm

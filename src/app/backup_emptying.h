#pragma once

#include <string>

namespace qm {

class WindowInterface;

inline constexpr const char* kEmptyingStatus = "Cleanning Temp";
inline constexpr const char* kBackupEmptiedMessage = "The Temporaly Folder is now empty";

// The "Empty Folder" command: shows the progress window with its status, deletes everything
// inside the backup folder Temp_Path (the folder itself stays),
// closes the window and says so. When the deletion stops at a failure, the message says what
// could not be deleted instead, with the exclamation icon. True when the folder was emptied.
bool EmptyBackupFolder(const std::string& backupFolder, WindowInterface& windows);

}  // namespace qm

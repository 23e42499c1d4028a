#pragma once

#include <string>

namespace qm {

// Empties `folder` (with or without a trailing backslash) and leaves the folder itself:
// first its files, read-only ones included (their attributes are set to normal first), then
// its hidden files, then each sub-folder, emptied the same way and removed, in listing order.
// Hidden and system sub-folders are not entered and stay. A symbolic link is removed itself;
// what it points to is never touched. The first failure ends the whole deletion and is
// thrown as platform::FsError; what was deleted before it stays deleted. A folder that does
// not exist is empty.
void DeleteFolderTree(std::string folder);

}  // namespace qm

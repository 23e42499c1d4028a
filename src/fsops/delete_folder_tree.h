#pragma once

#include <string>

namespace qm {

// Empties `folder` (with or without a trailing backslash) and leaves the folder itself: first
// its files, read-only ones included, then its hidden files, then each sub-folder, emptied the
// same way and removed, in listing order. Hidden and system sub-folders are not entered and
// stay. It works by open folder handles and never through a link: a link met inside is
// removed itself, `folder` being a link is refused, and a folder of another volume mounted
// inside is not entered. The first failure ends the whole deletion and is thrown as
// platform::FsError; what was deleted before it stays deleted. A folder that does not exist is
// empty.
void DeleteFolderTree(const std::string& folder);

}  // namespace qm

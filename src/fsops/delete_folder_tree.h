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

// Deletes one entry below `folder`, named by its path below it ("Vendor\\C172", "notes.txt"),
// as a listing described it: a file, a link (the link only), or a folder, emptied as
// DeleteFolderTree empties it and then removed. The way to it is walked by open folder handles
// from `folder` down, so it is never reached through a link or in another volume mounted on the
// way. Failures throw platform::FsError.
void DeleteEntryBelow(const std::string& folder, const std::string& entry, bool isFolder,
                      bool isLink);

}  // namespace qm

#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/filesystem.h"

// A folder's listing as Windows gives it. Internal to the Windows back end.
namespace qm::platform {

// The entries of the folder at `longPath` that `filter` passes, in the order NTFS keeps
// (by upper-cased UTF-16 names); with `wantedFiles` (ASCII, lower case), files not named one
// of them are left out. `windowsPath` names the folder in a failure. A folder that is not
// there lists as empty, with no identity.
FolderListing ListFolderAt(const std::wstring& longPath, std::string_view windowsPath,
                           ListFilter filter, const std::vector<std::string>* wantedFiles);
// As ListFolderAt, for a folder the caller holds open and knows: no identity, and nothing
// opened beside the search itself.
FolderListing ListEntriesAt(const std::wstring& longPath, std::string_view windowsPath,
                            ListFilter filter, const std::vector<std::string>* wantedFiles);

// As ListEntriesAt, through the open folder `folder` itself: the search opens nothing again.
FolderListing ListOpenFolder(HANDLE folder, std::string_view windowsPath, ListFilter filter,
                             const std::vector<std::string>* wantedFiles);

bool PassesFilter(ListFilter filter, DWORD attributes);

}  // namespace qm::platform

#pragma once

#include <windows.h>
#include <winternl.h>

#include <optional>

// Calls of the system's native interface (ntdll, on every Windows from XP on) where the Win32
// calls would do more than a walk needs: under Wine each call more is a round trip to the Wine
// server, or further. Internal to the Windows back end.
namespace qm::platform {

// What the system knows of an open file, of one kind; false when it cannot say.
bool QueryFileInformation(HANDLE file, FILE_INFORMATION_CLASS kind, void* information, ULONG size);

// The next entries of the open folder `folder` (FILE_DIRECTORY_INFORMATION records, chained),
// from its first when `restart`, into `buffer`: nothing once there are no more. Throws
// nothing: a failure comes back as its Windows error in `error`.
std::optional<ULONG> QueryDirectory(HANDLE folder, void* buffer, ULONG size, bool restart,
                                    DWORD& error);

}  // namespace qm::platform

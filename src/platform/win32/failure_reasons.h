#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// What a failure's reason says beyond Windows' own words, where those leave the user without
// a way on. Internal to the Windows back end (ThrowWindowsError adds them).
namespace qm::platform {

// For a folder Windows would not remove as not empty: what it still holds, each entry with
// its hidden and system attributes, since Explorer shows those only when told to (its
// Thumbs.db and desktop.ini are both). Empty when it cannot be listed.
std::string WhatTheFolderHolds(std::string_view windowsPath);

// For access denied under Program Files (as this system names it, for 32-bit and 64-bit
// programs): what to do, since Vista and later let a program without administrator rights
// change nothing that an administrator's installer put there. Empty elsewhere.
std::string ProgramFilesAdvice(std::string_view windowsPath);

}  // namespace qm::platform

#pragma once

#include <string>

#include "catalogue/records.h"

namespace qm {

class WindowInterface;

// What SearchFolder does with each file it finds; any other mode walks and reads nothing.
enum SearchMode : int { kReadAircraftCfg = 0, kReadPanelCfg = 1 };

// Walks `folder` depth-first, pre-order: the matching file of a folder is read before its
// sub-folders, which are entered in listing order. Hidden entries are passed over, a real
// folder reached through links is entered once, and a folder or file that cannot be listed
// or read is skipped. Yields to the window events once per folder.
//
// `folder` is the caller's variable: a trailing backslash comes off it at the end.
void SearchFolder(std::string& folder, const std::string& fileName, int mode, Catalogue& catalogue,
                  WindowInterface& windows);

}  // namespace qm

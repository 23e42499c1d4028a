#pragma once

#include <functional>
#include <string>
#include <vector>

// Files the program was writing under a temporary name when it was killed (the name the
// platform's exclusive writes use, ".quillmoor-PID-N.tmp"). Such a file was never given its own
// name, so what it stood for is still where it was: the original of a copy, the aircraft.cfg a
// new one was to replace, or the backup copy a restore was putting back. It can always go.
namespace qm {

class FileActions;

bool IsUnfinishedFile(const std::string& name);

// Deletes the unfinished files directly in each of `folders` (never a folder, never a link),
// but none for which `behindALink(path)` holds. Gives why each that stays could not go.
std::vector<std::string> DeleteUnfinishedFiles(
    const std::vector<std::string>& folders,
    const std::function<bool(const std::string& path)>& behindALink, FileActions& actions);

}  // namespace qm

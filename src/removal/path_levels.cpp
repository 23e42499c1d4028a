/*
 * Lists the folders between a base and a path below it, and finds the first of them that is a
 * link.
 */
#include "removal/path_levels.h"

#include "platform/fs_error.h"
#include "removal/file_actions.h"

namespace qm {

// Each backslash ends one level: for a\b\file it gives base\a, then base\a\b; a path without a
// backslash gives none.
std::vector<std::string> FolderLevels(const std::string& base, const std::string& relativePath) {
  std::vector<std::string> levels;
  for (std::size_t end = relativePath.find('\\'); end != std::string::npos;
       end = relativePath.find('\\', end + 1))
    levels.push_back(base + "\\" + relativePath.substr(0, end));
  return levels;
}

std::string LinkOnTheWay(const std::string& base, const std::string& relativeFile,
                         FileActions& actions) {
  for (const std::string& folder : FolderLevels(base, relativeFile)) {
    try {
      if (actions.Attributes(folder) & platform::kReparsePoint) return folder;
    } catch (const platform::FsError&) {
      return "";  // not there: nothing to follow, and the move says what is missing
    }
  }
  return "";
}

}  // namespace qm

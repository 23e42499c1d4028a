#include "removal/path_levels.h"

#include "platform/fs_error.h"
#include "removal/failure_tolerant_steps.h"

namespace qm {

void MakeMissingLevels(const std::string& base, const std::string& relativeFile,
                       FailureTolerantSteps& steps) {
  for (std::size_t level = relativeFile.find('\\'); level != std::string::npos;
       level = relativeFile.find('\\', level + 1))
    steps.MakeFolderOnce(base + "\\" + relativeFile.substr(0, level));
}

std::string LinkOnTheWay(const std::string& base, const std::string& relativeFile,
                         FileActions& actions) {
  for (std::size_t level = relativeFile.find('\\'); level != std::string::npos;
       level = relativeFile.find('\\', level + 1)) {
    const std::string folder = base + "\\" + relativeFile.substr(0, level);
    try {
      if (actions.Attributes(folder) & platform::kReparsePoint) return folder;
    } catch (const platform::FsError&) {
      return "";  // not there: nothing to follow, and the move says what is missing
    }
  }
  return "";
}

}  // namespace qm

#pragma once

#include <string>

// The folder levels between a base folder and a file below it (base\a\b\file).
namespace qm {

class FailureTolerantSteps;
class FileActions;

// Makes the folders of base\relativeFile that are missing below `base`.
void MakeMissingLevels(const std::string& base, const std::string& relativeFile,
                       FailureTolerantSteps& steps);

// The first folder of base\relativeFile below `base` that is a link, or empty text: what lies
// behind it is not the base folder's.
std::string LinkOnTheWay(const std::string& base, const std::string& relativeFile,
                         FileActions& actions);

}  // namespace qm

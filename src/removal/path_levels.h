#pragma once

#include <string>
#include <vector>

// The folder levels between a base folder and a path below it (base\a\b\file).
namespace qm {

class FileActions;

// base\a and base\a\b for base\a\b\file: the folders on the way, outermost first.
std::vector<std::string> FolderLevels(const std::string& base, const std::string& relativePath);

// The first folder of base\relativeFile below `base` that is a link, or empty text: what lies
// behind it is not the base folder's.
std::string LinkOnTheWay(const std::string& base, const std::string& relativeFile,
                         FileActions& actions);

}  // namespace qm

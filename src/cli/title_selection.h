#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/records.h"

// Which variations the command line's `remove` names: by title, or by shell-style patterns.
namespace qm::cli {

// Whether `text` matches the shell-style `pattern` ("*", "?", "[abc]", "[a-z]", "[!abc]"),
// letter case aside. Both are ANSI.
bool MatchesPattern(const std::string& text, const std::string& pattern);

struct TitleSelection {
  std::vector<std::size_t> variations;  // in list order, each once
  std::string error;                    // why nothing can be removed, or empty text
};

// The variations of `titles` (each exactly; else the one title equal to it letter case aside;
// of equal titles, the last one) and of every variation whose title matches one of
// `patterns`. A title no variation has, or a pattern that matches none, is an error, with the
// titles nearest to it.
TitleSelection SelectVariations(const Catalogue& catalogue, const std::vector<std::string>& titles,
                                const std::vector<std::string>& patterns);

}  // namespace qm::cli

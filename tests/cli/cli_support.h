#pragma once

#include <string>
#include <vector>

#include "support/run_process.h"

namespace qm::test {

// Runs quillmoor-cli in the current directory with these arguments.
inline ProcessResult Cli(std::vector<std::string> args) {
  args.insert(args.begin(), QUILLMOOR_CLI);
  return RunProcess(args);
}

// The lines of a program's output, each without its LF.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

}  // namespace qm::test

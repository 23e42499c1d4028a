#pragma once

#include <string>
#include <vector>

namespace qm::test {

struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs a program (looked up on PATH when its name holds no "/") in the current directory
// with no standard input and waits for it.
ProcessResult RunProcess(const std::vector<std::string>& argv);

}  // namespace qm::test

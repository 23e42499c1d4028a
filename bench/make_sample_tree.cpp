// Writes a sample simulator folder for the demo, the tests and the benchmarks.
#include <charconv>
#include <cstring>
#include <iostream>
#include <string_view>

#include "sample_tree.h"

namespace {

bool ParseNumber(const char* text, auto& value) {
  const std::string_view s(text);
  return std::from_chars(s.data(), s.data() + s.size(), value).ptr == s.data() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
  qm::sample::SampleTreeOptions options;
  const char* folder = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--aircraft" && i + 1 < argc && ParseNumber(argv[i + 1], options.aircraft)) {
      ++i;
    } else if (arg == "--seed" && i + 1 < argc && ParseNumber(argv[i + 1], options.seed)) {
      ++i;
    } else if (!folder && !arg.starts_with("-")) {
      folder = argv[i];
    } else {
      folder = nullptr;
      break;
    }
  }
  if (!folder) {
    std::cerr << "usage: make-sample-tree FOLDER [--aircraft N] [--seed S]\n";
    return 2;
  }
  qm::sample::WriteSampleTree(folder, options);
  std::cout << folder << '\n';
  return 0;
}

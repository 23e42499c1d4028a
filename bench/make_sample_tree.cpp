// Writes a sample simulator folder for the demo, the tests and the benchmarks.
#include <iostream>
#include <string_view>

#include "number_argument.h"
#include "support/sample_tree.h"

int main(int argc, char** argv) {
  using qm::sample::ParseNumberArgument;
  qm::sample::SampleTreeOptions options;
  const char* folder = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--aircraft" && i + 1 < argc && ParseNumberArgument(argv[i + 1], options.aircraft)) {
      ++i;
    } else if (arg == "--seed" && i + 1 < argc && ParseNumberArgument(argv[i + 1], options.seed)) {
      ++i;
    } else if (arg == "--ai-traffic") {
      options.aiTraffic = true;
    } else if (arg == "--with-faults") {
      options.withFaults = true;
    } else if (!folder && !arg.starts_with("-")) {
      folder = argv[i];
    } else {
      folder = nullptr;
      break;
    }
  }
  if (!folder) {
    std::cerr << "usage: make-sample-tree FOLDER [--aircraft N] [--seed S] [--ai-traffic] "
                 "[--with-faults]\n";
    return 2;
  }
  qm::sample::WriteSampleTree(folder, options);
  std::cout << folder << '\n';
  return 0;
}

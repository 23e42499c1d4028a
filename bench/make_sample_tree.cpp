// Writes a sample simulator folder for the demo, the tests and the benchmarks. --sim gives it
// the shape of a later simulator's hangar; --user-folders is where FSX's and Prepar3D's own
// configuration is written (AppData, ProgramData, Documents), by default FOLDER\Users.
#include <iostream>
#include <string_view>
#include <utility>

#include "number_argument.h"
#include "support/sample_tree.h"

namespace {

bool SimulatorNamed(std::string_view name, qm::sample::SampleSimulator& simulator) {
  using qm::sample::SampleSimulator;
  for (const auto& [known, value] :
       {std::pair{"fs2002", SampleSimulator::kFs2002},
        std::pair{"fs2004", SampleSimulator::kFs2004}, std::pair{"fsx", SampleSimulator::kFsx},
        std::pair{"p3d", SampleSimulator::kPrepar3d}}) {
    if (name != known) continue;
    simulator = value;
    return true;
  }
  return false;
}

}  // namespace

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
    } else if (arg == "--sim" && i + 1 < argc && SimulatorNamed(argv[i + 1], options.simulator)) {
      ++i;
    } else if (arg == "--user-folders" && i + 1 < argc) {
      options.userFolders = argv[++i];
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
    std::cerr << "usage: make-sample-tree FOLDER [--aircraft N] [--seed S] [--ai-traffic]\n"
                 "                        [--sim fs2002|fs2004|fsx|p3d] [--user-folders DIR]\n"
                 "                        [--with-faults]\n";
    return 2;
  }
  qm::sample::WriteSampleTree(folder, options);
  std::cout << folder << '\n';
  return 0;
}

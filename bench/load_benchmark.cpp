// Times the catalogue load (quillmoor-cli --fs TREE list) on a generated simulator tree
// against the least work that gives the same input: one walk that reads every aircraft.cfg
// and panel.cfg once. Both run on the same tree in the same run; the report gives the ratio
// of the medians and the load's peak memory.
//
//   load-benchmark --cli PATH [--aircraft N] [--runs N] [--seed S]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "number_argument.h"
#include "support/sample_tree.h"
#include "timed_run.h"

namespace {
namespace fs = std::filesystem;
using qm::bench::TimedRun;

TimedRun Median(const std::vector<std::string>& argv, int runs) {
  qm::bench::RunTimed(argv);  // warm the page cache
  std::vector<TimedRun> results;
  for (int i = 0; i < runs; ++i) results.push_back(qm::bench::RunTimed(argv));
  return qm::bench::MedianOf(results);
}

}  // namespace

int main(int argc, char** argv) {
  std::string cli;
  qm::sample::SampleTreeOptions options;
  options.aircraft = 1000;
  int runs = 7;
  using qm::sample::PositiveNumber;
  const bool ok = qm::sample::ParseFlags(
      argc, argv,
      {{"--cli", [&](std::string_view v) { return !(cli = v).empty(); }},
       {"--aircraft", PositiveNumber(options.aircraft)},
       {"--runs", PositiveNumber(runs)},
       {"--seed",
        [&](std::string_view v) { return qm::sample::ParseNumberArgument(v, options.seed); }}});
  if (!ok || cli.empty()) {
    std::fprintf(stderr, "usage: load-benchmark --cli PATH [--aircraft N] [--runs N] [--seed S]\n");
    return 2;
  }
  cli = fs::absolute(cli).string();

  std::string pattern = (fs::temp_directory_path() / "quillmoor-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path tree = fs::path(pattern) / "FS2002";
  const auto made = std::chrono::steady_clock::now();
  qm::sample::WriteSampleTree(tree, options);
  const std::chrono::duration<double> making = std::chrono::steady_clock::now() - made;

  const TimedRun walk = Median({"find", tree.string(), "(", "-iname", "aircraft.cfg", "-o",
                                "-iname", "panel.cfg", ")", "-exec", "cat", "{}", "+"},
                               runs);
  const TimedRun load = Median({cli, "--fs", tree.string(), "list"}, runs);
  fs::remove_all(pattern);

  std::printf("tree: %d aircraft, written in %.2f s\n", options.aircraft, making.count());
  std::printf("walk reading every configuration file: %.3f s (median of %d)\n", walk.seconds, runs);
  std::printf("catalogue load (quillmoor-cli list):   %.3f s (median of %d)\n", load.seconds, runs);
  std::printf("ratio: %.2fx (target: within 2x)\n", load.seconds / walk.seconds);
  std::printf("peak memory of the load: %.1f MB (target: under 100 MB)\n", load.peakKiB / 1024.0);
  return 0;
}

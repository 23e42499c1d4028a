// Times the hangar check (quillmoor-cli --fs TREE check) against the list's load of the same
// hangar (quillmoor-cli --fs TREE list), which the check begins with, on sample trees of two
// sizes. The two run in turn on the same tree, page cache warm; the report gives the medians of
// wall and processor time and their ratios (target: the check within 1.5x the load).
//
//   check-benchmark --cli PATH [--aircraft N] [--large N] [--runs N] [--seed S]
#include <unistd.h>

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
using qm::bench::MedianOf;
using qm::bench::RunTimed;
using qm::bench::TimedRun;

void CompareOn(const std::string& cli, const fs::path& tree, int aircraft, int runs) {
  const std::vector<std::string> list = {cli, "--fs", tree.string(), "list"};
  const std::vector<std::string> check = {cli, "--fs", tree.string(), "check"};
  RunTimed(list);  // warm the page cache
  RunTimed(check);
  std::vector<TimedRun> loads;
  std::vector<TimedRun> checks;
  for (int i = 0; i < runs; ++i) {
    loads.push_back(RunTimed(list));
    checks.push_back(RunTimed(check));
  }
  const TimedRun load = MedianOf(loads);
  const TimedRun checked = MedianOf(checks);
  std::printf(
      "sample tree of %d: list %.3f s, check %.3f s (medians of %d): %.2fx the list's load "
      "(target: at most 1.5x)\n"
      "  processor time: list %.3f s, check %.3f s: %.2fx; peak memory of the check %.1f MB\n",
      aircraft, load.seconds, checked.seconds, runs, checked.seconds / load.seconds,
      load.cpuSeconds, checked.cpuSeconds, checked.cpuSeconds / load.cpuSeconds,
      checked.peakKiB / 1024.0);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::string cli;
  qm::sample::SampleTreeOptions options;
  options.aircraft = 1000;
  int large = 10000;
  int runs = 11;
  using qm::sample::PositiveNumber;
  const bool ok = qm::sample::ParseFlags(
      argc, argv,
      {{"--cli", [&](std::string_view v) { return !(cli = v).empty(); }},
       {"--aircraft", PositiveNumber(options.aircraft)},
       {"--large", PositiveNumber(large)},
       {"--runs", PositiveNumber(runs)},
       {"--seed",
        [&](std::string_view v) { return qm::sample::ParseNumberArgument(v, options.seed); }}});
  if (!ok || cli.empty()) {
    std::fprintf(stderr,
                 "usage: check-benchmark --cli PATH [--aircraft N] [--large N] [--runs N] "
                 "[--seed S]\n");
    return 2;
  }
  cli = fs::absolute(cli).string();

  std::string pattern = (fs::temp_directory_path() / "quillmoor-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  for (const int aircraft : {options.aircraft, large}) {
    options.aircraft = aircraft;
    const fs::path tree = fs::path(pattern) / "FS2002";
    qm::sample::WriteSampleTree(tree, options);
    CompareOn(cli, tree, aircraft, runs);
    fs::remove_all(tree);
  }
  fs::remove_all(pattern);
  return 0;
}

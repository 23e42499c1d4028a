// Times the catalogue load (quillmoor-cli --fs TREE list) on generated simulator trees of two
// sizes against the least work that gives the same input: a find that cats every
// aircraft.cfg and panel.cfg. Both run on the same tree, alternating, and the report gives
// the ratio of the medians for each size, how both grow from the small tree to the large
// one, and the peak memory of list --json on the large tree.
//
//   load-benchmark --cli PATH [--aircraft N] [--large N] [--runs N] [--seed S]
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

struct Comparison {
  TimedRun walk;
  TimedRun load;
};

Comparison Compare(const std::string& cli, const fs::path& tree, int runs) {
  const std::vector<std::string> walk = {"find",
                                         (tree / "Aircraft").string(),
                                         "(",
                                         "-iname",
                                         "aircraft.cfg",
                                         "-o",
                                         "-iname",
                                         "panel.cfg",
                                         ")",
                                         "-exec",
                                         "cat",
                                         "{}",
                                         "+"};
  const std::vector<std::string> load = {cli, "--fs", tree.string(), "list"};
  qm::bench::RunTimed(walk);  // warm the page cache
  qm::bench::RunTimed(load);
  std::vector<TimedRun> walks;
  std::vector<TimedRun> loads;
  for (int i = 0; i < runs; ++i) {
    walks.push_back(qm::bench::RunTimed(walk));
    loads.push_back(qm::bench::RunTimed(load));
  }
  return {qm::bench::MedianOf(walks), qm::bench::MedianOf(loads)};
}

fs::path WriteTree(const fs::path& folder, qm::sample::SampleTreeOptions options) {
  const auto start = std::chrono::steady_clock::now();
  qm::sample::WriteSampleTree(folder, options);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("tree: %d aircraft, written in %.1f s\n", options.aircraft, took.count());
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  std::string cli;
  qm::sample::SampleTreeOptions small;
  small.aircraft = 1000;
  int large = 10000;
  int runs = 7;
  using qm::sample::PositiveNumber;
  const bool ok = qm::sample::ParseFlags(
      argc, argv,
      {{"--cli", [&](std::string_view v) { return !(cli = v).empty(); }},
       {"--aircraft", PositiveNumber(small.aircraft)},
       {"--large", PositiveNumber(large)},
       {"--runs", PositiveNumber(runs)},
       {"--seed",
        [&](std::string_view v) { return qm::sample::ParseNumberArgument(v, small.seed); }}});
  if (!ok || cli.empty()) {
    std::fprintf(stderr,
                 "usage: load-benchmark --cli PATH [--aircraft N] [--large N] [--runs N] [--seed "
                 "S]\n");
    return 2;
  }
  cli = fs::absolute(cli).string();

  std::string pattern = (fs::temp_directory_path() / "quillmoor-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path smallTree = WriteTree(fs::path(pattern) / "small" / "FS2002", small);
  const Comparison smallRun = Compare(cli, smallTree, runs);
  fs::remove_all(fs::path(pattern) / "small");
  qm::sample::SampleTreeOptions largeOptions = small;
  largeOptions.aircraft = large;
  const fs::path largeTree = WriteTree(fs::path(pattern) / "large" / "FS2002", largeOptions);
  const Comparison largeRun = Compare(cli, largeTree, runs);
  const TimedRun json = qm::bench::RunTimed({cli, "--fs", largeTree.string(), "list", "--json"});
  fs::remove_all(pattern);

  for (const auto& [aircraft, run] : {std::pair{small.aircraft, smallRun}, {large, largeRun}}) {
    std::printf(
        "%6d aircraft: find+cat %.3f s, load %.3f s (medians of %d): ratio %.2fx "
        "(target: at most 0.8x)\n",
        aircraft, run.walk.seconds, run.load.seconds, runs, run.load.seconds / run.walk.seconds);
  }
  std::printf("growth from %d to %d aircraft: load %.1fx, find+cat %.1fx (linear: about %.0fx)\n",
              small.aircraft, large, largeRun.load.seconds / smallRun.load.seconds,
              largeRun.walk.seconds / smallRun.walk.seconds,
              static_cast<double>(large) / small.aircraft);
  std::printf("peak memory of the load: %.1f MB on %d aircraft\n", largeRun.load.peakKiB / 1024.0,
              large);
  std::printf("peak memory of list --json: %.1f MB on %d aircraft (target: under 50 MB)\n",
              json.peakKiB / 1024.0, large);
  return 0;
}

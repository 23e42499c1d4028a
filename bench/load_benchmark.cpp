// Times the catalogue load (quillmoor-cli --fs TREE list) on generated simulator trees, sample
// trees of two sizes and a tree of AI-traffic packages, against two walks that read the same
// input: a find that cats every aircraft.cfg and panel.cfg, and our floor program (load-floor:
// every folder listed once, every configuration file read once). All three run on the same
// tree, in turn, and the report gives the ratios of the medians for each tree, how they grow
// from the small sample tree to the large one, and the peak memory of list --json on the
// large tree. As root it also times the three on the large tree with the page cache dropped
// before each run, as after a reboot (a load's first start).
//
//   load-benchmark --cli PATH --floor PATH [--aircraft N] [--large N] [--ai-aircraft N]
//                  [--runs N] [--cold-runs N] [--seed S]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "number_argument.h"
#include "support/sample_tree.h"
#include "timed_run.h"

namespace {
namespace fs = std::filesystem;
using qm::bench::TimedRun;

struct Comparison {
  TimedRun walk;
  TimedRun floor;
  TimedRun load;
};

struct Commands {
  std::vector<std::string> walk;
  std::vector<std::string> floor;
  std::vector<std::string> load;
};

Commands CommandsFor(const std::string& cli, const std::string& floor, const fs::path& tree) {
  return {{"find", (tree / "Aircraft").string(), "(", "-iname", "aircraft.cfg", "-o", "-iname",
           "panel.cfg", ")", "-exec", "cat", "{}", "+"},
          {floor, (tree / "Aircraft").string()},
          {cli, "--fs", tree.string(), "list"}};
}

Comparison Compare(const std::string& cli, const std::string& floor, const fs::path& tree,
                   int runs) {
  const auto [walk, least, load] = CommandsFor(cli, floor, tree);
  qm::bench::RunTimed(walk);  // warm the page cache
  qm::bench::RunTimed(least);
  qm::bench::RunTimed(load);
  std::vector<TimedRun> walks;
  std::vector<TimedRun> floors;
  std::vector<TimedRun> loads;
  for (int i = 0; i < runs; ++i) {
    walks.push_back(qm::bench::RunTimed(walk));
    floors.push_back(qm::bench::RunTimed(least));
    loads.push_back(qm::bench::RunTimed(load));
  }
  return {qm::bench::MedianOf(walks), qm::bench::MedianOf(floors), qm::bench::MedianOf(loads)};
}

void Report(const char* tree, const Comparison& run, int runs) {
  std::printf(
      "%s: find+cat %.3f s, floor %.3f s, load %.3f s (medians of %d): %.2fx find+cat "
      "(target: at most 0.5x), %.2fx the floor (target: at most 1.3x)\n"
      "  processor time: find+cat %.3f s, floor %.3f s, load %.3f s: %.2fx find+cat, %.2fx "
      "the floor\n",
      tree, run.walk.seconds, run.floor.seconds, run.load.seconds, runs,
      run.load.seconds / run.walk.seconds, run.load.seconds / run.floor.seconds,
      run.walk.cpuSeconds, run.floor.cpuSeconds, run.load.cpuSeconds,
      run.load.cpuSeconds / run.walk.cpuSeconds, run.load.cpuSeconds / run.floor.cpuSeconds);
  std::fflush(stdout);
}

// Writes out what is to be written and empties the page cache and the folder and inode
// caches, as a reboot would. False when this process may not (only root may).
bool DropPageCache() {
  sync();
  std::ofstream control("/proc/sys/vm/drop_caches");
  control << "3\n";
  control.flush();
  return control.good();
}

// Each run of each command on a cache dropped just before it; nothing when the cache cannot
// be dropped.
std::optional<Comparison> CompareCold(const std::string& cli, const std::string& floor,
                                      const fs::path& tree, int runs) {
  const auto [walk, least, load] = CommandsFor(cli, floor, tree);
  std::vector<TimedRun> walks;
  std::vector<TimedRun> floors;
  std::vector<TimedRun> loads;
  for (int i = 0; i < runs; ++i) {
    for (auto [command, times] : {std::pair{&walk, &walks}, {&least, &floors}, {&load, &loads}}) {
      if (!DropPageCache()) return std::nullopt;
      times->push_back(qm::bench::RunTimed(*command));
    }
  }
  return Comparison{qm::bench::MedianOf(walks), qm::bench::MedianOf(floors),
                    qm::bench::MedianOf(loads)};
}

fs::path WriteTree(const fs::path& folder, qm::sample::SampleTreeOptions options) {
  const auto start = std::chrono::steady_clock::now();
  qm::sample::WriteSampleTree(folder, options);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("tree: %d %s, written in %.1f s\n", options.aircraft,
              options.aiTraffic ? "AI-traffic packages" : "aircraft", took.count());
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  std::string cli;
  std::string floor;
  qm::sample::SampleTreeOptions small;
  small.aircraft = 1000;
  int large = 10000;
  int traffic = 100;
  int runs = 11;
  int coldRuns = 3;
  using qm::sample::PositiveNumber;
  const bool ok = qm::sample::ParseFlags(
      argc, argv,
      {{"--cli", [&](std::string_view v) { return !(cli = v).empty(); }},
       {"--floor", [&](std::string_view v) { return !(floor = v).empty(); }},
       {"--aircraft", PositiveNumber(small.aircraft)},
       {"--large", PositiveNumber(large)},
       {"--ai-aircraft", PositiveNumber(traffic)},
       {"--runs", PositiveNumber(runs)},
       {"--cold-runs", PositiveNumber(coldRuns)},
       {"--seed",
        [&](std::string_view v) { return qm::sample::ParseNumberArgument(v, small.seed); }}});
  if (!ok || cli.empty() || floor.empty()) {
    std::fprintf(stderr,
                 "usage: load-benchmark --cli PATH --floor PATH [--aircraft N] [--large N] "
                 "[--ai-aircraft N] [--runs N] [--cold-runs N] [--seed S]\n");
    return 2;
  }
  cli = fs::absolute(cli).string();
  floor = fs::absolute(floor).string();

  std::string pattern = (fs::temp_directory_path() / "quillmoor-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path smallTree = WriteTree(fs::path(pattern) / "small" / "FS2002", small);
  const Comparison smallRun = Compare(cli, floor, smallTree, runs);
  Report(("sample tree of " + std::to_string(small.aircraft)).c_str(), smallRun, runs);
  fs::remove_all(fs::path(pattern) / "small");

  qm::sample::SampleTreeOptions trafficOptions = small;
  trafficOptions.aircraft = traffic;
  trafficOptions.aiTraffic = true;
  const fs::path trafficTree = WriteTree(fs::path(pattern) / "traffic" / "FS2002", trafficOptions);
  const Comparison trafficRun = Compare(cli, floor, trafficTree, runs);
  Report(("AI-traffic tree of " + std::to_string(traffic) + " packages").c_str(), trafficRun, runs);
  fs::remove_all(fs::path(pattern) / "traffic");

  qm::sample::SampleTreeOptions largeOptions = small;
  largeOptions.aircraft = large;
  const fs::path largeTree = WriteTree(fs::path(pattern) / "large" / "FS2002", largeOptions);
  const Comparison largeRun = Compare(cli, floor, largeTree, runs);
  Report(("sample tree of " + std::to_string(large)).c_str(), largeRun, runs);
  const TimedRun json = qm::bench::RunTimed({cli, "--fs", largeTree.string(), "list", "--json"});
  const std::string coldTree = "sample tree of " + std::to_string(large) + ", page cache dropped";
  if (geteuid() != 0) {
    std::printf("%s: skipped (only root may drop the page cache)\n", coldTree.c_str());
  } else if (const auto cold = CompareCold(cli, floor, largeTree, coldRuns)) {
    Report(coldTree.c_str(), *cold, coldRuns);
  } else {
    std::printf("%s: skipped (the page cache could not be dropped)\n", coldTree.c_str());
  }
  fs::remove_all(pattern);

  std::printf(
      "growth from %d to %d aircraft: load %.1fx, floor %.1fx, find+cat %.1fx (linear: about "
      "%.0fx)\n",
      small.aircraft, large, largeRun.load.seconds / smallRun.load.seconds,
      largeRun.floor.seconds / smallRun.floor.seconds,
      largeRun.walk.seconds / smallRun.walk.seconds, static_cast<double>(large) / small.aircraft);
  std::printf("peak memory of the load: %.1f MB on %d aircraft\n", largeRun.load.peakKiB / 1024.0,
              large);
  std::printf("peak memory of list --json: %.1f MB on %d aircraft (target: under 50 MB)\n",
              json.peakKiB / 1024.0, large);
  return 0;
}

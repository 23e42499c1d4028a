// Times the pruning of one AI-traffic package of a sample hangar (make-sample-tree
// --ai-traffic: each aircraft folder a package of 40 to 80 repaints, a texture folder each):
// all its repaints in one run of quillmoor-cli (remove --match PATTERN) against the removal of
// one of them, and against mv of the same texture folders; and the dry run of the whole package
// against the list's load of the hangar; then about a thousand repaints spread over twenty
// packages in one run, against mv of the same folders. A run of several is planned as one, so
// the hangar is read once, whatever the number of repaints. Each removal starts from a tree
// written anew and flushed; the report gives the medians and their ratios.
//
//   batch-removal-benchmark --cli PATH [--aircraft N] [--runs N]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/aircraft_cfg.h"
#include "catalogue/config_text.h"
#include "number_argument.h"
#include "support/sample_tree.h"
#include "timed_run.h"

namespace {
namespace fs = std::filesystem;
using qm::bench::MedianOf;
using qm::bench::RunTimed;
using qm::bench::TimedRun;

fs::path scratch;

void CleanUp() {
  fs::current_path(fs::temp_directory_path());
  std::error_code ignored;
  if (!scratch.empty()) fs::remove_all(scratch, ignored);
}

// The package's repaints: each title and its texture folder (host path).
struct Repaint {
  std::string title;
  fs::path texture;
};

// The repaints of the package whose aircraft.cfg is `config` that have a texture folder.
std::vector<Repaint> RepaintsOf(const fs::path& config) {
  std::vector<Repaint> repaints;
  std::ifstream file(config, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), {});
  for (const qm::AircraftEntry& variation : qm::ParseAircraftCfg(qm::ConfigTextOf(bytes), "")) {
    const fs::path texture = config.parent_path() / ("texture." + variation.texture);
    if (!variation.title.empty() && fs::is_directory(texture))
      repaints.push_back({variation.title, texture});
  }
  return repaints;
}

// A fresh hangar of `aircraft` AI-traffic packages, flushed, and an empty backup folder; the
// aircraft.cfg of each package, in the order of their paths.
std::vector<fs::path> FreshTree(const fs::path& driveC, int aircraft) {
  fs::remove_all(driveC / "FS");
  fs::remove_all(driveC / "work" / "Temp_Path");
  fs::create_directories(driveC / "work" / "Temp_Path");
  qm::sample::WriteSampleTree(driveC / "FS", {.aircraft = aircraft, .seed = 7, .aiTraffic = true});
  std::vector<fs::path> configs;
  for (const auto& entry : fs::recursive_directory_iterator(driveC / "FS" / "Aircraft")) {
    if (entry.path().filename() == "aircraft.cfg") configs.push_back(entry.path());
  }
  std::sort(configs.begin(), configs.end());
  sync();
  return configs;
}

// The first `each` repaints of `packages` packages spread over the hangar.
std::vector<Repaint> SpreadRepaints(const std::vector<fs::path>& configs, std::size_t packages,
                                    std::size_t each) {
  std::vector<Repaint> repaints;
  const std::size_t step = std::max<std::size_t>(1, configs.size() / packages);
  for (std::size_t i = 0; i < configs.size() && i / step < packages; i += step) {
    std::vector<Repaint> ofPackage = RepaintsOf(configs[i]);
    if (ofPackage.size() > each) ofPackage.resize(each);
    repaints.insert(repaints.end(), ofPackage.begin(), ofPackage.end());
  }
  return repaints;
}

std::vector<std::string> MoveCommand(const std::vector<Repaint>& repaints) {
  std::vector<std::string> mv = {"mv", "-t", "Temp_Path"};
  for (const Repaint& repaint : repaints) mv.push_back(repaint.texture.string());
  return mv;
}

// "AI Featherline 702 #2.*" for the repaints "AI Featherline 702 #2.0", "... #2.1", ...
std::string PatternOf(const std::vector<Repaint>& repaints) {
  const std::string& first = repaints.front().title;
  return first.substr(0, first.rfind('.') + 1) + "*";
}

// The spread run: about a thousand repaints, a few dozen of each of twenty packages.
constexpr std::size_t kSpreadPackages = 20;
constexpr std::size_t kSpreadEach = 50;

std::vector<std::string> RemoveCommand(const std::string& cli) {
  return {cli, "--fs", "C:\\FS", "remove", "--yes"};
}

void Report(const char* what, const std::vector<TimedRun>& runs, double against) {
  const TimedRun median = MedianOf(runs);
  std::printf("  %-40s %8.3f s", what, median.seconds);
  if (against > 0) std::printf("   %.2fx", median.seconds / against);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string cli;
  int aircraft = 200;
  int runs = 3;
  using qm::sample::PositiveNumber;
  const bool ok =
      qm::sample::ParseFlags(argc, argv,
                             {{"--cli", [&](std::string_view v) { return !(cli = v).empty(); }},
                              {"--aircraft", PositiveNumber(aircraft)},
                              {"--runs", PositiveNumber(runs)}});
  if (!ok || cli.empty()) {
    std::fprintf(stderr, "usage: batch-removal-benchmark --cli PATH [--aircraft N] [--runs N]\n");
    return 2;
  }
  cli = fs::absolute(cli).string();

  std::string pattern = (fs::temp_directory_path() / "quillmoor-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  scratch = pattern;
  std::atexit(CleanUp);
  const fs::path prefix = scratch / "prefix";
  const fs::path driveC = prefix / "drive_c";
  fs::create_directories(prefix / "dosdevices");
  fs::create_directories(driveC / "work");
  fs::create_symlink("../drive_c", prefix / "dosdevices" / "c:");
  setenv("WINEPREFIX", prefix.c_str(), 1);
  fs::current_path(driveC / "work");

  std::vector<TimedRun> whole;
  std::vector<TimedRun> one;
  std::vector<TimedRun> moved;
  std::vector<TimedRun> dryRun;
  std::vector<TimedRun> load;
  std::vector<TimedRun> spread;
  std::vector<TimedRun> spreadMoved;
  std::size_t count = 0;
  std::size_t spreadCount = 0;
  for (int run = 0; run < runs; ++run) {
    const std::vector<Repaint> repaints = RepaintsOf(FreshTree(driveC, aircraft).front());
    count = repaints.size();
    const std::string package = PatternOf(repaints);
    load.push_back(RunTimed({cli, "--fs", "C:\\FS", "list"}));
    dryRun.push_back(RunTimed({cli, "--fs", "C:\\FS", "remove", "--match", package, "--dry-run"}));
    std::vector<std::string> all = RemoveCommand(cli);
    all.insert(all.end(), {"--match", package});
    whole.push_back(RunTimed(all));

    FreshTree(driveC, aircraft);
    std::vector<std::string> single = RemoveCommand(cli);
    single.push_back(repaints[repaints.size() / 2].title);
    one.push_back(RunTimed(single));

    FreshTree(driveC, aircraft);
    moved.push_back(RunTimed(MoveCommand(repaints)));

    const std::vector<Repaint> many =
        SpreadRepaints(FreshTree(driveC, aircraft), kSpreadPackages, kSpreadEach);
    spreadCount = many.size();
    std::vector<std::string> titles = RemoveCommand(cli);
    for (const Repaint& repaint : many) titles.push_back(repaint.title);
    spread.push_back(RunTimed(titles));

    FreshTree(driveC, aircraft);
    spreadMoved.push_back(RunTimed(MoveCommand(many)));
  }
  std::printf(
      "pruning one AI-traffic package of %zu repaints from a hangar of %d packages, medians of "
      "%d runs:\n",
      count, aircraft, runs);
  const double oneSeconds = MedianOf(one).seconds;
  const double loadSeconds = MedianOf(load).seconds;
  Report("removing one repaint (one run)", one, 0);
  Report("removing the whole package (against one)", whole, oneSeconds);
  std::printf("  %-40s %8.3f s   the package's removal is %.2fx of it\n",
              "mv of their texture folders", MedianOf(moved).seconds,
              MedianOf(whole).seconds / MedianOf(moved).seconds);
  Report("the list's load of the hangar", load, 0);
  Report("the dry run of the package (against it)", dryRun, loadSeconds);
  const double spreadSeconds = MedianOf(spread).seconds;
  std::printf(
      "%zu repaints, %zu of each of %zu packages spread over the same hangar, in one run:\n",
      spreadCount, kSpreadEach, kSpreadPackages);
  std::printf("  %-40s %8.3f s   %.2f ms a repaint (the package's: %.2f ms)\n", "removing them",
              spreadSeconds, 1000 * spreadSeconds / spreadCount,
              1000 * MedianOf(whole).seconds / count);
  std::printf("  %-40s %8.3f s   the removal is %.2fx of it\n", "mv of their texture folders",
              MedianOf(spreadMoved).seconds, spreadSeconds / MedianOf(spreadMoved).seconds);
  return 0;
}

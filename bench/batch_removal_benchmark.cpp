// Times the removal of many repaints of one AI-traffic package (make-sample-tree
// --ai-traffic: one aircraft.cfg of 40 to 80 variations, a texture folder each) in one run of
// quillmoor-cli (remove TITLE...) against one run per title, and against mv of the same
// texture folders into a folder of the backup folder. Each run starts from a tree written
// anew and flushed; the report gives the medians and their ratios.
//
//   batch-removal-benchmark --cli PATH [--repaints N] [--runs N]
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

// A fresh tree of one AI-traffic package, flushed, and an empty backup folder; its repaints.
std::vector<Repaint> FreshTree(const fs::path& driveC) {
  fs::remove_all(driveC / "FS");
  fs::remove_all(driveC / "work" / "Temp_Path");
  fs::create_directories(driveC / "work" / "Temp_Path");
  qm::sample::WriteSampleTree(driveC / "FS", {.aircraft = 1, .seed = 11, .aiTraffic = true});
  std::vector<Repaint> repaints;
  for (const auto& entry : fs::recursive_directory_iterator(driveC / "FS" / "Aircraft")) {
    if (entry.path().filename() != "aircraft.cfg") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    for (const qm::AircraftEntry& variation : qm::ParseAircraftCfg(qm::ConfigTextOf(bytes), "")) {
      const fs::path texture =
          entry.path().parent_path() /
          (variation.texture.empty() ? "texture" : "texture." + variation.texture);
      if (!variation.title.empty() && fs::is_directory(texture))
        repaints.push_back({variation.title, texture});
    }
  }
  sync();
  return repaints;
}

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
  int repaintCount = 20;
  int runs = 5;
  using qm::sample::PositiveNumber;
  const bool ok =
      qm::sample::ParseFlags(argc, argv,
                             {{"--cli", [&](std::string_view v) { return !(cli = v).empty(); }},
                              {"--repaints", PositiveNumber(repaintCount)},
                              {"--runs", PositiveNumber(runs)}});
  if (!ok || cli.empty()) {
    std::fprintf(stderr, "usage: batch-removal-benchmark --cli PATH [--repaints N] [--runs N]\n");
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

  std::vector<TimedRun> together;
  std::vector<TimedRun> oneByOne;
  std::vector<TimedRun> moved;
  std::size_t count = 0;
  for (int run = 0; run < runs; ++run) {
    std::vector<Repaint> repaints = FreshTree(driveC);
    repaints.resize(std::min<std::size_t>(repaints.size(), repaintCount));
    count = repaints.size();
    std::vector<std::string> all = RemoveCommand(cli);
    for (const Repaint& repaint : repaints) all.push_back(repaint.title);
    together.push_back(RunTimed(all));

    FreshTree(driveC);
    TimedRun sum{0, 0, 0};
    for (const Repaint& repaint : repaints) {
      std::vector<std::string> one = RemoveCommand(cli);
      one.push_back(repaint.title);
      const TimedRun single = RunTimed(one);
      sum.seconds += single.seconds;
      sum.cpuSeconds += single.cpuSeconds;
      sum.peakKiB = std::max(sum.peakKiB, single.peakKiB);
    }
    oneByOne.push_back(sum);

    FreshTree(driveC);
    std::vector<std::string> mv = {"mv", "-t", "Temp_Path"};
    for (const Repaint& repaint : repaints) mv.push_back(repaint.texture.string());
    moved.push_back(RunTimed(mv));
  }
  std::printf("removing %zu repaints of one AI-traffic package, medians of %d runs:\n", count,
              runs);
  const double batch = MedianOf(together).seconds;
  Report("one run of quillmoor-cli remove TITLE...", together, 0);
  Report("one run per title (against one run)", oneByOne, batch);
  std::printf("  %-40s %8.3f s   one run is %.2fx of it\n", "mv of their texture folders",
              MedianOf(moved).seconds, batch / MedianOf(moved).seconds);
  return 0;
}

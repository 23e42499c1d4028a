// Times the Windows catalogue load under Wine on sample trees of several sizes: the floor
// program (load-floor.exe: every folder listed once with FindFirstFileW/FindNextFileW, every
// configuration file read once), quillmoor-cli.exe list, and the main window's load
// (window-load.exe: the list built, the window shown and painted). All three run on the same
// tree, in turn, as whole Wine processes in the prefix WINEPREFIX names (its server kept
// running by the caller); the report gives the medians, the ratios to the floor, and how
// each grows with the tree. Beside the wall time it gives the processor time of the program,
// the Wine server and the prefix's services together: much of a Windows program's file work
// under Wine is done by the server and by its device services, and this time is less moved
// by other work on the machine. Then, on the same tree, a removal through the main window
// (window-removal.exe: from the press of the button to the list updated and painted) against
// quillmoor-cli.exe remove of another variation, which loads the tree first.
//
//   windows-load-benchmark --floor EXE --cli EXE --window EXE --removal EXE [--sizes N,N,...]
//                          [--runs N] [--seed S]
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "number_argument.h"
#include "support/run_process.h"
#include "support/sample_tree.h"
#include "timed_run.h"

namespace {
using qm::bench::Median;
namespace fs = std::filesystem;
using qm::bench::TimedRun;

struct Timing {
  double seconds;
  double cpuSeconds;  // the program's, the Wine server's and the prefix's services'
};

struct Timings {
  int aircraft;
  Timing floor;
  Timing cli;
  Timing window;
  double windowRemoval;  // from the press to the list painted anew
  double cliRemoval;
};

// The processor time so far of the processes running in the prefix WINEPREFIX names: its
// server and its services (programs started and waited for count in their own run).
double PrefixProcessorSeconds() {
  const char* prefix = std::getenv("WINEPREFIX");
  const std::string wanted = std::string("WINEPREFIX=") + (prefix ? prefix : "");
  double seconds = 0;
  for (const auto& process : fs::directory_iterator("/proc")) {
    const std::string pid = process.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream environ(process.path() / "environ", std::ios::binary);
    const std::string variables{std::istreambuf_iterator<char>(environ), {}};
    if (variables.find(wanted + '\0') == std::string::npos) continue;
    std::ifstream stat(process.path() / "stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));  // after the command's name
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14 || i == 15) ticks += std::atol(field.c_str());  // user and system time
    }
    seconds += static_cast<double>(ticks) / sysconf(_SC_CLK_TCK);
  }
  return seconds;
}

Timing Run(const std::vector<std::string>& command) {
  const double before = PrefixProcessorSeconds();
  const TimedRun run = qm::bench::RunTimed(command);
  return {run.seconds, run.cpuSeconds + PrefixProcessorSeconds() - before};
}

Timing MedianOf(std::vector<Timing> runs) {
  const auto median = [&](double Timing::*of) {
    std::sort(runs.begin(), runs.end(),
              [&](const Timing& a, const Timing& b) { return a.*of < b.*of; });
    return runs[runs.size() / 2].*of;
  };
  return {median(&Timing::seconds), median(&Timing::cpuSeconds)};
}

// One warm-up round, then `runs` counted ones: each removes another aircraft's variation, the
// window's and the command line's in turn. The window's time is its own count (its load is
// not part of it); the command line's is the whole run.
std::pair<double, double> MeasureRemovals(const std::string& window, const std::string& cli,
                                          const std::string& simulator, int runs) {
  std::vector<double> windowTimes;
  std::vector<double> cliTimes;
  for (int i = 0; i <= runs; ++i) {
    const qm::test::ProcessResult removal =
        qm::test::RunProcess({"wine", window, simulator, std::to_string(2 * i)});
    if (removal.exitCode != 0) {
      std::fprintf(stderr, "benchmark: %s failed: %s", window.c_str(), removal.err.c_str());
      std::exit(1);
    }
    const std::string& out = removal.out;
    const std::size_t tab = out.find('\t');
    std::string next = out.substr(tab + 1);
    while (!next.empty() && (next.back() == '\n' || next.back() == '\r')) next.pop_back();
    const TimedRun run =
        qm::bench::RunTimed({"wine", cli, "--fs", simulator, "remove", next, "--yes"});
    if (i == 0) continue;
    windowTimes.push_back(std::atof(out.c_str()));
    cliTimes.push_back(run.seconds);
  }
  return {Median(windowTimes), Median(cliTimes)};
}

// The host path as Wine's drive Z: (the host's root) names it.
std::string OnDriveZ(const fs::path& path) {
  std::string windows = "Z:" + path.string();
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  return windows;
}

Timings Measure(const fs::path& work, const std::vector<std::string>& programs, int aircraft,
                std::uint32_t seed, int runs) {
  const fs::path tree = work / ("tree-" + std::to_string(aircraft)) / "FS2002";
  qm::sample::WriteSampleTree(tree, {.aircraft = aircraft, .seed = seed});
  const std::string simulator = OnDriveZ(tree);
  const std::vector<std::vector<std::string>> commands = {
      {"wine", programs[0], simulator + "\\Aircraft"},
      {"wine", programs[1], "--fs", simulator, "list"},
      {"wine", programs[2], simulator}};
  for (const auto& command : commands) qm::bench::RunTimed(command);  // warm the page cache
  std::vector<std::vector<Timing>> timed(commands.size());
  for (int i = 0; i < runs; ++i) {
    for (std::size_t c = 0; c < commands.size(); ++c) timed[c].push_back(Run(commands[c]));
  }
  const auto [windowRemoval, cliRemoval] =
      MeasureRemovals(programs[3], programs[1], simulator, runs);
  fs::remove_all(tree.parent_path());
  return {aircraft,           MedianOf(timed[0]), MedianOf(timed[1]),
          MedianOf(timed[2]), windowRemoval,      cliRemoval};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> programs(4);  // the floor, the command line, the window, its removal
  std::vector<int> sizes = {1000, 4000};
  int runs = 3;
  std::uint32_t seed = 1;
  using qm::sample::PositiveNumber;
  const auto program = [](std::string& path) {
    return [&path](std::string_view v) { return !(path = v).empty(); };
  };
  const bool ok = qm::sample::ParseFlags(
      argc, argv,
      {{"--floor", program(programs[0])},
       {"--cli", program(programs[1])},
       {"--window", program(programs[2])},
       {"--removal", program(programs[3])},
       {"--sizes",
        [&](std::string_view v) { return !(sizes = qm::sample::ParseSizes(v)).empty(); }},
       {"--runs", PositiveNumber(runs)},
       {"--seed", [&](std::string_view v) { return qm::sample::ParseNumberArgument(v, seed); }}});
  if (!ok || std::any_of(programs.begin(), programs.end(),
                         [](const std::string& path) { return path.empty(); })) {
    std::fprintf(stderr,
                 "usage: windows-load-benchmark --floor EXE --cli EXE --window EXE --removal EXE "
                 "[--sizes N,N,...] [--runs N] [--seed S]\n");
    return 2;
  }
  for (std::string& path : programs) path = fs::absolute(path).string();

  std::string pattern = (fs::temp_directory_path() / "quillmoor-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path work(pattern);
  // The window's load looks for its backup folder beside it, in the current folder.
  fs::create_directories(work / "Temp_Path");
  const fs::path previous = fs::current_path();
  fs::current_path(work);

  std::vector<Timings> results;
  for (int aircraft : sizes) {
    const Timings t = Measure(work, programs, aircraft, seed, runs);
    results.push_back(t);
    std::printf(
        "%6d aircraft under Wine: floor %.2f s, cli list %.2f s (%.2fx the floor), window load "
        "%.2f s (%.2fx the floor) (medians of %d; target: at most 1.5x)\n"
        "  processor time: floor %.2f s, cli list %.2f s (%.2fx), window load %.2f s (%.2fx)\n",
        aircraft, t.floor.seconds, t.cli.seconds, t.cli.seconds / t.floor.seconds, t.window.seconds,
        t.window.seconds / t.floor.seconds, runs, t.floor.cpuSeconds, t.cli.cpuSeconds,
        t.cli.cpuSeconds / t.floor.cpuSeconds, t.window.cpuSeconds,
        t.window.cpuSeconds / t.floor.cpuSeconds);
    std::printf(
        "%6d aircraft under Wine: window removal + list update %.2f s, cli remove %.2f s "
        "(medians of %d): %.2fx (target: at most 0.5x)\n",
        aircraft, t.windowRemoval, t.cliRemoval, runs, t.windowRemoval / t.cliRemoval);
    std::fflush(stdout);
  }
  for (std::size_t i = 1; i < results.size(); ++i) {
    const Timings& a = results[i - 1];
    const Timings& b = results[i];
    std::printf(
        "growth from %d to %d aircraft under Wine: floor %.1fx, cli %.1fx, window %.1fx "
        "(linear: %.1fx); of the processor time: floor %.1fx, cli %.1fx, window %.1fx\n",
        a.aircraft, b.aircraft, b.floor.seconds / a.floor.seconds, b.cli.seconds / a.cli.seconds,
        b.window.seconds / a.window.seconds, static_cast<double>(b.aircraft) / a.aircraft,
        b.floor.cpuSeconds / a.floor.cpuSeconds, b.cli.cpuSeconds / a.cli.cpuSeconds,
        b.window.cpuSeconds / a.window.cpuSeconds);
  }
  fs::current_path(previous);
  fs::remove_all(work);
  return 0;
}

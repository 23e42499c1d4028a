// Times the removal of the last variation of an aircraft whose texture folder holds many
// files (quillmoor-cli remove) against the least work that gives the same result for those
// files: cp of the folder into a backup folder, then rm of the originals. Both run side by
// side, alternating, on a tree written anew before each run; the report gives the ratio of
// the medians.
//
//   removal-benchmark --cli PATH [--files N] [--kib N] [--runs N]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "number_argument.h"
#include "timed_run.h"

namespace {
namespace fs = std::filesystem;

// A simulator in a Wine prefix: C:\FS with one aircraft, C:\work the working folder.
void WriteAircraft(const fs::path& driveC, int files, int kib) {
  const fs::path aircraft = driveC / "FS" / "Aircraft" / "Big";
  fs::create_directories(aircraft / "texture");
  std::ofstream(aircraft / "aircraft.cfg", std::ios::binary) << "[fltsim.0]\r\ntitle=Big\r\n";
  const std::string bytes(static_cast<std::size_t>(kib) * 1024, 't');
  for (int f = 0; f < files; ++f) {
    std::ofstream(aircraft / "texture" / ("t" + std::to_string(f) + ".bmp"), std::ios::binary)
        << bytes;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string cli;
  int files = 2000;
  int kib = 100;
  int runs = 7;
  using qm::sample::PositiveNumber;
  const bool ok =
      qm::sample::ParseFlags(argc, argv,
                             {{"--cli", [&](std::string_view v) { return !(cli = v).empty(); }},
                              {"--files", PositiveNumber(files)},
                              {"--kib", PositiveNumber(kib)},
                              {"--runs", PositiveNumber(runs)}});
  if (!ok || cli.empty()) {
    std::fprintf(stderr, "usage: removal-benchmark --cli PATH [--files N] [--kib N] [--runs N]\n");
    return 2;
  }
  cli = fs::absolute(cli).string();

  std::string pattern = (fs::temp_directory_path() / "quillmoor-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const fs::path prefix = fs::path(pattern) / "prefix";
  const fs::path driveC = prefix / "drive_c";
  fs::create_directories(prefix / "dosdevices");
  fs::create_directories(driveC / "work" / "Temp_Path");
  fs::create_directories(driveC / "FS");
  fs::create_symlink("../drive_c", prefix / "dosdevices" / "c:");
  std::ofstream(driveC / "FS" / "fs2002.exe") << "MZ";
  setenv("WINEPREFIX", prefix.c_str(), 1);
  fs::current_path(driveC / "work");

  const fs::path texture = driveC / "FS" / "Aircraft" / "Big" / "texture";
  const std::string copyThenDelete =
      "cp -r '" + texture.string() + "' Temp_Path/plain && rm -r '" + texture.string() + "'";
  std::vector<qm::bench::TimedRun> removals;
  std::vector<qm::bench::TimedRun> plain;
  for (int i = 0; i <= runs; ++i) {  // the first round warms up and is not counted
    fs::remove_all(driveC / "work" / "Temp_Path");
    fs::create_directories(driveC / "work" / "Temp_Path");
    WriteAircraft(driveC, files, kib);
    const auto removal = qm::bench::RunTimed({cli, "--fs", "C:\\FS", "remove", "Big", "--yes"});
    WriteAircraft(driveC, files, kib);
    const auto walk = qm::bench::RunTimed({"sh", "-c", copyThenDelete});
    if (i == 0) continue;
    removals.push_back(removal);
    plain.push_back(walk);
  }
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(pattern);

  const double removal = qm::bench::MedianOf(removals).seconds;
  const double copy = qm::bench::MedianOf(plain).seconds;
  std::printf("aircraft: %d texture files of %d KiB\n", files, kib);
  std::printf("cp into a backup folder, then rm:     %.3f s (median of %d)\n", copy, runs);
  std::printf("removal (quillmoor-cli remove --yes): %.3f s (median of %d)\n", removal, runs);
  std::printf("ratio: %.2fx (target: within 2x)\n", removal / copy);
  return 0;
}

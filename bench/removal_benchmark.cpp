// Times the removal of the last variation of an aircraft whose texture folder holds many files
// (quillmoor-cli remove) against the least work that gives the same result for those files:
//   - with the backup folder on the same file system, mv of the files into a folder there;
//   - with the backup folder on another file system (a tmpfs mounted over the working
//     folder's Temp_Path for the benchmark, or with --other-fs ext4 a small ext4 image on a
//     loop device, which flushes to a disk), cp -a of the folder, a sync of the file system of
//     the copies, and rm -r of the originals.
// Two shapes: the given files of --kib KiB each, and as many files of 1 KiB. Each pair runs
// side by side on a tree written anew and flushed to disk before each run, alternating which
// goes first; the report gives the medians, their ratio and the median of the pairs' ratios.
//
//   removal-benchmark --cli PATH [--files N] [--kib N] [--runs N] [--other-fs tmpfs|ext4]
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "number_argument.h"
#include "timed_run.h"

namespace {
using qm::bench::Median;
namespace fs = std::filesystem;
using qm::bench::TimedRun;

struct Shape {
  int files;
  int kib;
};

// The folder the benchmark works in, and the file system it mounted there; both go at exit,
// also when a run fails and ends the program.
struct Scratch {
  fs::path folder;
  fs::path mounted;
};
Scratch scratch;

void Unmount() {
  if (scratch.mounted.empty()) return;
  std::system(("umount '" + scratch.mounted.string() + "' 2>/dev/null").c_str());
  scratch.mounted.clear();
}

void CleanUp() {
  fs::current_path(fs::temp_directory_path());
  Unmount();
  if (!scratch.folder.empty()) {
    std::error_code ignored;
    fs::remove_all(scratch.folder, ignored);
  }
}

std::string FileSystemName(const fs::path& path) {
  struct statfs st {};
  if (statfs(path.c_str(), &st) != 0) return "?";
  switch (static_cast<unsigned long>(st.f_type)) {
    case 0xEF53:
      return "ext4";
    case 0x01021994:
      return "tmpfs";
    case 0x9123683E:
      return "btrfs";
    case 0x58465342:
      return "xfs";
    case 0x794C7630:
      return "overlayfs";
    default:
      return "other";
  }
}

void EmptyFolder(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    fs::remove_all(entry.path());
}

// A simulator in a Wine prefix: C:\FS with one aircraft, C:\work the working folder. The
// files are flushed, so that no run pays for writing them.
void WriteAircraft(const fs::path& driveC, Shape shape) {
  const fs::path aircraft = driveC / "FS" / "Aircraft" / "Big";
  fs::create_directories(aircraft / "texture");
  std::ofstream(aircraft / "aircraft.cfg", std::ios::binary) << "[fltsim.0]\r\ntitle=Big\r\n";
  const std::string bytes(static_cast<std::size_t>(shape.kib) * 1024, 't');
  for (int f = 0; f < shape.files; ++f) {
    std::ofstream(aircraft / "texture" / ("t" + std::to_string(f) + ".bmp"), std::ios::binary)
        << bytes;
  }
  sync();
}

struct Comparison {
  double plain;
  double removal;
  double pairedRatio;
  double plainCpu;
  double removalCpu;
};

// The removal and the shell command `plain` (run in the working folder), each on a fresh tree
// and an empty Temp_Path.
Comparison Compare(const std::string& cli, const fs::path& driveC, Shape shape,
                   const std::string& plain, int runs) {
  const fs::path backupFolder = driveC / "work" / "Temp_Path";
  const auto run = [&](bool removal) {
    EmptyFolder(backupFolder);
    WriteAircraft(driveC, shape);
    return removal ? qm::bench::RunTimed({cli, "--fs", "C:\\FS", "remove", "Big", "--yes"})
                   : qm::bench::RunTimed({"sh", "-c", plain});
  };
  std::vector<TimedRun> removals;
  std::vector<TimedRun> plains;
  std::vector<double> ratios;
  std::vector<double> plainCpu;
  std::vector<double> removalCpu;
  for (int i = 0; i <= runs; ++i) {  // the first round warms up and is not counted
    const bool removalFirst = i % 2 == 0;
    const TimedRun first = run(removalFirst);
    const TimedRun second = run(!removalFirst);
    if (i == 0) continue;
    removals.push_back(removalFirst ? first : second);
    plains.push_back(removalFirst ? second : first);
    ratios.push_back(removals.back().seconds / plains.back().seconds);
    removalCpu.push_back(removals.back().cpuSeconds);
    plainCpu.push_back(plains.back().cpuSeconds);
  }
  EmptyFolder(backupFolder);
  return {qm::bench::MedianOf(plains).seconds, qm::bench::MedianOf(removals).seconds,
          Median(ratios), Median(plainCpu), Median(removalCpu)};
}

void Report(const char* label, const char* plainName, const Comparison& c, int runs, double goal) {
  std::printf(
      "  %s: %s %.3f s, removal %.3f s (medians of %d): ratio %.2fx, paired %.2fx "
      "(target: at most %.1fx); processor time %.3f s against %.3f s: %.2fx\n",
      label, plainName, c.plain, c.removal, runs, c.removal / c.plain, c.pairedRatio, goal,
      c.removalCpu, c.plainCpu, c.removalCpu / c.plainCpu);
  std::fflush(stdout);
}

// Mounts a file system of `kind` over `folder`; false when it cannot (not root, no loop
// device, ...).
bool MountOtherFileSystem(const std::string& kind, const fs::path& folder, long kib) {
  std::string command;
  if (kind == "tmpfs") {
    command = "mount -t tmpfs -o size=" + std::to_string(kib) + "k tmpfs '" + folder.string() + "'";
  } else {
    const std::string image = (scratch.folder / "other.img").string();
    command = "truncate -s " + std::to_string(kib) + "k '" + image + "' && mkfs.ext4 -q -F '" +
              image + "' && mount -o loop '" + image + "' '" + folder.string() + "'";
  }
  if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) return false;
  scratch.mounted = folder;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string cli;
  std::string otherFs = "tmpfs";
  int files = 2000;
  int kib = 100;
  int runs = 7;
  using qm::sample::PositiveNumber;
  const bool ok = qm::sample::ParseFlags(
      argc, argv,
      {{"--cli", [&](std::string_view v) { return !(cli = v).empty(); }},
       {"--files", PositiveNumber(files)},
       {"--kib", PositiveNumber(kib)},
       {"--runs", PositiveNumber(runs)},
       {"--other-fs",
        [&](std::string_view v) { return (otherFs = v) == "tmpfs" || v == "ext4"; }}});
  if (!ok || cli.empty()) {
    std::fprintf(stderr,
                 "usage: removal-benchmark --cli PATH [--files N] [--kib N] [--runs N] "
                 "[--other-fs tmpfs|ext4]\n");
    return 2;
  }
  cli = fs::absolute(cli).string();

  std::string pattern = (fs::temp_directory_path() / "quillmoor-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  scratch.folder = pattern;
  std::atexit(CleanUp);
  const fs::path prefix = scratch.folder / "prefix";
  const fs::path driveC = prefix / "drive_c";
  const fs::path work = driveC / "work";
  fs::create_directories(prefix / "dosdevices");
  fs::create_directories(work / "Temp_Path");
  fs::create_directories(driveC / "FS");
  fs::create_symlink("../drive_c", prefix / "dosdevices" / "c:");
  std::ofstream(driveC / "FS" / "fs2002.exe") << "MZ";
  setenv("WINEPREFIX", prefix.c_str(), 1);
  fs::current_path(work);

  // The same result for the files as the removal's: the texture files, then aircraft.cfg, in a
  // folder of the backup folder, and the aircraft's folders gone.
  const std::string aircraft = "../FS/Aircraft/Big";
  const std::string move = "mkdir Temp_Path/plain Temp_Path/plain/texture && " +
                           ("mv -t Temp_Path/plain/texture " + aircraft + "/texture/* && ") +
                           ("rmdir " + aircraft + "/texture && ") +
                           ("mv " + aircraft + "/aircraft.cfg Temp_Path/plain/ && ") +
                           ("rmdir " + aircraft);
  const std::string copy = "cp -a " + aircraft + " Temp_Path/plain && " +
                           "sync -f Temp_Path/plain && " + ("rm -r " + aircraft);

  const std::vector<Shape> shapes = {{files, kib}, {files, 1}};
  long otherKib = 64 * 1024;
  for (const Shape& shape : shapes)
    otherKib = std::max(otherKib, 2L * shape.files * (shape.kib + 4));
  std::printf(
      "tree on %s; removal against mv (goal: at most 1.5x), and with the backup folder "
      "on %s against cp -a + sync -f + rm -r (goal: at most 1.3x)\n",
      FileSystemName(work).c_str(), otherFs.c_str());
  for (const Shape& shape : shapes) {
    std::printf("aircraft: %d texture files of %d KiB (%.0f MB)\n", shape.files, shape.kib,
                shape.files * shape.kib * 1024.0 / 1e6);
    Report("same file system", "mv", Compare(cli, driveC, shape, move, runs), runs, 1.5);
    if (!MountOtherFileSystem(otherFs, work / "Temp_Path", otherKib)) {
      std::printf(
          "  backup folder on another file system: skipped (could not mount a %s over "
          "Temp_Path; it needs root)\n",
          otherFs.c_str());
      continue;
    }
    Report(("backup folder on " + FileSystemName(work / "Temp_Path")).c_str(),
           "cp -a + sync -f + rm -r", Compare(cli, driveC, shape, copy, runs), runs, 1.3);
    Unmount();
  }
  return 0;
}

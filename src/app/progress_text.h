#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qm {

// How far the files of a stage have got: "120 of 2000 files, 34.5 MB" (of a total not known
// beforehand: "120 files, 34.5 MB").
std::string FileProgressText(std::size_t done, std::size_t total, std::uint64_t bytes);

// How far a load's walk has got: "1200 folders, 340 aircraft.cfg found".
std::string SearchProgressText(std::size_t folders, std::size_t found);

// When to show a stage's files again: ten times a second is what an eye follows; a line or a
// caption redrawn for every file of a large removal would cost more than the files.
class ProgressPace {
 public:
  // True, and the time noted, when a tenth of a second has passed since the last time.
  bool Due() {
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < std::chrono::milliseconds(100)) return false;
    last_ = now;
    return true;
  }

 private:
  std::chrono::steady_clock::time_point last_;
};

}  // namespace qm

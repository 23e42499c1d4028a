#pragma once

#include <string>
#include <vector>

namespace qm::bench {

struct TimedRun {
  double seconds;
  long peakKiB;
  double cpuSeconds;  // user and system time: what the run itself cost on a busy machine
};

// Runs argv (looked up on PATH) with standard output sent to /dev/null, in the current
// directory; its wall time and peak resident memory. Ends the benchmark when it fails.
TimedRun RunTimed(const std::vector<std::string>& argv);

// The median run by time, the median processor time, and the highest peak memory of all of
// them.
TimedRun MedianOf(std::vector<TimedRun> runs);

}  // namespace qm::bench

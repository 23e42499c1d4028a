#pragma once

#include <string>
#include <vector>

namespace qm::bench {

struct TimedRun {
  double seconds;
  long peakKiB;
  double cpuSeconds;  // user and system time: less moved by other work on the machine
};

// Runs argv (looked up on PATH) with standard output sent to /dev/null, in the current
// directory; its wall time, peak resident memory and processor time (its own and that of the
// children it waited for). Ends the benchmark when it fails.
TimedRun RunTimed(const std::vector<std::string>& argv);

// The middle one of the values (the upper one of the two middle ones).
double Median(std::vector<double> values);

// The median run by time, and the highest peak memory of all of them.
TimedRun MedianOf(std::vector<TimedRun> runs);

}  // namespace qm::bench

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "removal/removal_plan.h"

// A removal's plan in a few lines, for a message box: what goes, folder by folder with its
// files and size, what stays and why, and the total.
namespace qm {

std::string PlanSummary(const RemovalPlan& plan);

// Files and bytes that go into the backup folder.
struct PlannedAmount {
  std::size_t files = 0;
  std::uint64_t bytes = 0;

  PlannedAmount& operator+=(const PlannedAmount& more) {
    files += more.files;
    bytes += more.bytes;
    return *this;
  }
};
// What the plan takes as its summary counts it: aircraft.cfg (copied, or moved whole) and the
// aircraft's files and folders; nothing for a plan that cannot be carried out.
PlannedAmount AmountGoing(const RemovalPlan& plan);
// The gauge files that go too when the panel's gauges are to go.
PlannedAmount GaugeAmountGoing(const RemovalPlan& plan);
// The same for a run of plans, in all.
PlannedAmount AmountGoing(const std::vector<RemovalPlan>& plans);
PlannedAmount GaugeAmountGoing(const std::vector<RemovalPlan>& plans);

// "1.2 MB", "310 KB", "12 bytes".
std::string SizeText(std::uint64_t bytes);
// "6 files, 1.2 MB".
std::string AmountText(const PlannedAmount& amount);

}  // namespace qm

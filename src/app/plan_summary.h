#pragma once

#include <cstdint>
#include <string>

#include "removal/removal_plan.h"

// A removal's plan in a few lines, for a message box: what goes, folder by folder with its
// files and size, what stays and why, and the total.
namespace qm {

std::string PlanSummary(const RemovalPlan& plan);

// "1.2 MB", "310 KB", "12 bytes".
std::string SizeText(std::uint64_t bytes);

}  // namespace qm

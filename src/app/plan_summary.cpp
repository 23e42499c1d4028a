/*
 * Turns a RemovalPlan into message text and totals. Count groups each move step by the first path
 * part below the given folder, so a sub-folder's files add up to one entry. Listed prints these
 * groups in name order with SizeText sizes, and Sum totals them. The aircraft totals add
 * aircraft.cfg as one extra file, the gauge totals count only plans that ask about gauges, and a
 * refused plan counts as nothing.
 */
#include "app/plan_summary.h"

#include <cstdio>
#include <map>

namespace qm {
namespace {

using Kind = PlannedStep::Kind;

// Files and bytes of each entry of the aircraft folder (or the gauge folder) that steps move.
using Going = PlannedAmount;

void Count(const std::vector<PlannedStep>& steps, const std::string& folder,
           std::map<std::string, Going>& going) {
  for (const PlannedStep& step : steps) {
    // Only move steps count, and only under the folder; the added backslash keeps "C:\Ac\Cub2\x"
    // from matching the folder "C:\Ac\Cub".
    if (step.kind != Kind::kMove || !step.path.starts_with(folder + "\\")) continue;
    const std::string below = step.path.substr(folder.size() + 1);
    // A file directly in the folder is keyed by its own name; "C:\Ac\Cub\panel\a.gau" under
    // "C:\Ac\Cub" counts toward "panel".
    Going& entry = going[below.substr(0, below.find('\\'))];
    ++entry.files;
    entry.bytes += step.bytes;
  }
}

std::string Listed(const std::map<std::string, Going>& going) {
  std::string text;
  for (const auto& [name, entry] : going) {
    text += "\n  " + name;
    // An entry of a single file shows only its size.
    if (entry.files > 1) text += " (" + std::to_string(entry.files) + " files)";
    text += ", " + SizeText(entry.bytes);
  }
  return text;
}

// total can start from an offset, so a caller can add items that no step lists.
Going Sum(const std::map<std::string, Going>& going, Going total = {}) {
  for (const auto& [name, entry] : going) {
    total.files += entry.files;
    total.bytes += entry.bytes;
  }
  return total;
}

std::map<std::string, Going> AircraftGoing(const RemovalPlan& plan) {
  std::map<std::string, Going> going;
  Count(plan.itemSteps, plan.variation.folder, going);
  // Item steps and folder steps under the same entry merge into one map entry.
  Count(plan.folderSteps, plan.variation.folder, going);
  return going;
}

std::map<std::string, Going> GaugesGoing(const RemovalPlan& plan) {
  std::map<std::string, Going> gauges;
  Count(plan.gaugeSteps, plan.folders.gaugesPath, gauges);
  return gauges;
}

}  // namespace

std::string SizeText(std::uint64_t bytes) {
  char text[32];
  // Below 1024 the exact count is shown, with "byte" for exactly 1.
  if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  if (bytes < 1024 * 1024) {
    // Whole kilobytes: 317440 bytes gives "310 KB". Above that, 1258291 bytes gives "1.2 MB".
    std::snprintf(text, sizeof text, "%.0f KB", static_cast<double>(bytes) / 1024.0);
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  }
  return text;
}

std::string AmountText(const PlannedAmount& amount) {
  return std::to_string(amount.files) + (amount.files == 1 ? " file, " : " files, ") +
         SizeText(amount.bytes);
}

PlannedAmount AmountGoing(const RemovalPlan& plan) {
  if (plan.refused()) return {};
  // aircraft.cfg counts as one more file, with the size of configBytes as its bytes.
  return Sum(AircraftGoing(plan), {1, plan.configBytes.size()});  // and aircraft.cfg
}

PlannedAmount GaugeAmountGoing(const RemovalPlan& plan) {
  // Gauges count only in plans that ask about them, so a run's gauge total leaves out the others.
  if (plan.refused() || !plan.asksAboutGauges) return {};
  return Sum(GaugesGoing(plan));
}

PlannedAmount AmountGoing(const std::vector<RemovalPlan>& plans) {
  PlannedAmount going;
  for (const RemovalPlan& plan : plans) going += AmountGoing(plan);
  return going;
}

PlannedAmount GaugeAmountGoing(const std::vector<RemovalPlan>& plans) {
  PlannedAmount going;
  for (const RemovalPlan& plan : plans) going += GaugeAmountGoing(plan);
  return going;
}

std::string PlanSummary(const RemovalPlan& plan) {
  std::string text = "\"" + plan.variation.title + "\" in \"" + plan.variation.folder + "\"";
  // A refused plan stops here with its refusal text, with no lists and no total.
  if (plan.refused()) return text + ": it cannot be removed. " + plan.refusal;
  text += plan.lastVariation ? "\nGoes, with the whole folder (the last variation of it):"
                             : "\nGoes, with its section of aircraft.cfg:";
  text += Listed(AircraftGoing(plan));
  // The gauge section is shown only when the plan asks about gauges and has gauge steps.
  if (plan.asksAboutGauges && !plan.gaugeSteps.empty())
    text += "\nGoes too when its panel's gauges are to go:" + Listed(GaugesGoing(plan));
  if (!plan.kept.empty()) {
    text += "\nStays:";
    for (const KeptItem& kept : plan.kept) {
      // Only the last path part is shown; a path with no backslash gives rfind npos, and npos + 1
      // wraps to 0, keeping the whole path.
      const std::string name = kept.path.substr(kept.path.rfind('\\') + 1);
      text += "\n  " + name + ": " + kept.reason;
    }
  }
  for (const std::string& line : plan.leftInPlace)
    text += "\nStays, and the removal is incomplete: " + line;
  // The total comes from AmountGoing, so it counts aircraft.cfg, which the lists above may not
  // show.
  return text + "\nIn all " + AmountText(AmountGoing(plan)) + ", into \"" + plan.backupFolder +
         "\".";
}

}  // namespace qm

#include "app/plan_summary.h"

#include <cstdio>
#include <map>

namespace qm {
namespace {

using Kind = PlannedStep::Kind;

// Files and bytes of each entry of the aircraft folder (or the gauge folder) that steps move.
struct Going {
  std::size_t files = 0;
  std::uint64_t bytes = 0;
};

void Count(const std::vector<PlannedStep>& steps, const std::string& folder,
           std::map<std::string, Going>& going) {
  for (const PlannedStep& step : steps) {
    if (step.kind != Kind::kMove || !step.path.starts_with(folder + "\\")) continue;
    const std::string below = step.path.substr(folder.size() + 1);
    Going& entry = going[below.substr(0, below.find('\\'))];
    ++entry.files;
    entry.bytes += step.bytes;
  }
}

std::string Listed(const std::map<std::string, Going>& going, Going& total) {
  std::string text;
  for (const auto& [name, entry] : going) {
    text += "\n  " + name;
    if (entry.files > 1) text += " (" + std::to_string(entry.files) + " files)";
    text += ", " + SizeText(entry.bytes);
    total.files += entry.files;
    total.bytes += entry.bytes;
  }
  return text;
}

}  // namespace

std::string SizeText(std::uint64_t bytes) {
  char text[32];
  if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  if (bytes < 1024 * 1024) {
    std::snprintf(text, sizeof text, "%.0f KB", static_cast<double>(bytes) / 1024.0);
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  }
  return text;
}

std::string PlanSummary(const RemovalPlan& plan) {
  std::string text = "\"" + plan.variation.title + "\" in \"" + plan.variation.folder + "\"";
  if (plan.refused()) return text + ": it cannot be removed. " + plan.refusal;
  std::map<std::string, Going> going;
  Count(plan.itemSteps, plan.variation.folder, going);
  Count(plan.folderSteps, plan.variation.folder, going);
  Going total{1, plan.configBytes.size()};
  text += plan.lastVariation ? "\nGoes, with the whole folder (the last variation of it):"
                             : "\nGoes, with its section of aircraft.cfg:";
  text += Listed(going, total);
  if (plan.asksAboutGauges && !plan.gaugeSteps.empty()) {
    std::map<std::string, Going> gauges;
    Count(plan.gaugeSteps, plan.folders.gaugesPath, gauges);
    Going gaugeTotal;
    text += "\nGoes too when its panel's gauges are to go:" + Listed(gauges, gaugeTotal);
  }
  if (!plan.kept.empty()) {
    text += "\nStays:";
    for (const KeptItem& kept : plan.kept) {
      const std::string name = kept.path.substr(kept.path.rfind('\\') + 1);
      text += "\n  " + name + ": " + kept.reason;
    }
  }
  for (const std::string& line : plan.leftInPlace)
    text += "\nStays, and the removal is incomplete: " + line;
  return text + "\nIn all " + std::to_string(total.files) +
         (total.files == 1 ? " file, " : " files, ") + SizeText(total.bytes) + ", into \"" +
         plan.backupFolder + "\".";
}

}  // namespace qm

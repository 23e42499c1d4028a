/*
 * Renders removal plans for a dry run, either as readable lines or as one JSON document. Both
 * outputs rely on TotalsOf, which counts the aircraft.cfg as one backed-up file plus every moved
 * file and removed folder. Gauge steps count only when gauges are both asked about and requested.
 * RunTotals sums those counts across plans. Shown strings pass through AnsiToTerminal for text and
 * AnsiToUtf8 for JSON, and a refused plan yields only its refusal and adds nothing to any total.
 */
#include "cli/plan_output.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/ansi.h"

namespace qm::cli {
namespace {

using platform::AnsiToTerminal;
using platform::AnsiToUtf8;
using Kind = PlannedStep::Kind;

// What a plan moves into the backup folder, and what it removes.
struct Totals {
  std::size_t files = 0;
  std::size_t folders = 0;
  std::uint64_t bytes = 0;

  // A step counts as a file only when it moves and as a folder only when it removes a folder, yet
  // every step's bytes are added whatever its kind.
  void Add(const std::vector<PlannedStep>& steps) {
    for (const PlannedStep& step : steps) {
      files += step.kind == Kind::kMove;
      folders += step.kind == Kind::kRemoveFolder;
      bytes += step.bytes;
    }
  }
};

// The aircraft.cfg counts as one file at its full size even when only a section is cut, because a
// copy of the whole file goes into the backup. Example: a 300-byte config with item moves of 100
// and 50 bytes gives 3 files and 450 bytes.
Totals TotalsOf(const RemovalPlan& plan, bool withGauges) {
  Totals totals;
  if (plan.refused()) return totals;
  totals.files = 1;  // aircraft.cfg, whole or copied
  totals.bytes = plan.configBytes.size();
  if (withGauges && plan.asksAboutGauges) totals.Add(plan.gaugeSteps);
  totals.Add(plan.itemSteps);
  totals.Add(plan.folderSteps);
  return totals;
}

std::string Quoted(const std::string& ansi) {
  return "\"" + AnsiToTerminal(ansi) + "\"";
}

std::string Bytes(std::uint64_t bytes) {
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

// Steps of other kinds print nothing; a folder path gets a trailing backslash so it reads as a
// folder.
void WriteSteps(std::ostream& out, const std::vector<PlannedStep>& steps, const char* verb) {
  for (const PlannedStep& step : steps) {
    if (step.kind == Kind::kMove) {
      out << verb << ' ' << Quoted(step.path) << " (" << Bytes(step.bytes) << ")\n";
    } else if (step.kind == Kind::kRemoveFolder) {
      out << verb << ' ' << Quoted(step.path + "\\") << " (folder)\n";
    }
  }
}

void WriteKept(std::ostream& out, const std::vector<KeptItem>& kept) {
  for (const KeptItem& item : kept)
    out << "stays " << Quoted(item.path) << ": " << AnsiToTerminal(item.reason) << '\n';
}

// As in WriteSteps, only moves and folder removals appear, and a move also carries its backup_copy
// path.
nlohmann::ordered_json StepsJson(const std::vector<PlannedStep>& steps) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const PlannedStep& step : steps) {
    if (step.kind == Kind::kMove) {
      list.push_back({{"path", AnsiToUtf8(step.path)},
                      {"kind", "file"},
                      {"size", step.bytes},
                      {"backup_copy", AnsiToUtf8(step.backupPath)}});
    } else if (step.kind == Kind::kRemoveFolder) {
      list.push_back({{"path", AnsiToUtf8(step.path)}, {"kind", "folder"}});
    }
  }
  return list;
}

nlohmann::ordered_json KeptJson(const std::vector<KeptItem>& kept) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const KeptItem& item : kept) {
    nlohmann::ordered_json keptBy = nlohmann::ordered_json::array();
    for (const std::string& user : item.keptBy) keptBy.push_back(AnsiToUtf8(user));
    list.push_back({{"path", AnsiToUtf8(item.path)},
                    {"reason", AnsiToUtf8(item.reason)},
                    {"kept_by", keptBy}});
  }
  return list;
}

void WritePlanText(std::ostream& out, const RemovalPlan& plan, bool withGauges) {
  if (plan.refused()) {
    out << "The removal of " << Quoted(plan.variation.title)
        << " would be refused: " << AnsiToTerminal(plan.refusal) << '\n';
    return;
  }
  out << "The removal of " << Quoted(plan.variation.title) << " from "
      << Quoted(plan.variation.folder) << ", with its backup in " << Quoted(plan.backupFolder)
      << ":\n";
  if (plan.lastVariation) {
    out << "goes " << Quoted(plan.configPath) << " (" << Bytes(plan.configBytes.size())
        << "; the folder's last variation)\n";
  } else {
    out << "changes " << Quoted(plan.configPath) << ": the variation's section goes (bytes "
        << plan.sectionFrom << " to " << plan.sectionTo
        << "), the other sections stay, their headers numbered anew; a copy goes into the "
           "backup folder\n";
  }
  // Gauge steps are listed whenever the plan asks about them; without withGauges each carries the
  // "with --gauges" prefix and stays out of the totals.
  if (plan.asksAboutGauges)
    WriteSteps(out, plan.gaugeSteps, withGauges ? "goes" : "with --gauges, goes");
  WriteSteps(out, plan.itemSteps, "goes");
  WriteSteps(out, plan.folderSteps, "goes");
  WriteKept(out, plan.kept);
  // Kept gauges are shown whenever gauges are asked about, whereas gauges left in place are
  // reported only under withGauges.
  if (plan.asksAboutGauges) WriteKept(out, plan.keptGauges);
  for (const std::string& line : plan.leftInPlace)
    out << "stays, and the removal will be incomplete: " << AnsiToTerminal(line) << '\n';
  if (withGauges) {
    for (const std::string& line : plan.gaugesLeftInPlace)
      out << "stays, and the removal will be incomplete: " << AnsiToTerminal(line) << '\n';
  }
  const Totals totals = TotalsOf(plan, withGauges);
  out << "In all " << totals.files << (totals.files == 1 ? " file" : " files") << ", "
      << Bytes(totals.bytes) << ", go into the backup folder";
  if (totals.folders > 0)
    out << ", and " << totals.folders << (totals.folders == 1 ? " folder goes" : " folders go");
  out << ".\n";
}

nlohmann::ordered_json PlanJson(const RemovalPlan& plan, bool withGauges) {
  // Title and aircraft folder appear even on a refused plan, which then carries only its refusal
  // besides them.
  nlohmann::ordered_json json = {
      {"title", AnsiToUtf8(plan.variation.title)},
      {"aircraft_folder", AnsiToUtf8(plan.variation.folder)},
  };
  if (plan.refused()) {
    json["refusal"] = AnsiToUtf8(plan.refusal);
    return json;
  }
  const Totals totals = TotalsOf(plan, withGauges);
  json["backup_folder"] = AnsiToUtf8(plan.backupFolder);
  // The section offsets are written even when goes_whole is true.
  json["configuration_file"] = {{"path", AnsiToUtf8(plan.configPath)},
                                {"size", plan.configBytes.size()},
                                {"goes_whole", plan.lastVariation},
                                {"section", {{"from", plan.sectionFrom}, {"to", plan.sectionTo}}}};
  // Item and folder steps share one goes list, items first; gauge steps stay apart under gauges.
  json["goes"] = StepsJson(plan.itemSteps);
  for (auto& step : StepsJson(plan.folderSteps)) json["goes"].push_back(step);
  json["kept"] = KeptJson(plan.kept);
  json["left_in_place"] = nlohmann::ordered_json::array();
  for (const std::string& line : plan.leftInPlace)
    json["left_in_place"].push_back(AnsiToUtf8(line));
  if (withGauges) {
    for (const std::string& line : plan.gaugesLeftInPlace)
      json["left_in_place"].push_back(AnsiToUtf8(line));
  }
  // The gauge lists are filled whatever withGauges says; removed tells whether they count in
  // files, folders and total_size.
  json["gauges"] = {{"asked", plan.asksAboutGauges},
                    {"removed", withGauges && plan.asksAboutGauges},
                    {"goes", StepsJson(plan.gaugeSteps)},
                    {"kept", KeptJson(plan.keptGauges)}};
  json["files"] = totals.files;
  json["folders"] = totals.folders;
  json["total_size"] = totals.bytes;
  return json;
}

Totals RunTotals(const std::vector<RemovalPlan>& plans, bool withGauges) {
  Totals run;
  for (const RemovalPlan& plan : plans) {
    const Totals totals = TotalsOf(plan, withGauges);
    run.files += totals.files;
    run.folders += totals.folders;
    run.bytes += totals.bytes;
  }
  return run;
}

}  // namespace

// Plans are separated by a blank line and numbered only when there are several. The run total is
// printed only for two or more plans, since a single plan ends with its own. An empty list prints
// nothing.
void WritePlansText(std::ostream& out, const std::vector<RemovalPlan>& plans, bool withGauges) {
  for (std::size_t i = 0; i < plans.size(); ++i) {
    if (i > 0) out << '\n';
    if (plans.size() > 1) out << "Removal " << i + 1 << " of " << plans.size() << ": ";
    WritePlanText(out, plans[i], withGauges);
  }
  if (plans.size() < 2) return;
  const Totals run = RunTotals(plans, withGauges);
  out << "\nIn all, for the " << plans.size() << " removals: " << run.files
      << (run.files == 1 ? " file" : " files") << ", " << Bytes(run.bytes)
      << ", go into their backup folders";
  if (run.folders > 0)
    out << ", and " << run.folders << (run.folders == 1 ? " folder goes" : " folders go");
  out << ".\n";
}

// Unlike the text, the JSON always carries run totals, so an empty list still yields an empty
// removals array with zero counts.
void WritePlansJson(std::ostream& out, const std::vector<RemovalPlan>& plans, bool withGauges) {
  nlohmann::ordered_json removals = nlohmann::ordered_json::array();
  for (const RemovalPlan& plan : plans) removals.push_back(PlanJson(plan, withGauges));
  const Totals run = RunTotals(plans, withGauges);
  const nlohmann::ordered_json json = {{"removals", removals},
                                       {"files", run.files},
                                       {"folders", run.folders},
                                       {"total_size", run.bytes}};
  out << json.dump(2) << '\n';
}

}  // namespace qm::cli

/*
 * Formats hangar-check findings as tab-separated text (through AnsiToTerminal) or as a JSON
 * document (through AnsiToUtf8), and prints the aircraft list with sizes. CheckHangarCommand ties
 * these together: it loads the list, runs the check, writes the findings to `out`, then puts a
 * one-line summary on standard error and returns the exit status.
 */
#include "cli/check_command.h"

#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/hangar_check_command.h"
#include "app/plan_summary.h"
#include "cli/terminal_windows.h"
#include "platform/ansi.h"

namespace qm::cli {
namespace {

using platform::AnsiToTerminal;
using platform::AnsiToUtf8;

// An empty list gives "-" so that no tab-separated column is blank; for example {"A", "B"} with ",
// " and quoting gives "A", "B" with each title in quotes.
std::string Joined(const std::vector<std::string>& texts, const char* separator, bool quoted) {
  if (texts.empty()) return "-";
  std::string joined;
  for (const std::string& text : texts) {
    if (!joined.empty()) joined += separator;
    joined += quoted ? "\"" + AnsiToTerminal(text) + "\"" : AnsiToTerminal(text);
  }
  return joined;
}

std::vector<std::string> InUtf8(const std::vector<std::string>& texts) {
  std::vector<std::string> utf8;
  for (const std::string& text : texts) utf8.push_back(AnsiToUtf8(text));
  return utf8;
}

// "2 unused-folder, 1 missing-gauge", in the order of the kinds.
std::string CountsByKind(const std::vector<Finding>& findings) {
  // std::map orders its keys by FindingKind's value, so counts follow the order of the kinds, not
  // the order the findings came in.
  std::map<FindingKind, std::size_t> counts;
  for (const Finding& finding : findings) ++counts[finding.kind];
  std::string text;
  for (const auto& [kind, count] : counts)
    text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + std::string(KindName(kind));
  return text;
}

}  // namespace

void WriteFindingsText(std::ostream& out, const std::vector<Finding>& findings) {
  // The lines are gathered into one string and written with a single insertion.
  std::string text;
  for (const Finding& finding : findings) {
    text += std::string(KindName(finding.kind)) + '\t' + AnsiToTerminal(finding.aircraftFolder) +
            '\t' + Joined(finding.titles, ", ", true) + '\t' + Joined(finding.paths, "; ", false) +
            '\t' + (finding.bytes > 0 ? SizeText(finding.bytes) : "-") + '\t' +
            AnsiToTerminal(finding.why) + '\n';
  }
  out << text;
}

void WriteFindingsJson(std::ostream& out, const std::vector<Finding>& findings) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Finding& finding : findings) {
    list.push_back({{"kind", KindName(finding.kind)},
                    {"aircraft_folder", AnsiToUtf8(finding.aircraftFolder)},
                    {"titles", InUtf8(finding.titles)},
                    {"paths", InUtf8(finding.paths)},
                    {"why", AnsiToUtf8(finding.why)},
                    {"bytes", finding.bytes},
                    {"fixable", finding.fixable}});
  }
  // The array sits under "findings" in an object; with no findings this is still written, as an
  // empty array.
  out << nlohmann::ordered_json{{"findings", std::move(list)}}.dump(2) << '\n';
}

void WriteSizedList(std::ostream& out, const Catalogue& catalogue,
                    const std::vector<std::uint64_t>& sizes) {
  std::string text;
  // `sizes` is indexed by catalogue position, so it needs an element for every aircraft; an
  // untitled entry prints nothing, but its slot is still used.
  for (std::size_t i = 0; i < catalogue.aircraft.size(); ++i) {
    const std::string& title = catalogue.aircraft[i].title;
    if (!title.empty()) text += AnsiToTerminal(title) + '\t' + std::to_string(sizes[i]) + '\n';
  }
  out << text;
}

int CheckHangarCommand(const Settings& settings, bool json, std::ostream& out) {
  Catalogue catalogue;
  TerminalWindows windows;
  LoadAircraftList(settings, catalogue, windows);
  const std::vector<Finding> findings = CheckTheHangar(settings, catalogue);
  if (json) {
    WriteFindingsJson(out, findings);
  } else {
    WriteFindingsText(out, findings);
  }
  // The findings go to `out` and the summary to standard error, so the JSON output stays a single
  // document.
  if (findings.empty()) {
    std::cerr << "The check found nothing broken, hidden or unused.\n";
    return 0;
  }
  // Three findings, for example, give "The check found 3 things: " followed by the counts.
  std::cerr << "The check found " << findings.size()
            << (findings.size() == 1 ? " thing: " : " things: ") << CountsByKind(findings) << ".\n";
  return kSomethingFound;
}

}  // namespace qm::cli

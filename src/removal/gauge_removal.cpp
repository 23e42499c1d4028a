#include "removal/gauge_removal.h"

#include "catalogue/config_text.h"
#include "catalogue/panel_cfg.h"
#include "platform/ansi.h"
#include "removal/failure_tolerant_steps.h"
#include "removal/path_levels.h"
#include "view/window_interface.h"

namespace qm {
namespace {

bool IsOnlyDotsAndSpaces(std::string_view part) {
  return part.find_first_not_of(". ") == std::string_view::npos;
}

// The tokens of a gauge list, each with its separator, up to the end marker.
std::vector<std::string> TokensOf(const std::string& gauges) {
  std::vector<std::string> tokens;
  std::size_t pos = 0;
  while (gauges.compare(pos, kEndOfGaugeList.size(), kEndOfGaugeList) != 0) {
    const std::size_t next = gauges.find(kCrLf, pos);
    if (next == std::string::npos) break;  // no end marker: not a list the reader made
    tokens.push_back(gauges.substr(pos, next - pos));
    pos = next + kCrLf.size();
  }
  return tokens;
}

}  // namespace

std::optional<std::string> GaugeFileOf(const std::string& token) {
  if (token.empty()) return std::nullopt;
  const std::string name = token.substr(0, token.size() - 1);
  if (name.find_first_of(":/") != std::string::npos) return std::nullopt;
  for (std::size_t start = 0;;) {
    const std::size_t end = name.find('\\', start);
    const std::string_view part = std::string_view(name).substr(
        start, end == std::string::npos ? std::string::npos : end - start);
    if (IsOnlyDotsAndSpaces(part)) return std::nullopt;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return name + ".gau";
}

void RemoveUnsharedGauges(const PanelEntry& panel, const std::deque<PanelEntry>& panels,
                          bool panelKept, const std::string& gaugesPath,
                          const std::string& backupFolder, WindowInterface& windows,
                          FileActions& actions, FailureTolerantSteps& steps) {
  if (panelKept || panel.uses_alias) return;
  if (windows.ShowMessage(kGaugeQuestion, MessageStyle::kYesNo) != MessageAnswer::kYes) return;
  if (panel.gauges.empty()) return;

  // A token counts as shared when another panel's whole list holds it anywhere, without
  // regard to letter case: the separator is part of it, and a longer token holding it counts.
  std::vector<std::string> otherLists;
  for (const PanelEntry& other : panels) {
    if (other.folder != panel.folder && !other.uses_alias)
      otherLists.push_back(platform::AnsiLower(other.gauges));
  }
  const std::string gaugeBackup = backupFolder + "\\Gauges";
  for (const std::string& token : TokensOf(panel.gauges)) {
    const std::string lowered = platform::AnsiLower(token);
    bool shared = false;
    for (const std::string& list : otherLists) shared |= list.find(lowered) != std::string::npos;
    if (shared) continue;
    const auto file = GaugeFileOf(token);
    if (!file) continue;
    // A gauge in a sub-folder of the gauge folder keeps that sub-folder in the backup; a
    // sub-folder that is a link leads out of the gauge folder, and is not followed.
    const std::string gauge = gaugesPath + "\\" + *file;
    const std::string linked = LinkOnTheWay(gaugesPath, *file, actions);
    if (!linked.empty()) {
      steps.LeaveBehind(gauge, "the folder \"" + linked + "\" is a link; it is not followed");
      continue;
    }
    MakeMissingLevels(gaugeBackup, *file, steps);
    steps.MoveToBackup(gauge, gaugeBackup + "\\" + *file);
  }
}

}  // namespace qm

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/records.h"
#include "view/questions.h"

namespace qm {

class FailureTolerantSteps;
class FileActions;
class WindowInterface;

// The gauge file a token names: the token without its separator, and ".gau". It may lie in a
// sub-folder of the gauge folder ("LVLD\B767oh!"), but never outside it: nothing when the
// name holds ":" or "/", or a "\"-separated part that is empty or only dots and spaces.
std::optional<std::string> GaugeFileOf(const std::string& token);

// After the user agrees, copies into backupFolder\Gauges and deletes from the gauge folder
// each gauge file of `panel` that no other panel names; a panel that uses the alias command
// is never asked about and never consulted. `panelKept` is true when another variation of
// the folder keeps the panel: then nothing is asked either.
void RemoveUnsharedGauges(const PanelEntry& panel, const std::deque<PanelEntry>& panels,
                          bool panelKept, const std::string& gaugesPath,
                          const std::string& backupFolder, WindowInterface& windows,
                          FileActions& actions, FailureTolerantSteps& steps);

}  // namespace qm

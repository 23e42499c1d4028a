#include "app/commands.h"

#include "catalogue/catalogue_loading.h"
#include "removal/removal.h"
#include "removal/disk_actions.h"
#include "view/questions.h"
#include "view/window_interface.h"

namespace qm {
namespace {

RemovalFolders FoldersOf(const Settings& settings) {
  return {settings.aircraftPath, settings.gaugesPath, settings.backupFolder};
}

}  // namespace

std::optional<std::size_t> VariationOfListLine(const Catalogue& catalogue, int line) {
  for (std::size_t i = 0; i < catalogue.aircraft.size() && line >= 0; ++i) {
    if (catalogue.aircraft[i].title.empty()) continue;
    if (line-- == 0) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> LastVariationTitled(const Catalogue& catalogue,
                                               const std::string& title) {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < catalogue.aircraft.size(); ++i) {
    if (catalogue.aircraft[i].title == title) found = i;
  }
  return found;
}

void LoadAircraftList(const Settings& settings, Catalogue& catalogue, WindowInterface& windows) {
  LoadCatalogue(catalogue, settings.aircraftPath, windows);
}

RemovalPlan PlanVariationRemoval(const Settings& settings, const Catalogue& catalogue,
                                 std::size_t variation) {
  DiskActions disk;
  return PlanRemoval(catalogue, variation, FoldersOf(settings), disk);
}

RemovalOutcome RemoveVariation(const Settings& settings, Catalogue& catalogue,
                               std::optional<std::size_t> variation, WindowInterface& windows,
                               const RemovalOptions& options) {
  if (!variation || *variation >= catalogue.aircraft.size())
    return RemovalOutcome::kNothingSelected;
  if (!Agrees(options.confirm, kConfirmRemovalQuestion, windows)) {
    windows.ShowMessage(kRemovalCancelledMessage, MessageStyle::kOkInformation);
    return RemovalOutcome::kCancelled;
  }
  DiskActions disk;
  const RemovalPlan plan = PlanRemoval(catalogue, *variation, FoldersOf(settings), disk);
  const GaugeAnswer removeGauges = [&] {
    return Agrees(options.gauges, kGaugeQuestion, windows);
  };
  const RemovalResult result =
      CarryOutRemoval(plan, removeGauges, windows, disk, options.stopRequested);
  if (options.reloadAfterwards && result.listOutdated) LoadAircraftList(settings, catalogue, windows);
  return result.outcome;
}

}  // namespace qm

#include "app/commands.h"

#include "app/settings_file.h"
#include "catalogue/catalogue_loading.h"
#include "removal/disk_actions.h"
#include "removal/dry_run_actions.h"
#include "removal/removal.h"

namespace qm {

void LoadAircraftList(Settings& settings, Catalogue& catalogue, WindowInterface& windows) {
  LoadCatalogue(catalogue, settings.aircraftPath, windows);
}

RemovalOutcome RemoveSelectedVariation(const Settings& settings, Catalogue& catalogue,
                                       WindowInterface& windows, const RemovalOptions& options) {
  const RemovalFolders folders{settings.aircraftPath, settings.gaugesPath, BackupFolderPath()};
  const AfterRemoval after =
      options.reloadAfterwards ? AfterRemoval::kReloadCatalogue : AfterRemoval::kKeepCatalogue;
  RemovalEnd end;
  if (options.dryRunLog) {
    DryRunActions dryRun(*options.dryRunLog);
    end = RemoveSelectedAircraft(catalogue, folders, after, windows, dryRun, options.stopRequested);
  } else {
    DiskActions disk;
    end = RemoveSelectedAircraft(catalogue, folders, after, windows, disk, options.stopRequested);
  }
  switch (end) {
    case RemovalEnd::kNothingSelected:
      return RemovalOutcome::kNothingSelected;
    case RemovalEnd::kCancelled:
      return RemovalOutcome::kCancelled;
    case RemovalEnd::kStopped:
      return RemovalOutcome::kStopped;
    case RemovalEnd::kIncomplete:
      return RemovalOutcome::kIncomplete;
    case RemovalEnd::kInterrupted:
      return RemovalOutcome::kInterrupted;
    case RemovalEnd::kCompleted:
      break;
  }
  return RemovalOutcome::kCompleted;
}

}  // namespace qm

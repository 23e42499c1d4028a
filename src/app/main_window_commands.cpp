/*
 * Wires the main window's commands to the program's command functions, each wrapped in Run so that
 * only one runs at a time and an exception ends in a message. Load and RemoveSelected clear
 * stopRequested_ before they start, so an Esc pressed during an earlier command cannot stop them.
 * The backup commands use the backup folder from the settings, and all of them report through
 * windows_.
 */
#include "app/main_window_commands.h"

#include "app/backup_emptying.h"
#include "app/commands.h"
#include "app/plan_summary.h"

namespace qm {
namespace {

// A message box longer than this many plans reads no better.
constexpr std::size_t kPlansShown = 5;

}  // namespace

void MainWindowCommands::Load() {
  Run([this] {
    stopRequested_ = false;
    // A stopped load leaves the catalogue empty, and the list shows just this one line.
    if (!LoadAircraftList(settings_, catalogue_, windows_, &stopRequested_)) {
      windows_.AddAircraftLine(kLoadStoppedLine);
      return;
    }
    std::string said;
    // The three reports are joined by blank lines into a single message; empty ones are skipped,
    // so a load with nothing to report shows no message.
    for (const std::string& text :
         {PassedOverText(catalogue_.unnamable), UnreadableFilesText(catalogue_.unreadable),
          PlacesNotReadText(catalogue_.placesNotRead)}) {
      if (!text.empty()) said += (said.empty() ? "" : "\n\n") + text;
    }
    if (!said.empty()) windows_.ShowMessage(said, MessageStyle::kOkExclamation);
  });
}

void MainWindowCommands::RemoveSelected(const std::vector<int>& lines) {
  // lines is captured by reference; Run calls the lambda before RemoveSelected returns.
  Run([this, &lines] {
    stopRequested_ = false;
    RemovalOptions options;
    options.stopRequested = &stopRequested_;
    // Selected lines that map to no variation drop out; with none left, RemoveVariations does
    // nothing.
    RemoveVariations(settings_, catalogue_, VariationsOfListLines(catalogue_, lines), windows_,
                     options);
  });
}

void MainWindowCommands::ShowPlan(const std::vector<int>& lines) {
  Run([this, &lines] {
    const std::vector<std::size_t> variations = VariationsOfListLines(catalogue_, lines);
    if (variations.empty()) {
      windows_.ShowMessage(
          "Select the aircraft first: this says what removing them would take, and what it "
          "would leave and why.",
          MessageStyle::kOkInformation);
      return;
    }
    // Every selected variation is planned, but only kPlansShown are summarised: eight selected
    // give five summaries and "... and 3 more."
    const std::vector<RemovalPlan> plans = PlanVariationRemovals(settings_, catalogue_, variations);
    std::string text;
    for (std::size_t i = 0; i < plans.size() && i < kPlansShown; ++i)
      text += (i == 0 ? "" : "\n\n") + PlanSummary(plans[i]);
    if (variations.size() > kPlansShown)
      text += "\n\n... and " + std::to_string(variations.size() - kPlansShown) + " more.";
    windows_.ShowMessage(text, MessageStyle::kOkInformation);
  });
}

void MainWindowCommands::EmptyBackup() {
  Run([this] { EmptyBackupFolder(settings_.backupFolder, windows_); });
}

void MainWindowCommands::OfferBackups(
    const std::function<void(const std::vector<Backup>&)>& offer) {
  Run([this, &offer] {
    const std::vector<Backup> backups = ListBackups(settings_.backupFolder);
    if (backups.empty()) {
      windows_.ShowMessage("There is nothing in the Temporaly Folder to restore.",
                           MessageStyle::kOkInformation);
      return;
    }
    // offer is called inside Run, so busy_ stays set, and other commands do nothing, while it
    // runs.
    offer(backups);
  });
}

void MainWindowCommands::DeleteBackup(const std::string& folder) {
  Run([this, folder] { qm::DeleteBackup(settings_.backupFolder, folder, windows_); });
}

void MainWindowCommands::Restore(const std::string& folder) {
  Run([this, folder] {  // a copy: the window that chose it may go meanwhile
    // Read first: a restore that puts everything back takes the backup folder away.
    const std::string aircraftFolder = AircraftFolderOfBackup(settings_.backupFolder, folder);
    RestoreBackup(settings_.backupFolder, folder, windows_, {});
    // When no aircraft folder was read, an empty list is passed.
    ReloadAircraftFolders(settings_, catalogue_,
                          aircraftFolder.empty() ? std::vector<std::string>{}
                                                 : std::vector<std::string>{aircraftFolder},
                          windows_);
  });
}

}  // namespace qm

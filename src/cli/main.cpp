// quillmoor-cli: the command-line companion. It works in the current directory, as the
// program does: the settings file and the backup folder are there.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "app/backup_emptying.h"
#include "app/commands.h"
#include "app/hangar_check_command.h"
#include "app/restore_command.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "app/setup.h"
#include "app/startup.h"
#include "cli/catalogue_json.h"
#include "cli/check_command.h"
#include "cli/plan_output.h"
#include "cli/terminal_windows.h"
#include "cli/title_selection.h"
#include "platform/ansi.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "view/version.h"

namespace qm::cli {
namespace {

using platform::AnsiToTerminal;

constexpr int kRefused = 1;        // refused, or stopped before anything changed
constexpr int kNotSetUp = 2;       // no usable settings, a folder that is not there, a usage error
constexpr int kFailed = 3;         // a file operation failed (a removal left something behind)
constexpr int kInterrupted = 130;  // stopped by Ctrl-C, as a shell reports SIGINT

// Ctrl-C during a removal: the removal ends after the file under way. A second Ctrl-C ends
// the program at once (every write is one a kill cannot leave half done).
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void AskToStop() {
  stopRequested.store(true);
}

void Complain(const std::string& text) {
  std::cerr << "quillmoor-cli: " << text << '\n';
}

// Whether all that was written to the standard output reached it: a full disk or /dev/full
// takes nothing, and a result that was not given is a failure, said with the system's reason.
bool OutputWritten() {
  errno = 0;
  if (std::cout.flush()) return true;
  const int error = errno;
  Complain(std::string("the output could not be written: ") +
           (error != 0 ? std::strerror(error) : "write error"));
  return false;
}

// A path held as ANSI, quoted for a message.
std::string Quoted(const std::string& ansiPath) {
  return "\"" + AnsiToTerminal(ansiPath) + "\"";
}

bool IsWindowsPath(const std::string& path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// A folder named on the command line, as a host path or a Windows path, in the form the
// setup window gives it: separators as "\", "." and ".." applied, each component as spelled
// on disk, no trailing separator, a drive root as "C:".
std::optional<std::string> ExistingFolderOf(const std::string& argument) {
  std::string path = platform::TerminalToAnsi(argument);
  if (!IsWindowsPath(path)) {
    const auto mapped = platform::WindowsPathOfHostFolder(argument);
    if (!mapped) {
      Complain("no Windows path names the folder \"" + argument + "\"");
      return std::nullopt;
    }
    path = *mapped;
  }
  auto folder = ExistingFolder(path);
  if (!folder) Complain("there is no folder " + Quoted(path));
  return folder;
}

// The settings of --fs FOLDER, or else of the settings file; the exit status when neither
// gives a simulator folder.
std::optional<int> LoadSettings(const std::string& fsFolder, Settings& settings) {
  TerminalWindows windows;
  if (!fsFolder.empty()) {
    const auto folder = ExistingFolderOf(fsFolder);
    if (!folder) return kNotSetUp;
    if (!UseSimulatorFolder(*folder, settings, windows)) return kRefused;
    return std::nullopt;
  }
  const std::string file = SettingsFilePath();
  const SavedSettings saved = LoadSavedSettings(settings);
  if (saved == SavedSettings::kNoUsableFile) {
    Complain("no usable settings file " + Quoted(file) +
             ".\nRun 'quillmoor-cli setup FOLDER' in this folder to make one, or name the "
             "simulator folder with 'quillmoor-cli --fs FOLDER list'.");
    return kNotSetUp;
  }
  if (saved == SavedSettings::kSimulatorFolderGone) {
    Complain("the simulator folder " + Quoted(settings.fsPath) + " of the settings file " +
             Quoted(file) + " does not exist.\nRun 'quillmoor-cli setup FOLDER' again.");
    return kNotSetUp;
  }
  return std::nullopt;
}

void ReportUnnamable(const UnnamableEntries& unnamable) {
  if (unnamable.count() == 0) return;
  Complain("passed over " + std::to_string(unnamable.count()) +
           (unnamable.count() == 1 ? " entry: " : " entries: ") + platform::WhyANameIsPassedOver() +
           "; the first is \"" + AnsiToTerminal(unnamable.firstFolder()) + "\\" +
           unnamable.firstName() + "\"");
}

// An empty list is a result, but rarely the one expected: say where nothing was found.
void ReportNoAircraft(const Settings& settings, const Catalogue& catalogue) {
  if (!catalogue.aircraft.empty()) return;
  if (KeepsAircraftInSimObjects(settings)) {
    std::string places;
    for (const AircraftPlace& place : catalogue.places)
      places += (places.empty() ? "" : ", ") + Quoted(place.folder);
    Complain(places.empty() ? "there is no SimObjects\\Airplanes folder in the simulator folder " +
                                  Quoted(settings.fsPath) + ", so there is no aircraft to list"
                            : "no aircraft.cfg was found below the places of aircraft " + places);
    return;
  }
  if (!ExistingFolder(settings.fsPath + "\\Aircraft")) {
    Complain("there is no Aircraft folder in the simulator folder " + Quoted(settings.fsPath) +
             ", so there is no aircraft to list");
  } else {
    Complain("no aircraft.cfg was found below the Aircraft folder " +
             Quoted(settings.aircraftPath));
  }
}

int List(const std::string& fsFolder, bool json, bool sizes) {
  Settings settings;
  if (const auto failed = LoadSettings(fsFolder, settings)) return *failed;

  // Never destroyed: the process ends right after the listing, and the system takes back the
  // tens of thousands of strings of the catalogue and of its list at once faster than they are
  // freed one by one.
  static Catalogue& catalogue = *new Catalogue;
  catalogue.keepsItemFolders = sizes;  // no removal is planned from it, nor sizes weighed
  static TerminalWindows& windows = *new TerminalWindows;
  platform::StopOnCtrlC(AskToStop);
  if (!LoadAircraftList(settings, catalogue, windows, &stopRequested)) {
    Complain("the list was not loaded: stopped by Ctrl-C");
    return kInterrupted;
  }
  if (json) {
    WriteCatalogueJson(std::cout, settings, catalogue);
  } else if (sizes) {
    WriteSizedList(std::cout, catalogue, VariationSizesOf(settings, catalogue));
  } else {
    std::string text;
    for (const std::string& line : windows.aircraftLines()) (text += AnsiToTerminal(line)) += '\n';
    std::cout << text;
  }
  const bool written = OutputWritten();
  ReportUnnamable(catalogue.unnamable);
  if (const std::string unread = UnreadableFilesText(catalogue.unreadable); !unread.empty())
    Complain(AnsiToTerminal(unread));
  if (const std::string places = PlacesNotReadText(catalogue.placesNotRead); !places.empty())
    Complain(AnsiToTerminal(places));
  ReportNoAircraft(settings, catalogue);
  return written ? 0 : kFailed;
}

int Check(const std::string& fsFolder, bool json) {
  Settings settings;
  if (const auto failed = LoadSettings(fsFolder, settings)) return *failed;
  const int status = CheckHangarCommand(settings, json, std::cout);
  return OutputWritten() ? status : kFailed;
}

struct RemoveOptions {
  std::vector<std::string> titles;
  std::vector<std::string> patterns;
  bool yes = false;
  bool gauges = false;
  bool dryRun = false;
  bool json = false;
};

// The command line's words as ANSI; nothing when one has no ANSI form.
std::optional<std::vector<std::string>> InAnsi(const std::vector<std::string>& words) {
  std::vector<std::string> ansi;
  for (const std::string& word : words) {
    ansi.push_back(platform::TerminalToAnsi(word));
    if (AnsiToTerminal(ansi.back()) != word) {
      Complain("no aircraft variation is titled \"" + word +
               "\": no title can hold its characters; 'quillmoor-cli list' shows the titles");
      return std::nullopt;
    }
  }
  return ansi;
}

// The run's plans, each as it will be carried out after those before it. The load that listed
// the hangar's folders ran a moment ago, and nothing is carried out: its listing stands.
int PrintPlans(const Settings& settings, const Catalogue& catalogue,
               const std::vector<std::size_t>& variations, const RemoveOptions& options) {
  const std::vector<RemovalPlan> plans =
      PlanVariationRemovals(settings, catalogue, variations, ItemFolderListing::kAsLoaded);
  if (options.json) {
    WritePlansJson(std::cout, plans, options.gauges);
  } else {
    WritePlansText(std::cout, plans, options.gauges);
  }
  const bool refused = std::any_of(plans.begin(), plans.end(),
                                   [](const RemovalPlan& plan) { return plan.refused(); });
  std::cerr << "That was a dry run: nothing was changed.\n";
  return refused ? kRefused : 0;
}

// `titles` without those no variation of the list has but a backup has: a run that was killed
// or stopped half-way, run again, says which of them went and removes the others.
std::vector<std::string> WithoutTitlesRemovedAlready(const Catalogue& catalogue,
                                                     const std::vector<std::string>& titles,
                                                     const Settings& settings) {
  std::vector<std::string> left;
  std::vector<Backup> backups;
  for (const std::string& title : titles) {
    const bool listed = std::any_of(
        catalogue.aircraft.begin(), catalogue.aircraft.end(), [&](const AircraftEntry& entry) {
          return platform::AnsiLower(entry.title) == platform::AnsiLower(title);
        });
    if (!listed && backups.empty()) backups = ListBackups(settings.backupFolder);
    const auto backup = std::find_if(backups.begin(), backups.end(),
                                     [&](const Backup& b) { return b.title == title; });
    if (listed || backup == backups.end()) {
      left.push_back(title);
      continue;
    }
    Complain("\"" + AnsiToTerminal(title) + "\" was removed already: its files are in the backup " +
             "folder " + Quoted(settings.backupFolder + "\\" + backup->folder) +
             " ('quillmoor-cli restore' puts them back)");
  }
  return left;
}

int Remove(const std::string& fsFolder, const RemoveOptions& options) {
  const auto titles = InAnsi(options.titles);
  const auto patterns = InAnsi(options.patterns);
  if (!titles || !patterns) return kFailed;
  if (titles->empty() && patterns->empty()) {
    Complain(
        "name the variations to remove: TITLE... or --match PATTERN ('quillmoor-cli remove "
        "--help' says more)");
    return kNotSetUp;
  }
  Settings settings;
  if (const auto failed = LoadSettings(fsFolder, settings)) return *failed;
  settings.backupFolder = BackupFolderPath();

  Catalogue catalogue;
  TerminalWindows windows;
  LoadAircraftList(settings, catalogue, windows);
  const std::vector<std::string> left = WithoutTitlesRemovedAlready(catalogue, *titles, settings);
  if (left.empty() && patterns->empty()) return 0;
  const TitleSelection selection = SelectVariations(catalogue, left, *patterns);
  if (!selection.error.empty()) {
    Complain(AnsiToTerminal(selection.error));
    return kFailed;
  }
  if (options.dryRun) return PrintPlans(settings, catalogue, selection.variations, options);

  EnsureBackupFolder(settings.backupFolder);
  RemovalOptions removal;
  removal.confirm = options.yes ? Answer::kYes : Answer::kAsk;
  removal.confirmGivenBy = "answered by --yes";
  removal.gauges = options.gauges ? Answer::kYes : Answer::kNo;
  removal.gaugesGivenBy = options.gauges ? "answered by --gauges"
                                         : "not asked: pass --gauges to remove unshared gauges";
  removal.reloadAfterwards = false;
  removal.stopRequested = &stopRequested;
  platform::StopOnCtrlC(AskToStop);
  switch (RemoveVariations(settings, catalogue, selection.variations, windows, removal)) {
    case RemovalOutcome::kCompleted:
      return 0;
    case RemovalOutcome::kIncomplete:
      return kFailed;
    case RemovalOutcome::kInterrupted:
      return kInterrupted;
    default:
      return stopRequested ? kInterrupted : kRefused;
  }
}

struct RestoreArguments {
  std::string which;  // a title or a folder below Temp_Path
  bool yes = false;
  bool dryRun = false;
};

int ListBackupsToRestore(const std::string& backupFolder, const std::vector<Backup>& backups) {
  if (backups.empty()) {
    Complain("there is no backup in " + Quoted(backupFolder) + " to restore");
    return 0;
  }
  for (const Backup& backup : backups) {
    std::cout << (backup.title.empty() ? "(no record)" : AnsiToTerminal(backup.title)) << '\t'
              << AnsiToTerminal(backup.folder) << '\t' << (backup.when.empty() ? "-" : backup.when)
              << '\t' << BackupStateText(backup.state) << '\n';
  }
  return 0;
}

// The backups titled `which`, or else the one in the folder `which` (letter case aside).
std::vector<Backup> BackupsNamed(const std::vector<Backup>& backups, const std::string& which) {
  std::vector<Backup> titled;
  std::copy_if(backups.begin(), backups.end(), std::back_inserter(titled),
               [&](const Backup& backup) { return backup.title == which; });
  if (!titled.empty()) return titled;
  std::string folder = which;
  std::replace(folder.begin(), folder.end(), '/', '\\');
  while (folder.ends_with('\\')) folder.pop_back();
  std::vector<Backup> named;
  std::copy_if(backups.begin(), backups.end(), std::back_inserter(named),
               [&](const Backup& backup) {
                 return platform::AnsiLower(backup.folder) == platform::AnsiLower(folder);
               });
  return named;
}

// No backup is named `which`, or several are: say so, and how to name one.
int NoSingleBackup(const std::vector<Backup>& named, const std::string& which) {
  if (named.empty()) {
    Complain("no backup is titled \"" + which + "\" or lies in a folder of that name; " +
             "'quillmoor-cli restore' lists them");
    return kFailed;
  }
  // In the order of their folders' names, by which the user names one.
  std::vector<std::string> names;
  for (const Backup& backup : named) names.push_back(backup.folder);
  std::sort(names.begin(), names.end());
  std::string folders;
  for (const std::string& name : names) folders += "\n  " + AnsiToTerminal(name);
  Complain(std::to_string(named.size()) + " backups are titled \"" + which +
           "\"; name one by its folder:" + folders);
  return kNotSetUp;
}

int Restore(const RestoreArguments& arguments) {
  const std::string backupFolder = BackupFolderPath();
  const std::vector<Backup> backups = ListBackups(backupFolder);
  if (arguments.which.empty()) return ListBackupsToRestore(backupFolder, backups);
  const std::vector<Backup> named =
      BackupsNamed(backups, platform::TerminalToAnsi(arguments.which));
  if (named.size() != 1) return NoSingleBackup(named, arguments.which);

  TerminalWindows windows;
  RestoreOptions options;
  options.confirm = arguments.yes || arguments.dryRun ? Answer::kYes : Answer::kAsk;
  if (arguments.dryRun) {
    std::cerr << "A dry run: the operations are printed, nothing is changed.\n";
    options.dryRunLog = &std::cout;
  }
  const RestoreOutcome outcome =
      RestoreBackup(backupFolder, named.front().folder, windows, options);
  if (arguments.dryRun) std::cerr << "That was a dry run: nothing was changed.\n";
  switch (outcome) {
    case RestoreOutcome::kCompleted:
      return 0;
    case RestoreOutcome::kIncomplete:
      return kFailed;
    default:
      return kRefused;
  }
}

struct EmptyArguments {
  std::string which;  // one backup: a title or a folder below Temp_Path
  bool yes = false;
};

// Without a terminal the question is answered No: the deletion needs --yes then.
int EmptyingStatus(EmptyingOutcome outcome, bool yes) {
  switch (outcome) {
    case EmptyingOutcome::kDeleted:
      return 0;
    case EmptyingOutcome::kIncomplete:
      return kFailed;
    case EmptyingOutcome::kDeclined:
      if (!yes && !platform::StandardInputIsTerminal())
        Complain("nothing was deleted: with no terminal to ask, --yes confirms the deletion");
      return kRefused;
    case EmptyingOutcome::kRefused:
      break;
  }
  return kRefused;
}

int EmptyBackup(const EmptyArguments& arguments) {
  const std::string backupFolder = BackupFolderPath();
  TerminalWindows windows;
  const Answer confirm = arguments.yes ? Answer::kYes : Answer::kAsk;
  if (arguments.which.empty())
    return EmptyingStatus(EmptyBackupFolder(backupFolder, windows, confirm), arguments.yes);
  const std::vector<Backup> named =
      BackupsNamed(ListBackups(backupFolder), platform::TerminalToAnsi(arguments.which));
  if (named.size() != 1) return NoSingleBackup(named, arguments.which);
  return EmptyingStatus(DeleteBackup(backupFolder, named.front().folder, windows, confirm),
                        arguments.yes);
}

int Setup(const std::string& folderArgument, int version) {
  const auto folder = ExistingFolderOf(folderArgument);
  if (!folder) return kNotSetUp;
  Settings settings;
  settings.backupFolder = BackupFolderPath();
  settings.fsPath = *folder;
  settings.fsVersion = version != 0 ? static_cast<std::uint8_t>(version)
                                    : std::max<std::uint8_t>(SimulatorVersionIn(*folder), 1);
  TerminalWindows windows;
  if (!SaveSetup(settings, windows)) return kRefused;
  std::cout << AnsiToTerminal(SettingsCreatedMessage(settings)) << '\n';
  return 0;
}

}  // namespace
}  // namespace qm::cli

int main(int argc, char** argv) {
  qm::platform::SetUpConsole();
  CLI::App app{
      "The command-line companion of Quillmoor, which removes add-on aircraft variations from "
      "Microsoft Flight Simulator 98, 2000 and 2002. It works in the current directory, where "
      "the settings file (quilmo_set.cfg) and the backup folder (Temp_Path) are.",
      "quillmoor-cli"};
  app.set_version_flag("--version", std::string("quillmoor-cli ") + qm::kVersion);
  app.require_subcommand(1);
  std::string fsFolder;
  app.add_option("--fs", fsFolder,
                 "The simulator folder, as a host path or a Windows path, instead of the one in "
                 "the settings file; before or after list and remove")
      ->check([](const std::string& folder) {
        return folder.empty() ? std::string("a folder is needed") : std::string();
      });

  auto* list = app.add_subcommand("list", "Print the aircraft list, one title per line");
  list->fallthrough();  // --fs after the subcommand
  bool json = false;
  auto* listJson =
      list->add_flag("--json", json, "Print the settings' folders and the whole catalogue as JSON");
  bool sizes = false;
  list->add_flag("--sizes", sizes,
                 "After each title, a tab and what removing the variation would free in bytes, "
                 "gauges aside")
      ->excludes(listJson);

  auto* check = app.add_subcommand(
      "check",
      "Check the hangar for what is broken, hidden or unused, one finding a line (kind, aircraft "
      "folder, titles, paths, size, why; tab-separated); change nothing. Exit status 0 when "
      "nothing is found, 4 when something is");
  check->fallthrough();
  bool checkJson = false;
  check->add_flag("--json", checkJson, "Print the findings as one JSON document");

  auto* setup = app.add_subcommand(
      "setup", "Check that FOLDER holds the simulator and write the settings file");
  std::string setupFolder;
  int version = 0;  // the one whose executable FOLDER holds
  setup->add_option("FOLDER", setupFolder, "The simulator's main folder")->required();
  setup
      ->add_option("--sim,--version", version,
                   "The simulator: 1 = FS98, 2 = FS2000, 3 = FS2002 (by default the one whose "
                   "executable FOLDER holds; a folder of FS2004, FSX or Prepar3D is always "
                   "taken for what it holds). --version N after setup means the same, for the "
                   "scripts that use it")
      ->check(CLI::Range(1, 3));

  auto* remove = app.add_subcommand(
      "remove",
      "Remove the variations titled TITLE... and those whose titles match --match PATTERN, each "
      "with a backup folder of its own");
  remove->fallthrough();
  qm::cli::RemoveOptions removeOptions;
  remove->add_option("TITLE", removeOptions.titles,
                     "A variation's title (of equal titles, the last; in another letter case when "
                     "no title has this one)");
  remove
      ->add_option("--match", removeOptions.patterns,
                   "Every variation whose title matches the shell-style PATTERN (*, ?, [abc]), "
                   "letter case aside; one that matches nothing stops the command before it "
                   "changes anything")
      ->type_name("PATTERN");
  remove->add_flag("--yes", removeOptions.yes,
                   "Confirm the removal without asking (otherwise asked on a terminal; "
                   "without one the answer is No)");
  remove->add_flag("--gauges", removeOptions.gauges,
                   "Also remove the panel's gauge files that no other panel uses");
  auto* dryRun = remove->add_flag(
      "--dry-run", removeOptions.dryRun,
      "Print the removal's plan: every file and folder that would go, with its size, what "
      "stays and why, and the total; change nothing");
  remove
      ->add_flag("--json", removeOptions.json,
                 "With --dry-run: print the plan as one JSON document")
      ->needs(dryRun);

  auto* restore = app.add_subcommand(
      "restore",
      "Without TITLE|FOLDER, list the backups in Temp_Path (title, folder, when, state, "
      "tab-separated); with it, put that removed variation back from its backup");
  qm::cli::RestoreArguments restoreArguments;
  restore->add_option("TITLE|FOLDER", restoreArguments.which,
                      "The removed variation's title, or its backup folder below Temp_Path");
  restore->add_flag("--yes", restoreArguments.yes,
                    "Confirm without asking (otherwise asked on a terminal; without one the "
                    "answer is No)");
  restore->add_flag("--dry-run", restoreArguments.dryRun,
                    "Print every operation the restore would make, one a line; change nothing");

  auto* emptyBackup = app.add_subcommand(
      "empty-backup",
      "Delete everything inside the backup folder Temp_Path, as Empty Folder does; with "
      "TITLE|FOLDER, only that backup");
  qm::cli::EmptyArguments emptyArguments;
  emptyBackup->add_option("TITLE|FOLDER", emptyArguments.which,
                          "The removed variation's title, or its backup folder below Temp_Path");
  emptyBackup->add_flag("--yes", emptyArguments.yes,
                        "Confirm without asking (otherwise asked on a terminal; without one the "
                        "answer is No)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::RequiredError& error) {
    // A word where the subcommand belongs that names none.
    if (app.get_subcommands().empty() && !app.remaining().empty()) {
      qm::cli::Complain("\"" + app.remaining().front() +
                        "\" is not a command; the commands are setup, list, check, remove, "
                        "restore and empty-backup ('quillmoor-cli --help' says more)");
      return qm::cli::kNotSetUp;
    }
    return app.exit(error) == 0 ? 0 : qm::cli::kNotSetUp;
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return status == 0 ? 0 : qm::cli::kNotSetUp;
  }
  // Whatever the layers below throw ends in a message and an exit status.
  try {
    if (*list) return qm::cli::List(fsFolder, json, sizes);
    if (*check) return qm::cli::Check(fsFolder, checkJson);
    if (*remove) return qm::cli::Remove(fsFolder, removeOptions);
    if (*restore) return qm::cli::Restore(restoreArguments);
    if (*emptyBackup) return qm::cli::EmptyBackup(emptyArguments);
    return qm::cli::Setup(setupFolder, version);
  } catch (const qm::platform::FsError& error) {
    qm::cli::Complain(qm::platform::AnsiToTerminal(error.what()));
    return qm::cli::kFailed;
  } catch (const std::exception& error) {
    qm::cli::Complain(error.what());
    return qm::cli::kFailed;
  }
}

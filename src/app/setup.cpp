/*
 * Checks a chosen simulator folder and saves it as the settings. A folder counts only when
 * SimulatorIn finds a known executable there. The version found replaces the chosen one for FS2004
 * and later, and the derived Aircraft and Gauges folders are worked out next. SaveSetup works on a
 * copy and writes the file before assigning it back, while CompleteSetup turns a failed write into
 * a message.
 */
#include "app/setup.h"

#include <algorithm>
#include <vector>

#include "app/settings_file.h"
#include "catalogue/aircraft_places.h"
#include "catalogue/simulators.h"
#include "platform/ansi.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "platform/user_folders.h"
#include "platform/windows_path.h"
#include "view/window_interface.h"

namespace qm {

std::string TrimDriveRootSeparator(const std::string& path) {
  // Only a three-character path is changed, and then every slash of either kind goes: "C:\" gives
  // "C:", while "C:\FS" is returned as it is.
  if (path.size() != 3) return path;
  std::string text = path;
  std::erase(text, '\\');
  std::erase(text, '/');
  return text;
}

std::optional<std::string> ExistingFolder(const std::string& path) {
  const auto spelled = platform::SpelledOnDisk(path);
  // Nothing both when the path does not resolve on disk and when it names a file rather than a
  // folder.
  if (!spelled || !(platform::GetAttributes(*spelled) & platform::kDirectory)) return std::nullopt;
  return TrimDriveRootSeparator(*spelled);
}

bool UseSimulatorFolder(const std::string& folder, Settings& settings, WindowInterface& windows) {
  if (!AcceptSimulatorFolder(folder, windows)) return false;
  settings.fsPath = folder;
  // The version must be settled before DeriveSimFolders, which reads it to choose between Aircraft
  // and SimObjects\Airplanes.
  TakeLaterSimulatorsVersion(settings);
  DeriveSimFolders(settings);
  return true;
}

std::uint8_t SimulatorVersionIn(const std::string& folder) {
  return static_cast<std::uint8_t>(SimulatorIn(folder, platform::CurrentUserFolders()));
}

void TakeLaterSimulatorsVersion(Settings& settings) {
  const std::uint8_t found = SimulatorVersionIn(settings.fsPath);
  // Found values below FS2004, including 0, keep the version the user chose: a folder holding
  // fs2002.exe leaves a chosen 1 as 1.
  if (found >= static_cast<std::uint8_t>(Simulator::kFs2004)) settings.fsVersion = found;
}

bool HoldsSimulatorExecutable(const std::string& folder) {
  return SimulatorVersionIn(folder) != 0;
}

bool AcceptSimulatorFolder(const std::string& folder, WindowInterface& windows) {
  if (HoldsSimulatorExecutable(folder)) return true;
  windows.ShowMessage(kNotFsFolderMessage, MessageStyle::kOkExclamation);
  return false;
}

bool SaveSetup(Settings& settings, WindowInterface& windows) {
  if (!AcceptSimulatorFolder(settings.fsPath, windows)) return false;
  // A name the host could not give in ANSI reads back with '?', which no Windows name holds:
  // such a path would be stored wrongly.
  if (settings.fsPath.find('?') != std::string::npos) {
    windows.ShowMessage(kUnstorablePathMessage, MessageStyle::kOkExclamation);
    return false;
  }
  // The copy lets each refusal below return with the settings unchanged; they are replaced only
  // after the file is written, so a throwing write leaves them as they were.
  Settings derived = settings;
  TakeLaterSimulatorsVersion(derived);
  DeriveSimFolders(derived);
  // The backup folder must not lie where removals delete, nor where the load looks for
  // aircraft (it would list the copies).
  std::vector<std::string> trees{derived.aircraftPath, derived.gaugesPath};
  // Simulators that keep aircraft in SimObjects add each aircraft place FindAircraftPlaces reports
  // to the trees checked.
  if (KeepsAircraftInSimObjects(derived)) {
    const Simulator simulator = SimulatorOfVersion(derived.fsVersion);
    for (const AircraftPlace& place :
         FindAircraftPlaces(simulator, derived.fsPath, platform::CurrentUserFolders()).places)
      trees.push_back(place.folder);
  }
  for (const std::string& tree : trees) {
    // A backup folder within any of these trees refuses the save before anything is written.
    if (platform::IsWithinFolder(settings.backupFolder, tree)) {
      windows.ShowMessage(kBackupInsideSimulatorMessage, MessageStyle::kOkExclamation);
      return false;
    }
  }
  WriteSettingsFile(SettingsFilePath(), derived);
  settings = derived;
  return true;
}

std::string SettingsCreatedMessage(const Settings& settings) {
  if (!NamesALaterSimulator(settings)) return kSettingsCreatedMessage;
  return std::string(kSettingsCreatedMessage) + "\n\nThe folder holds " +
         SimulatorNameOf(settings) + ".";
}

bool CompleteSetup(Settings& settings, WindowInterface& windows) {
  try {
    if (!SaveSetup(settings, windows)) return false;
  } catch (const platform::FsError& error) {
    windows.ShowMessage(std::string("The settings file could not be written: ") + error.what() +
                            ". Start Quillmoor in a folder where it may write its files.",
                        MessageStyle::kOkExclamation);
    return false;
  }
  windows.ShowMessage(SettingsCreatedMessage(settings), MessageStyle::kOkInformation);
  return true;
}

}  // namespace qm

/*
 * Derives the simulator's folder paths from fsPath and fsVersion, and answers which simulator the
 * settings name, every answer going through SimulatorOfVersion.
 */
#include "app/settings.h"

#include "catalogue/simulators.h"
#include "platform/filesystem.h"
#include "view/version.h"

namespace qm {

void DeriveSimFolders(Settings& settings) {
  using platform::Lookup;
  using platform::LookupFilter;
  // Lookup gives the folder's name as spelled on disk; when it finds nothing, the path is fsPath
  // followed by a bare backslash.
  settings.gaugesPath =
      settings.fsPath + "\\" + Lookup(settings.fsPath + "\\Gauges", LookupFilter::kFoldersToo);
  if (!KeepsAircraftInSimObjects(settings)) {
    settings.aircraftPath =
        settings.fsPath + "\\" + Lookup(settings.fsPath + "\\Aircraft", LookupFilter::kFoldersToo);
    return;
  }
  const std::string simObjects =
      Lookup(settings.fsPath + "\\SimObjects", LookupFilter::kFoldersToo);
  // Airplanes is looked up only inside a SimObjects that was found; if either is missing,
  // aircraftPath becomes fsPath plus a backslash, never fsPath\SimObjects alone.
  const std::string airplanes =
      simObjects.empty()
          ? ""
          : Lookup(settings.fsPath + "\\" + simObjects + "\\Airplanes", LookupFilter::kFoldersToo);
  settings.aircraftPath =
      settings.fsPath + "\\" + (airplanes.empty() ? "" : simObjects + "\\" + airplanes);
}

std::string SimulatorNameOf(const Settings& settings) {
  return SimulatorName(SimulatorOfVersion(settings.fsVersion));
}

bool NamesALaterSimulator(const Settings& settings) {
  // Relies on the order of Simulator: FS2004 and every simulator after it compare greater or
  // equal.
  return SimulatorOfVersion(settings.fsVersion) >= Simulator::kFs2004;
}

std::string AboutBanner(const Settings& settings) {
  if (!NamesALaterSimulator(settings)) return kVersionBanner;
  return std::string(kVersionBanner) + "\nIN USE: " + SimulatorNameOf(settings);
}

bool KeepsAircraftInSimObjects(const Settings& settings) {
  return KeepsSimObjects(SimulatorOfVersion(settings.fsVersion));
}

}  // namespace qm

/*
 * Gathers the places that the hangar check and the size count look in, then runs each of them with
 * a DiskActions of its own for reading the disk.
 */
#include "app/hangar_check_command.h"

#include "check/hangar_check.h"
#include "check/variation_sizes.h"
#include "removal/disk_actions.h"

namespace qm {

CheckPlaces CheckPlacesOf(const Settings& settings, const Catalogue& catalogue) {
  // The places the load walked; DeriveSimFolders leaves a missing folder as the simulator
  // folder with a backslash.
  CheckPlaces places;
  for (const AircraftPlace& place : catalogue.places) places.aircraftRoots.push_back(place.folder);
  // The settings' aircraft path is used only when the catalogue holds no places, and even then a
  // path ending in a backslash, the mark of a missing folder, is skipped.
  if (places.aircraftRoots.empty() && !settings.aircraftPath.ends_with('\\'))
    places.aircraftRoots.push_back(settings.aircraftPath);
  // The same trailing-backslash test leaves out a missing Gauges folder.
  if (!settings.gaugesPath.ends_with('\\')) places.gaugeFolders.push_back(settings.gaugesPath);
  return places;
}

std::vector<Finding> CheckTheHangar(const Settings& settings, const Catalogue& catalogue) {
  DiskActions disk;
  return CheckHangar(catalogue, CheckPlacesOf(settings, catalogue), disk);
}

std::vector<std::uint64_t> VariationSizesOf(const Settings& settings, const Catalogue& catalogue) {
  DiskActions disk;
  return VariationSizes(catalogue, CheckPlacesOf(settings, catalogue), disk);
}

}  // namespace qm

#include "catalogue/catalogue_loading.h"

#include <algorithm>

#include "catalogue/folder_search.h"
#include "view/window_interface.h"

namespace qm {

bool LoadCatalogue(Catalogue& catalogue, const std::string& aircraftPath, WindowInterface& windows,
                   const std::atomic<bool>* stop) {
  std::vector<AircraftPlace> places;
  if (!aircraftPath.empty()) {
    std::string folder = aircraftPath;
    while (folder.size() > 1 && folder.back() == '\\') folder.pop_back();
    places.push_back({folder, ""});
  }
  return LoadCatalogue(catalogue, places, windows, stop);
}

bool LoadCatalogue(Catalogue& catalogue, const std::vector<AircraftPlace>& places,
                   WindowInterface& windows, const std::atomic<bool>* stop) {
  windows.ShowProgress();
  windows.SetProgressMin(0);
  windows.SetProgressMax(2);
  windows.SetProgressValue(0);
  windows.RefreshProgressBar();
  windows.ClearAircraftList();
  catalogue.Reset();
  catalogue.places = places;

  // The panel search is the aircraft search's walk again: the aircraft search reads the panels
  // it passes, and the panel search replays its walk with the same yields, the same panels in
  // the same order, and lists and reads nothing again.
  PanelsOnTheWalk panels;
  AnnounceStatus(windows, "Getting Aircrafts");
  const bool stopped = std::any_of(places.begin(), places.end(), [&](const AircraftPlace& place) {
    return !SearchFolder(place.folder, "aircraft.cfg", SearchMode::kReadAircraftCfg, catalogue,
                         windows, &panels, stop);
  });
  if (stopped) {
    // Half a catalogue would show some aircraft and hide what others use: none is shown.
    catalogue.Reset();
    windows.ClearAircraftList();
    windows.CloseProgress();
    return false;
  }
  AdvanceProgress(windows);

  AnnounceStatus(windows, "Getting Panels");
  ReplayPanelSearch(panels, catalogue, windows);
  AdvanceProgress(windows);

  windows.CloseProgress();
  return true;
}

}  // namespace qm

#include "catalogue/catalogue_loading.h"

#include "catalogue/folder_search.h"
#include "view/window_interface.h"

namespace qm {

void LoadCatalogue(Catalogue& catalogue, std::string& aircraftPath, WindowInterface& windows) {
  windows.ShowProgress();
  windows.SetProgressMin(0);
  windows.SetProgressMax(2);
  windows.SetProgressValue(0);
  windows.RefreshProgressBar();
  windows.ClearAircraftList();
  catalogue.Reset();

  // The panel search is the aircraft search's walk again: it replays the walk recorded then,
  // with the same yields and the same files in the same order, and lists nothing again.
  RecordedWalk walk("panel.cfg");
  AnnounceStatus(windows, "Getting Aircrafts");
  SearchFolder(aircraftPath, "aircraft.cfg", SearchMode::kReadAircraftCfg, catalogue, windows,
               &walk);
  AdvanceProgress(windows);

  AnnounceStatus(windows, "Getting Panels");
  ReplaySearch(walk, SearchMode::kReadPanelCfg, catalogue, windows);
  AdvanceProgress(windows);

  windows.CloseProgress();
}

}  // namespace qm

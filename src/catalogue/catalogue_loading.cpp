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

  AnnounceStatus(windows, "Getting Aircrafts");
  SearchFolder(aircraftPath, "aircraft.cfg", kReadAircraftCfg, catalogue, windows);
  AdvanceProgress(windows);

  AnnounceStatus(windows, "Getting Panels");
  catalogue.unnamable = {};  // the panel search walks the same tree and counts them again
  SearchFolder(aircraftPath, "panel.cfg", kReadPanelCfg, catalogue, windows);
  AdvanceProgress(windows);

  windows.UnloadProgress();
}

}  // namespace qm

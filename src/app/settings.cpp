#include "app/settings.h"

#include "platform/filesystem.h"

namespace qm {

void DeriveSimFolders(Settings& settings) {
  using platform::Lookup;
  using platform::LookupFilter;
  settings.gaugesPath =
      settings.fsPath + "\\" + Lookup(settings.fsPath + "\\Gauges", LookupFilter::kFoldersToo);
  settings.aircraftPath =
      settings.fsPath + "\\" + Lookup(settings.fsPath + "\\Aircraft", LookupFilter::kFoldersToo);
}

}  // namespace qm

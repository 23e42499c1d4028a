/*
 * Fills in the Gauges and Aircraft paths under FsPath, using the folder names that Lookup returns.
 */
#include "app/module1.h"

#include "platform/filesystem.h"

namespace qm {

void DeriveSimFolders(Module1& settings) {
  using platform::Lookup;
  using platform::LookupFilter;
  // An empty lookup leaves FsPath plus a trailing backslash, the mark the hangar check treats as a
  // missing folder.
  settings.GaugesPath =
      settings.FsPath + "\\" + Lookup(settings.FsPath + "\\Gauges", LookupFilter::kFoldersToo);
  settings.AircraftPath =
      settings.FsPath + "\\" + Lookup(settings.FsPath + "\\Aircraft", LookupFilter::kFoldersToo);
}

}  // namespace qm

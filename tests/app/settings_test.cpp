#include "app/settings.h"

#include <gtest/gtest.h>

#include "app/settings_file.h"
#include "app/setup.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

TEST(DeriveSimFolders, TakesTheOnDiskSpelling) {
  test::WinePrefix prefix;
  fs::create_directories(prefix.Host("C:\\FS2002\\GAUGES"));
  fs::create_directories(prefix.Host("C:\\FS2002\\aircraft"));
  fs::create_directories(prefix.Host("C:\\Gauges"));
  WriteFile(prefix.Host("C:\\FS98\\AIRCRAFT"), "an ordinary file is taken as well");
  struct Case {
    std::string fsPath;
    std::string gauges;
    std::string aircraft;
  };
  const Case cases[] = {
      {"C:\\FS2002", "C:\\FS2002\\GAUGES", "C:\\FS2002\\aircraft"},
      {"c:\\fs2002", "c:\\fs2002\\GAUGES", "c:\\fs2002\\aircraft"},
      {"C:", "C:\\Gauges", "C:\\"},  // a drive root; no aircraft folder there
      {"C:\\FS98", "C:\\FS98\\", "C:\\FS98\\AIRCRAFT"},
  };
  for (const Case& c : cases) {
    Settings settings;
    settings.fsPath = c.fsPath;
    DeriveSimFolders(settings);
    EXPECT_EQ(settings.gaugesPath, c.gauges);
    EXPECT_EQ(settings.aircraftPath, c.aircraft);
  }
}

}  // namespace
}  // namespace qm

#include "catalogue/catalogue_loading.h"

#include <gtest/gtest.h>

#include <atomic>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <iterator>
#include <string>

#include "support/window_recorder.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::WriteFile;

class CatalogueLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(prefix.Host("C:\\FS\\Aircraft\\Alpha\\aircraft.cfg"),
              "[fltsim.0]\r\ntitle=Alpha One\r\n[fltsim.1]\r\ntitle=\r\n[fltsim.2]\r\ntitle=Alpha "
              "One\r\n");
    WriteFile(prefix.Host("C:\\FS\\Aircraft\\Alpha\\panel\\panel.cfg"), "gauge00=A!\r\n");
    WriteFile(prefix.Host("C:\\FS\\Aircraft\\Bravo\\PANEL.CFG"), "[Window00]\r\n");
  }
  void WriteWithByteOrderMarks() {
    WriteFile(prefix.Host("C:\\FS\\Aircraft\\Charlie\\aircraft.cfg"),
              "\xEF\xBB\xBF[fltsim.0]\r\ntitle=Charlie\r\n[fltsim.1]\r\ntitle=Charlie Floats\r\n");
    WriteFile(prefix.Host("C:\\FS\\Aircraft\\Charlie\\panel\\panel.cfg"),
              "\xEF\xBB\xBFgauge00=C!\r\n");
  }
  test::WinePrefix prefix;
  Catalogue catalogue;
  test::WindowRecorder windows;
  std::string aircraftPath = "C:\\FS\\Aircraft";
};

TEST_F(CatalogueLoadingTest, ProgressProtocol) {
  LoadCatalogue(catalogue, aircraftPath, windows);
  EXPECT_EQ(windows.events,
            (std::vector<std::string>{
                "Progress.Show", "Progress.Min 0", "Progress.Max 2", "Progress.Value 0",
                "Progress.Refresh", "List.Clear", "Status Getting Aircrafts", "Status.Refresh",
                "Progress.Value 1", "Progress.Refresh", "Status Getting Panels", "Status.Refresh",
                "Progress.Value 2", "Progress.Refresh", "Progress.Unload"}));
  ASSERT_FALSE(windows.yields.empty());
  for (const auto& [status, value] : windows.yields)
    EXPECT_EQ(value, status == "Getting Aircrafts" ? 0.0f : 1.0f) << status;
}

TEST_F(CatalogueLoadingTest, FillsTheCatalogueAndTheListAndReloadsTheSame) {
  LoadCatalogue(catalogue, aircraftPath, windows);
  EXPECT_EQ(catalogue.aircraft.size(), 3u);  // the untitled variation has no line
  EXPECT_EQ(windows.listLines, (std::vector<std::string>{"Alpha One", "Alpha One"}));
  ASSERT_EQ(catalogue.panels.size(), 2u);
  EXPECT_EQ(catalogue.panels[0],
            (PanelEntry{"C:\\FS\\Aircraft\\Alpha\\panel", "A!\r\n-end of list-", false}));
  EXPECT_EQ(catalogue.panels[1], (PanelEntry{"C:\\FS\\Aircraft\\Bravo", "", false}));

  const Catalogue first = catalogue;
  const auto firstLines = windows.listLines;
  LoadCatalogue(catalogue, aircraftPath, windows);
  EXPECT_EQ(catalogue.aircraft, first.aircraft);
  EXPECT_EQ(catalogue.panels, first.panels);
  EXPECT_EQ(windows.listLines, firstLines);
}

// Windows tools begin files with a byte order mark; it must not hide the first section.
TEST_F(CatalogueLoadingTest, AByteOrderMarkHidesNoSection) {
  WriteWithByteOrderMarks();
  LoadCatalogue(catalogue, aircraftPath, windows);
  EXPECT_EQ(windows.listLines,
            (std::vector<std::string>{"Alpha One", "Alpha One", "Charlie", "Charlie Floats"}));
  EXPECT_EQ(catalogue.aircraft[3].sectionText, "[fltsim.0]\r\ntitle=Charlie\r\n");
  ASSERT_EQ(catalogue.panels.size(), 3u);
  EXPECT_EQ(catalogue.panels[2].gauges, "C!\r\n-end of list-");
}

TEST_F(CatalogueLoadingTest, AnEmptyAircraftFolderGivesAnEmptyList) {
  fs::create_directories(prefix.Host("C:\\Empty\\Aircraft"));
  std::string empty = "C:\\Empty\\Aircraft";
  LoadCatalogue(catalogue, empty, windows);
  EXPECT_EQ(catalogue.aircraft.size(), 0u);
  EXPECT_EQ(catalogue.panels.size(), 0u);
  EXPECT_TRUE(windows.listLines.empty());
  EXPECT_EQ(windows.events.back(), "Progress.Unload");
}

// A trailing backslash is left on the settings' folder when no Aircraft folder was found.
TEST_F(CatalogueLoadingTest, AFolderWithATrailingBackslashLoadsTheSame) {
  LoadCatalogue(catalogue, "C:\\FS\\Aircraft\\", windows);
  EXPECT_EQ(catalogue.aircraft.size(), 3u);
  EXPECT_EQ(catalogue.aircraft[0].folder.rfind("C:\\FS\\Aircraft\\", 0), 0u);
}

#ifndef _WIN32
// Files found wait open for the thread that reads them; where the process may hold few files
// open, the load must still find every aircraft and panel, as it does with room to spare.
TEST_F(CatalogueLoadingTest, ALowLimitOnOpenFilesLosesNothing) {
  for (int i = 0; i < 80; ++i) {
    const std::string folder = "C:\\FS\\Aircraft\\Plane " + std::to_string(i);
    WriteFile(prefix.Host(folder + "\\aircraft.cfg"),
              "[fltsim.0]\r\ntitle=Plane " + std::to_string(i) + "\r\n");
    WriteFile(prefix.Host(folder + "\\panel\\panel.cfg"),
              "gauge00=G" + std::to_string(i) + "!\r\n");
  }
  LoadCatalogue(catalogue, aircraftPath, windows);
  const Catalogue roomy = catalogue;
  ASSERT_EQ(roomy.aircraft.size(), 83u);

  const auto openNow = std::distance(fs::directory_iterator("/proc/self/fd"), {});
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  // With 3 to spare, the readers ahead of the walk (folder_search.h) may run out of handles.
  for (const long spare : {12, 3}) {
    const rlimit tight{static_cast<rlim_t>(openNow + spare), limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    Catalogue tightly;
    LoadCatalogue(tightly, aircraftPath, windows);
    setrlimit(RLIMIT_NOFILE, &limit);
    EXPECT_EQ(tightly.aircraft, roomy.aircraft) << spare;
    EXPECT_EQ(tightly.panels, roomy.panels) << spare;
    EXPECT_EQ(tightly.unreadable, roomy.unreadable) << spare;
  }
}
#endif  // _WIN32

// A stop asked for while the walk runs (Esc, Ctrl-C) ends it at the next folder: the
// catalogue and the list are left empty rather than half full, and the progress window closes.
TEST_F(CatalogueLoadingTest, AStoppedLoadLeavesNothingHalfLoaded) {
  struct StoppingWindows : test::WindowRecorder {
    std::atomic<bool>* stop = nullptr;
    std::vector<std::size_t> shownFolders;
    void ShowSearchProgress(std::size_t folders, std::size_t) override {
      shownFolders.push_back(folders);
      if (folders == 2) *stop = true;
    }
  };
  std::atomic<bool> stop{false};
  StoppingWindows stopping;
  stopping.stop = &stop;
  EXPECT_FALSE(LoadCatalogue(catalogue, "C:\\FS\\Aircraft", stopping, &stop));
  EXPECT_TRUE(catalogue.aircraft.empty());
  EXPECT_TRUE(catalogue.panels.empty());
  EXPECT_TRUE(stopping.listLines.empty());
  EXPECT_EQ(stopping.events.back(), "Progress.Unload");
  EXPECT_EQ(stopping.shownFolders, (std::vector<std::size_t>{1, 2}));

  stop = false;
  EXPECT_TRUE(LoadCatalogue(catalogue, "C:\\FS\\Aircraft", windows, &stop));
  EXPECT_EQ(catalogue.aircraft.size(), 3u);
}

}  // namespace
}  // namespace qm

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "catalogue/catalogue_loading.h"
#include "removal/disk_actions.h"
#include "removal/removal.h"
#include "support/tree_snapshot.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"

// A stop asked for (Ctrl-C, the progress window's Esc) at any moment ends a removal cleanly.
namespace qm {
namespace {
namespace fs = std::filesystem;

// The disk, where reading aircraft.cfg asks for the stop: the user pressed Esc just then.
class StopWhileReading : public DiskActions {
 public:
  explicit StopWhileReading(std::atomic<bool>& stop) : stop_(stop) {}
  std::string ReadFileBytes(const std::string& path) override {
    if (armed && path.ends_with("aircraft.cfg")) stop_ = true;
    return DiskActions::ReadFileBytes(path);
  }
  bool armed = false;

 private:
  std::atomic<bool>& stop_;
};

TEST(Stopping, AStopWhileAircraftCfgIsReadChangesNothing) {
  test::WinePrefix prefix;
  test::Plant(prefix.Host("C:\\FS"),
              {{"fs2002.exe", "MZ"},
               {"Aircraft/A/aircraft.cfg",
                "[fltsim.0]\r\ntitle=A One\r\ntexture=1\r\n\r\n[fltsim.1]\r\ntitle=A Two\r\n"},
               {"Aircraft/A/texture.1/t.bmp", "t"}});
  fs::create_directory(prefix.work() / "Temp_Path");
  const test::Tree before = test::Snapshot(prefix.Host("C:\\FS"));
  const RemovalFolders folders{"C:\\FS\\Aircraft", "C:\\FS\\Gauges", "C:\\work\\Temp_Path"};
  Catalogue catalogue;
  test::WindowRecorder windows;
  LoadCatalogue(catalogue, folders.aircraftPath, windows);
  std::atomic<bool> stop{false};
  StopWhileReading disk(stop);
  const RemovalPlan plan = PlanRemoval(catalogue, 0, folders, disk);
  ASSERT_FALSE(plan.refused()) << plan.refusal;
  disk.armed = true;  // from here on, the removal's own check of the file
  const RemovalResult result = CarryOutRemoval(
      plan, [] { return false; }, windows, disk, &stop);
  EXPECT_TRUE(stop);
  EXPECT_EQ(result.outcome, RemovalOutcome::kInterrupted);
  EXPECT_EQ(result.message,
            "The removal was stopped before it changed anything. Nothing was removed.");
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\FS")), before);
  EXPECT_EQ(test::Snapshot(prefix.work() / "Temp_Path"), test::Tree{});
}

}  // namespace
}  // namespace qm

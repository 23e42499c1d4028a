#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "view/window_interface.h"

namespace qm {

// The one progress window of a run of several removals, over the windows it shows in: its bar
// goes across the whole run once (each removal moves it over its share), and the files a
// stage moves are shown counted on from those the run moved before, of all the run's files,
// with the run's bytes so far. Everything else goes to the windows as it is.
class RunProgress : public WindowInterface {
 public:
  // `files`: what the run's plans move into the backup folder in all.
  RunProgress(WindowInterface& windows, std::size_t removals, std::size_t files)
      : windows_(windows), removals_(removals), files_(files) {}

  // Before the `number`-th removal (from 1) starts.
  void BeginRemoval(std::size_t number);
  // After a removal: what it moved, as its result counts it.
  void EndRemoval(std::size_t files, std::uint64_t bytes);
  // Files that go beyond the plans' count (the gauges, once the answer says they go).
  void AddFiles(std::size_t files) { files_ += files; }

  MessageAnswer ShowMessage(const std::string& text, MessageStyle style) override {
    return windows_.ShowMessage(text, style);
  }
  void ShowProgress() override { windows_.ShowProgress(); }
  void SetProgressMin(float value) override { windows_.SetProgressMin(value); }
  void SetProgressMax(float value) override;
  void SetProgressValue(float value) override;
  float ProgressValue() const override { return windows_.ProgressValue() - offset_; }
  void RefreshProgressBar() override { windows_.RefreshProgressBar(); }
  void SetStatusText(const std::string& text) override;
  void RefreshStatusText() override { windows_.RefreshStatusText(); }
  void CloseProgress() override { windows_.CloseProgress(); }
  void ClearAircraftList() override { windows_.ClearAircraftList(); }
  void AddAircraftLine(const std::string& line) override { windows_.AddAircraftLine(line); }
  void ReplaceAircraftLines(std::size_t first, std::size_t count,
                            const std::vector<std::string>& lines) override {
    windows_.ReplaceAircraftLines(first, count, lines);
  }
  void ProcessEvents() override { windows_.ProcessEvents(); }
  void ShowFileProgress(std::size_t done, std::size_t total, std::uint64_t bytes) override;
  void ShowSearchProgress(std::size_t folders, std::size_t found) override {
    windows_.ShowSearchProgress(folders, found);
  }

 private:
  WindowInterface& windows_;
  std::size_t removals_;
  std::size_t files_;
  float share_ = 0;   // of the bar, for each removal: the maximum one removal sets
  float offset_ = 0;  // where the removal under way begins on the bar
  // Moved by the removals before this one, by this one's stages before this one, and by this
  // stage so far.
  std::size_t filesBefore_ = 0, filesOfStages_ = 0, filesOfStage_ = 0;
  std::uint64_t bytesBefore_ = 0, bytesOfStages_ = 0, bytesOfStage_ = 0;
};

}  // namespace qm

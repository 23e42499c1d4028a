#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "view/window_interface.h"

namespace qm::test {

// The window interface for tests: answers questions from a script and records every
// message, status text and progress change in order, so a test can assert a whole protocol.
class WindowRecorder : public WindowInterface {
 public:
  struct FileProgress {
    std::size_t done, total;
    std::uint64_t bytes;
    bool operator==(const FileProgress&) const = default;
  };
  std::vector<FileProgress> fileProgress;  // apart from the events: it is not the designed protocol
  std::vector<std::string> events;  // "ShowMessage 64: text", "Progress.Max 2", "Status text", ...
  std::deque<MessageAnswer> answers;  // for Yes/No questions, in order; when empty: No
  std::vector<std::string> listLines;
  // Status text and bar value at each yield to the event loop.
  std::vector<std::pair<std::string, float>> yields;

  MessageAnswer ShowMessage(const std::string& text, MessageStyle style) override;
  void ShowProgress() override { events.push_back("Progress.Show"); }
  void SetProgressMin(float value) override { Record("Progress.Min", value); }
  void SetProgressMax(float value) override { Record("Progress.Max", value); }
  void SetProgressValue(float value) override;
  float ProgressValue() const override { return value_; }
  void RefreshProgressBar() override { events.push_back("Progress.Refresh"); }
  void SetStatusText(const std::string& text) override;
  void RefreshStatusText() override { events.push_back("Status.Refresh"); }
  void CloseProgress() override { events.push_back("Progress.Unload"); }
  void ClearAircraftList() override;
  void AddAircraftLine(const std::string& line) override { listLines.push_back(line); }
  void ReplaceAircraftLines(std::size_t first, std::size_t count,
                            const std::vector<std::string>& lines) override;
  void ProcessEvents() override { yields.emplace_back(status_, value_); }
  void ShowFileProgress(std::size_t done, std::size_t total, std::uint64_t bytes) override {
    fileProgress.push_back({done, total, bytes});
  }

 private:
  void Record(const char* what, float value);
  float value_ = 0;
  std::string status_;
};

}  // namespace qm::test

#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "view/window_interface.h"

namespace qm::cli {

// The window interface on a terminal. Messages go to standard error; progress too, and
// only when standard error is a terminal, so standard output carries nothing but results.
// Questions are asked on the terminal when there is one, and answered No when there is none.
// The aircraft list is kept for the caller to print.
class TerminalWindows : public WindowInterface {
 public:
  TerminalWindows();

  MessageAnswer ShowMessage(const std::string& text, MessageStyle style) override;
  void ShowProgress() override {}
  void SetProgressMin(float value) override { min_ = value; }
  void SetProgressMax(float value) override { max_ = value; }
  void SetProgressValue(float value) override { value_ = value; }
  float ProgressValue() const override { return value_; }
  void RefreshProgressBar() override { DrawProgress(); }
  void SetStatusText(const std::string& text) override {
    status_ = text;
    files_.clear();
  }
  void RefreshStatusText() override { DrawProgress(); }
  void CloseProgress() override;
  void ClearAircraftList() override;
  void AddAircraftLine(const std::string& line) override { lines_.push_back(line); }
  void ReplaceAircraftLines(std::size_t first, std::size_t count,
                            const std::vector<std::string>& lines) override;
  void ProcessEvents() override {}
  void ShowFileProgress(std::size_t done, std::size_t total, std::uint64_t bytes) override;
  void ShowSearchProgress(std::size_t folders, std::size_t found) override;

  const std::vector<std::string>& aircraftLines() const { return lines_; }

 private:
  bool RedrawDue() const;  // never without a terminal to draw on
  void DrawProgress();

  bool showProgress_;
  float min_ = 0;
  float max_ = 0;
  float value_ = 0;
  std::string status_;
  std::string files_;  // how far the stage's files have got, when it moves files
  std::chrono::steady_clock::time_point lastDrawn_;
  std::vector<std::string> lines_;
};

}  // namespace qm::cli

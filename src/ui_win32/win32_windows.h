#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "app/list_filter.h"
#include "app/progress_text.h"
#include "ui_win32/progress_window.h"
#include "view/window_interface.h"

namespace qm::win32 {

// The window interface over the Win32 windows: MessageBoxA, the progress window (made when
// it is shown, destroyed when it is unloaded, so it always comes back with its design texts)
// and the main window's aircraft list. Texts are ANSI, as the A functions take them.
class Win32Windows : public WindowInterface {
 public:
  Win32Windows();
  ~Win32Windows() override;

  void SetAircraftList(HWND list) { list_ = list; }
  ProgressWindow* progressWindow() const { return progress_.get(); }

  MessageAnswer ShowMessage(const std::string& text, MessageStyle style) override;
  void ShowProgress() override;
  void SetProgressMin(float value) override;
  void SetProgressMax(float value) override;
  void SetProgressValue(float value) override;
  float ProgressValue() const override;
  void RefreshProgressBar() override;
  void SetStatusText(const std::string& text) override;
  void RefreshStatusText() override;
  void CloseProgress() override;
  void ClearAircraftList() override;
  void AddAircraftLine(const std::string& line) override;
  void ReplaceAircraftLines(std::size_t first, std::size_t count,
                            const std::vector<std::string>& lines) override;
  // Lets the window events through, at most ten times a second.
  void ProcessEvents() override;
  // The files of a long stage, after the progress window's caption; the user's Esc or close
  // reaches the progress window meanwhile, and asks `OnStopAsked`'s handler to stop.
  void ShowFileProgress(std::size_t done, std::size_t total, std::uint64_t bytes) override;
  void ShowSearchProgress(std::size_t folders, std::size_t found) override;
  void OnStopAsked(std::function<void()> stop);

  // The list shows only the lines that hold every word of `filter` (all for none); the
  // selected lines still shown stay selected, and the line with the focus in view.
  void FilterAircraftList(const std::string& filter);
  const FilteredList& aircraftLines() const { return lines_; }
  // The rows of the list box that are selected, in order.
  std::vector<int> SelectedRows() const;
  // The aircraft list's lines of them, whatever the filter hides.
  std::vector<int> SelectedLines() const { return lines_.ListLines(SelectedRows()); }

 private:
  ProgressWindow& Progress();  // loaded on first use, as a window is

  std::unique_ptr<ProgressWindow> progress_;
  std::function<void()> stop_;
  ProgressPace filesPace_;   // of the files shown
  ProgressPace searchPace_;  // of a walk shown
  ProgressPace eventsPace_;  // of the window events let through
  HWND list_ = nullptr;
  FilteredList lines_;  // every line, and those the list box shows
};

// The system's message box, as the program shows every message: titled "Quillmoor v3.1 -
// Message"; Yes and No without an icon, or OK with the information or exclamation icon.
MessageAnswer ShowMessageBox(const std::string& text, MessageStyle style);

}  // namespace qm::win32

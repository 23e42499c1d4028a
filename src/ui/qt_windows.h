#pragma once

#include <QListWidget>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/list_filter.h"
#include "app/progress_text.h"
#include "ui/progress_window.h"
#include "view/window_interface.h"

namespace qm::ui {

// The window interface over the Qt windows: message boxes, the progress window (made when
// it is shown, gone when it is unloaded, so it always comes back with its design texts) and
// the main window's aircraft list.
class QtWindows : public WindowInterface {
 public:
  // Shows a message box and returns the button pressed. Tests put a script in its place.
  using MessageBox = std::function<MessageAnswer(const QString& text, MessageStyle style)>;

  QtWindows();
  ~QtWindows() override;

  void SetMessageBox(MessageBox messageBox) { messageBox_ = std::move(messageBox); }
  void SetAircraftList(QListWidget* list) { list_ = list; }
  // The list shows only the lines that hold every word of `filter` (all for none); the
  // selected lines still shown stay selected, and the current line in view.
  void FilterAircraftList(const std::string& filter);
  // The aircraft list's lines, in its order, of the rows it shows.
  std::vector<int> ListLinesOf(const std::vector<int>& rows) const {
    return lines_.ListLines(rows);
  }
  const FilteredList& aircraftLines() const { return lines_; }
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
  void ProcessEvents() override;
  // The files of a long stage, on the progress bar; the user's Esc or close reaches the
  // progress window meanwhile, and asks `OnStopAsked`'s handler to stop.
  void ShowFileProgress(std::size_t done, std::size_t total, std::uint64_t bytes) override;
  void ShowSearchProgress(std::size_t folders, std::size_t found) override;
  void OnStopAsked(std::function<void()> stop);

 private:
  ProgressWindow& Progress();  // loaded on first use, as a window is
  void AddLinesHeldBack();

  MessageBox messageBox_;
  std::function<void()> stop_;
  ProgressPace filesPace_;   // of the files shown
  ProgressPace searchPace_;  // of a walk shown
  std::unique_ptr<ProgressWindow> progress_;
  QPointer<QListWidget> list_;
  FilteredList lines_;  // every line, and those the list shows
  // Lines added while the progress window is up, that is during a load, go into the list
  // widget in one batch when it closes. A shown list lays all its lines out again at every
  // event pass after a change, so adding them one pass at a time grows with the square of the
  // list.
};

// The toolkit's message box, as the program shows every message: titled "Quillmoor v3.1 -
// Message"; Yes and No without an icon, or OK with the information or exclamation icon.
MessageAnswer ShowMessageBox(const QString& text, MessageStyle style);

}  // namespace qm::ui

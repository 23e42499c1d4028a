#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "view/version.h"

// The few window operations the program's logic needs. The Qt windows, the command line and
// the tests' recorder each give them; the logic runs the same under all three. Every text is
// ANSI, as the rest of the program holds it.
namespace qm {

// Message box styles and answers, with the values the toolkit's message box gives them.
enum class MessageStyle : int {
  kYesNo = 4,           // Yes and No, no icon
  kOkExclamation = 48,  // OK with the exclamation icon
  kOkInformation = 64,  // OK with the information icon
};
enum class MessageAnswer : int { kOk = 1, kYes = 6, kNo = 7 };

class WindowInterface {
 public:
  virtual ~WindowInterface() = default;

  // A modal message box titled kMessageTitle; returns the button pressed.
  virtual MessageAnswer ShowMessage(const std::string& text, MessageStyle style) = 0;

  // The progress window: shown without blocking, its bar and its status text repainted
  // only when asked.
  virtual void ShowProgress() = 0;
  virtual void SetProgressMin(float value) = 0;
  virtual void SetProgressMax(float value) = 0;
  virtual void SetProgressValue(float value) = 0;
  virtual float ProgressValue() const = 0;
  virtual void RefreshProgressBar() = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void RefreshStatusText() = 0;
  virtual void CloseProgress() = 0;

  // The main window's aircraft list; the front end hands its selection to the commands.
  virtual void ClearAircraftList() = 0;
  virtual void AddAircraftLine(const std::string& line) = 0;
  // Puts `lines` in place of the `count` lines from line `first` on; the other lines, and
  // where the list is scrolled to, stay as they are.
  virtual void ReplaceAircraftLines(std::size_t first, std::size_t count,
                                    const std::vector<std::string>& lines) = 0;

  // Lets pending window events run, repaints among them.
  virtual void ProcessEvents() = 0;

  // How far a stage that moves many files has got: files done of `total` (0 when not known
  // beforehand) and their bytes. The designed windows show stages only, so by default
  // nothing is shown; the command line shows it on a terminal.
  virtual void ShowFileProgress(std::size_t done, std::size_t total, std::uint64_t bytes) {
    (void)done, (void)total, (void)bytes;
  }
  // How far a load's walk has got: folders visited, aircraft.cfg files found.
  virtual void ShowSearchProgress(std::size_t folders, std::size_t found) {
    (void)folders, (void)found;
  }
};

// The progress protocol shared by the load, the removal and the emptying: every change is
// repainted at once, because the work does not give the window a chance to repaint.
inline void AdvanceProgress(WindowInterface& windows) {
  windows.SetProgressValue(windows.ProgressValue() + 1.0f);
  windows.RefreshProgressBar();
}

inline void AnnounceStatus(WindowInterface& windows, const std::string& text) {
  windows.SetStatusText(text);
  windows.RefreshStatusText();
}

}  // namespace qm

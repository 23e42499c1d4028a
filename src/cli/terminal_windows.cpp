#include "cli/terminal_windows.h"

#include <iostream>

#include "app/progress_text.h"
#include "platform/ansi.h"
#include "platform/console.h"

namespace qm::cli {

TerminalWindows::TerminalWindows() : showProgress_(platform::StandardErrorIsTerminal()) {}

MessageAnswer TerminalWindows::ShowMessage(const std::string& text, MessageStyle style) {
  const std::string shown = platform::AnsiToTerminal(text);
  if (showProgress_)
    std::cerr << platform::ClearedProgressLine();  // the message takes the progress line's place
  if (style != MessageStyle::kYesNo) {
    std::cerr << shown << '\n';
    return MessageAnswer::kOk;
  }
  if (!platform::StandardInputIsTerminal()) {
    std::cerr << shown << " [y/N] n (no terminal to ask; --yes answers yes)\n";
    return MessageAnswer::kNo;
  }
  std::cerr << shown << " [y/N] " << std::flush;
  std::string answer;
  std::getline(std::cin, answer);
  return answer == "y" || answer == "Y" || answer == "yes" ? MessageAnswer::kYes
                                                           : MessageAnswer::kNo;
}

void TerminalWindows::ClearAircraftList() {
  lines_.clear();
}

void TerminalWindows::ReplaceAircraftLines(std::size_t first, std::size_t count,
                                           const std::vector<std::string>& lines) {
  const auto at = lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                               lines_.begin() + static_cast<std::ptrdiff_t>(first + count));
  lines_.insert(at, lines.begin(), lines.end());
}

void TerminalWindows::CloseProgress() {
  if (showProgress_) std::cerr << platform::ClearedProgressLine() << std::flush;
  status_.clear();  // an unloaded window comes back with its design texts
}

// A line redrawn for every file of a large removal, or every folder of a load, would cost more
// than the work: ten times a second is what an eye follows.
bool TerminalWindows::RedrawDue() const {
  return showProgress_ &&
         std::chrono::steady_clock::now() - lastDrawn_ >= std::chrono::milliseconds(100);
}

void TerminalWindows::ShowFileProgress(std::size_t done, std::size_t total, std::uint64_t bytes) {
  if (!RedrawDue()) return;
  files_ = " " + FileProgressText(done, total, bytes);
  DrawProgress();
}

void TerminalWindows::ShowSearchProgress(std::size_t folders, std::size_t found) {
  if (!RedrawDue()) return;
  files_ = " " + SearchProgressText(folders, found);
  DrawProgress();
}

void TerminalWindows::DrawProgress() {
  if (!showProgress_ || status_.empty()) return;
  lastDrawn_ = std::chrono::steady_clock::now();
  std::cerr << platform::ClearedProgressLine() << platform::AnsiToTerminal(status_) << " ["
            << value_ - min_ << '/' << max_ - min_ << ']' << files_ << std::flush;
}

}  // namespace qm::cli

#include "cli/terminal_windows.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "platform/ansi.h"

namespace qm::cli {

TerminalWindows::TerminalWindows() : showProgress_(isatty(STDERR_FILENO) != 0) {}

MessageAnswer TerminalWindows::ShowMessage(const std::string& text, MessageStyle style) {
  const std::string utf8 = platform::AnsiToUtf8(text);
  if (showProgress_) std::cerr << "\r\033[K";  // the message takes the progress line's place
  if (style != MessageStyle::kYesNo) {
    std::cerr << utf8 << '\n';
    return MessageAnswer::kOk;
  }
  if (const auto given = answers_.find(text); given != answers_.end()) {
    const auto& [answer, why] = given->second;
    std::cerr << utf8 << (answer == MessageAnswer::kYes ? " [y/N] y" : " [y/N] n")
              << (why.empty() ? "" : " (" + why + ")") << '\n';
    return answer;
  }
  if (!isatty(STDIN_FILENO)) {
    std::cerr << utf8 << " [y/N] n (no terminal to ask)\n";
    return MessageAnswer::kNo;
  }
  std::cerr << utf8 << " [y/N] " << std::flush;
  std::string answer;
  std::getline(std::cin, answer);
  return answer == "y" || answer == "Y" || answer == "yes" ? MessageAnswer::kYes
                                                           : MessageAnswer::kNo;
}

void TerminalWindows::ClearAircraftList() {
  lines_.clear();
  selected_ = -1;
}

std::string TerminalWindows::SelectedAircraftLine() const {
  return selected_ < 0 ? "" : lines_.at(static_cast<std::size_t>(selected_));
}

void TerminalWindows::CloseProgress() {
  if (showProgress_) std::cerr << "\r\033[K" << std::flush;
  status_.clear();  // an unloaded window comes back with its design texts
}

void TerminalWindows::DrawProgress() {
  if (!showProgress_ || status_.empty()) return;
  std::fprintf(stderr, "\r\033[K%s [%g/%g]", platform::AnsiToUtf8(status_).c_str(),
               static_cast<double>(value_ - min_), static_cast<double>(max_ - min_));
  std::fflush(stderr);
}

}  // namespace qm::cli

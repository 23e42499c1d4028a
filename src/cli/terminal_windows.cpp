#include "cli/terminal_windows.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "platform/ansi.h"

namespace qm::cli {

TerminalWindows::TerminalWindows(bool assumeYes)
    : assumeYes_(assumeYes), showProgress_(isatty(STDERR_FILENO) != 0) {}

MsgBoxAnswer TerminalWindows::MsgBox(const std::string& text, MsgBoxStyle style) {
  const std::string utf8 = platform::AnsiToUtf8(text);
  if (style != MsgBoxStyle::kYesNo) {
    std::cerr << utf8 << '\n';
    return MsgBoxAnswer::kOk;
  }
  if (assumeYes_) {
    std::cerr << utf8 << " [y/N] y\n";
    return MsgBoxAnswer::kYes;
  }
  if (!isatty(STDIN_FILENO)) {
    std::cerr << utf8 << " [y/N] n (no terminal to ask; --yes answers Yes)\n";
    return MsgBoxAnswer::kNo;
  }
  std::cerr << utf8 << " [y/N] " << std::flush;
  std::string answer;
  std::getline(std::cin, answer);
  return answer == "y" || answer == "Y" || answer == "yes" ? MsgBoxAnswer::kYes : MsgBoxAnswer::kNo;
}

void TerminalWindows::UnloadProgress() {
  if (showProgress_) std::cerr << "\r\033[K" << std::flush;
}

void TerminalWindows::DrawProgress() {
  if (!showProgress_ || status_.empty()) return;
  std::fprintf(stderr, "\r\033[K%s [%g/%g]", platform::AnsiToUtf8(status_).c_str(),
               static_cast<double>(value_ - min_), static_cast<double>(max_ - min_));
  std::fflush(stderr);
}

}  // namespace qm::cli

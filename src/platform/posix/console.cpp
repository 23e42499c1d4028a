#include "platform/console.h"

#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/filesystem.h"

namespace qm::platform {
namespace {

void (*ctrlCHandler)() = nullptr;

extern "C" void OnSigint(int) {
  if (ctrlCHandler) ctrlCHandler();
}

}  // namespace

void SetUpConsole() {}

void StopOnCtrlC(void (*handler)()) {
  ctrlCHandler = handler;
  struct sigaction action {};
  action.sa_handler = OnSigint;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a question waiting on the terminal ends, answered No.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
}

bool StandardErrorIsTerminal() {
  return isatty(STDERR_FILENO) != 0;
}

bool StandardInputIsTerminal() {
  return isatty(STDIN_FILENO) != 0;
}

std::string ClearedProgressLine() {
  return "\r\033[K";
}

std::optional<std::string> WindowsPathOfHostFolder(const std::string& argument) {
  std::error_code error;
  const auto host = std::filesystem::absolute(argument, error);
  if (error) return std::nullopt;
  return ToWindowsPath(host);
}

}  // namespace qm::platform

#include "platform/console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/filesystem.h"
#include "platform/win32/wide_path.h"

namespace qm::platform {
namespace {

void (*ctrlCHandler)() = nullptr;
bool ctrlCSeen = false;
UINT consoleOutputCodePage = 0;
UINT consoleInputCodePage = 0;

BOOL WINAPI OnCtrlC(DWORD event) {
  if (event != CTRL_C_EVENT || ctrlCSeen || !ctrlCHandler) return FALSE;  // ends the program
  ctrlCSeen = true;
  ctrlCHandler();
  return TRUE;
}

void RestoreConsoleCodePages() {
  SetConsoleOutputCP(consoleOutputCodePage);
  SetConsoleCP(consoleInputCodePage);
}

bool IsConsole(DWORD standardHandle) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(standardHandle), &mode) != 0;
}

}  // namespace

void SetUpConsole() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // The console shows the OEM code page unless told otherwise; the program's text is ANSI.
  consoleOutputCodePage = GetConsoleOutputCP();
  consoleInputCodePage = GetConsoleCP();
  if (consoleOutputCodePage != 0 && consoleOutputCodePage != GetACP()) {
    SetConsoleOutputCP(GetACP());
    SetConsoleCP(GetACP());
    std::atexit(RestoreConsoleCodePages);
  }
}

void StopOnCtrlC(void (*handler)()) {
  ctrlCHandler = handler;
  SetConsoleCtrlHandler(OnCtrlC, TRUE);
}

bool StandardErrorIsTerminal() {
  return IsConsole(STD_ERROR_HANDLE);
}

bool StandardInputIsTerminal() {
  return IsConsole(STD_INPUT_HANDLE);
}

std::string ClearedProgressLine() {
  // The console's own way: back to the line's start, blanks over it, back again.
  CONSOLE_SCREEN_BUFFER_INFO info{};
  int width = 80;
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info))
    width = info.srWindow.Right - info.srWindow.Left + 1;
  return "\r" + std::string(static_cast<std::size_t>(width > 1 ? width - 1 : 0), ' ') + "\r";
}

std::optional<std::string> WindowsPathOfHostFolder(const std::string& argument) {
  // On Windows a host path is a Windows path: a relative one is taken from the current folder.
  return ToWindowsPath(std::filesystem::path(AnsiToWide(argument)));
}

}  // namespace qm::platform

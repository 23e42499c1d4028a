#include "platform/console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "platform/filesystem.h"
#include "platform/win32/console_text.h"
#include "platform/win32/wide_path.h"

namespace qm::platform {
namespace {

void (*ctrlCHandler)() = nullptr;
bool ctrlCSeen = false;

BOOL WINAPI OnCtrlC(DWORD event) {
  if (event != CTRL_C_EVENT || ctrlCSeen || !ctrlCHandler) return FALSE;  // ends the program
  ctrlCSeen = true;
  ctrlCHandler();
  return TRUE;
}

bool IsConsole(DWORD standardHandle) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(standardHandle), &mode) != 0;
}

// A console is shown its characters, whatever its code page; a file or a pipe gets the ANSI
// bytes, as Windows programs write text files. The console's code page is left as the user set
// it: it is shared with the programs around ours (a `| more` still paging after we end).
void ShowOnConsole(std::ostream& stream, DWORD standardHandle) {
  if (!IsConsole(standardHandle)) return;
  const HANDLE console = GetStdHandle(standardHandle);
  // Never freed: the stream is flushed once more as the program ends, after every static of
  // ours is gone.
  stream.rdbuf(new ConsoleTextBuffer([console](std::wstring_view text) {
    DWORD written = 0;
    WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }));
}

}  // namespace

void SetUpConsole() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // Redirected, standard output is written a buffer at a time: unbuffered, the Windows C
  // library writes it a byte at a time, each byte a call to the system (under Wine, a round
  // trip to its server).
  if (!IsConsole(STD_OUTPUT_HANDLE)) std::setvbuf(stdout, nullptr, _IOFBF, 1 << 14);
  ShowOnConsole(std::cout, STD_OUTPUT_HANDLE);
  ShowOnConsole(std::cerr, STD_ERROR_HANDLE);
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

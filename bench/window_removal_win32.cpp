// A removal through the Win32 main window, with no one at the keyboard: opens the window on
// the simulator folder FOLDER as the program does, selects the N-th line (counting from 0)
// of those that end in " Variation 1" (a variation that is not its aircraft's last), presses
// the remove button, confirms, keeps the gauges, and waits until the list is updated and
// painted. Prints the seconds from the press to the painting, a tab, and the title of the
// next such line, for the Windows benchmark to remove with the command line.
//
//   window-removal.exe FOLDER N
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/settings_file.h"
#include "ui_win32/main_window.h"
#include "ui_win32/message_loop.h"
#include "ui_win32/win32_windows.h"

namespace {

std::string TextOf(HWND window) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Whether the message box asks to confirm the removal: its text starts "Confirm".
bool AsksToConfirm(HWND box) {
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (TextOf(child).starts_with("Confirm")) return true;
  }
  return false;
}

// Each message box is answered from its own modal loop, a moment after it is activated (its
// texts are not in before): the confirmation with Yes, the gauge question with No, the end
// with OK.
void CALLBACK AnswerBox(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  const HWND box = GetActiveWindow();
  if (!box) return;
  const int answer = GetDlgItem(box, IDYES) ? (AsksToConfirm(box) ? IDYES : IDNO) : IDOK;
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
}

LRESULT CALLBACK WatchBoxes(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    char windowClass[16] = {};
    GetClassNameA(reinterpret_cast<HWND>(wParam), windowClass, sizeof windowClass);
    if (std::string(windowClass) == "#32770") SetTimer(nullptr, 0, 10, &AnswerBox);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

std::vector<std::string> Lines(HWND list) {
  std::vector<std::string> lines;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::string line(static_cast<std::size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)), '\0');
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: window-removal FOLDER N\n");
    return 2;
  }
  const int wanted = std::atoi(argv[2]);
  qm::Settings settings;
  settings.fsPath = argv[1];
  qm::DeriveSimFolders(settings);
  settings.backupFolder = qm::BackupFolderPath();
  qm::win32::Win32Windows windows;
  qm::win32::MainWindow main(settings, windows, {[] {}, [] {}});
  main.Load();
  main.Show();
  qm::win32::PaintPending();

  const HWND list = main.Control("aircraftList");
  const std::vector<std::string> lines = Lines(list);
  int row = -1;
  std::string next;
  for (int i = 0, seen = 0; i < static_cast<int>(lines.size()); ++i) {
    if (!lines[static_cast<std::size_t>(i)].ends_with(" Variation 1")) continue;
    if (seen == wanted) row = i;
    if (seen++ == wanted + 1) next = lines[static_cast<std::size_t>(i)];
  }
  if (row < 0 || next.empty()) {
    std::fprintf(stderr, "window-removal: too few aircraft with two variations\n");
    return 1;
  }
  const std::string title = lines[static_cast<std::size_t>(row)];
  SendMessageA(list, LB_SETSEL, FALSE, -1);
  SendMessageA(list, LB_SETSEL, TRUE, row);

  const HHOOK hook = SetWindowsHookExA(WH_CBT, &WatchBoxes, nullptr, GetCurrentThreadId());
  const auto start = std::chrono::steady_clock::now();
  main.RemoveSelected();
  qm::win32::PaintPending();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  UnhookWindowsHookEx(hook);

  for (const std::string& line : Lines(list)) {
    if (line == title) {
      std::fprintf(stderr, "window-removal: %s is still listed\n", title.c_str());
      return 1;
    }
  }
  std::printf("%.3f\t%s\n", took.count(), next.c_str());
  return 0;
}

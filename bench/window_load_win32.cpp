// The Win32 main window's load, with no one at the keyboard: opens the window on the
// simulator folder FOLDER as the program does once its settings are read (the list built,
// then the window shown and painted), and ends. Prints the number of lines in the list and
// the seconds from the window's making to its painting, for the Windows load benchmark to
// time the whole run.
//
//   window-load.exe FOLDER
#include <windows.h>

#include <chrono>
#include <cstdio>

#include "app/settings.h"
#include "app/settings_file.h"
#include "ui_win32/main_window.h"
#include "ui_win32/message_loop.h"
#include "ui_win32/win32_windows.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window-load FOLDER\n");
    return 2;
  }
  qm::Settings settings;
  settings.fsPath = argv[1];
  qm::DeriveSimFolders(settings);
  settings.backupFolder = qm::BackupFolderPath();
  qm::win32::Win32Windows windows;

  const auto start = std::chrono::steady_clock::now();
  qm::win32::MainWindow main(settings, windows, {[] {}, [] {}});
  main.Load();
  main.Show();
  qm::win32::PaintPending();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

  const LRESULT lines = SendMessageA(main.Control("aircraftList"), LB_GETCOUNT, 0, 0);
  std::printf("%ld lines in %.3f s\n", static_cast<long>(lines), took.count());
  return lines > 0 ? 0 : 1;
}

// Grabs the Win32 windows, as they are built, into BMP files for the README:
//   quillmoor-win32-screenshots OUTPUT_FOLDER
// Run it under Wine inside a virtual desktop (wine explorer /desktop=...) on an X display, so
// that the windows get their title bars: each window is put at the desktop's top-left corner
// and copied from the screen, frame and all. It writes a sample simulator to C:\FS2002 and
// works in C:\Quillmoor, for the pictures to show short paths: run it in a throw-away Wine
// prefix, as scripts/screenshots-windows does, which also turns the pictures into PNG files.
#include <windows.h>
// After windows.h, whose types it uses.
#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/settings.h"
#include "app/settings_file.h"
#include "app/startup.h"
#include "support/sample_tree.h"
#include "ui_win32/about_window.h"
#include "ui_win32/main_window.h"
#include "ui_win32/message_loop.h"
#include "ui_win32/progress_window.h"
#include "ui_win32/restore_window.h"
#include "ui_win32/setup_window.h"
#include "ui_win32/start_window.h"
#include "ui_win32/win32_windows.h"
#include "view/questions.h"

namespace {
namespace fs = std::filesystem;
using namespace qm;

constexpr int kMargin = 8;  // of the desktop around the window

void LetItPaint(int milliseconds) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
  while (GetTickCount() < end) {
    win32::ProcessPendingMessages();
    Sleep(10);
  }
}

// A 24-bit BMP of the screen's rectangle `box`.
bool SaveScreen(const RECT& box, const fs::path& file) {
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, picture);
  BitBlt(memory, 0, 0, width, height, screen, box.left, box.top, SRCCOPY);
  GdiFlush();
  SelectObject(memory, old);
  const DWORD rowBytes = static_cast<DWORD>((width * 3 + 3) & ~3);
  const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
  BITMAPFILEHEADER header{0x4D42, 0, 0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
  header.bfSize = header.bfOffBits + imageBytes;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
  out.write(static_cast<const char*>(bits), imageBytes);
  DeleteObject(picture);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return static_cast<bool>(out);
}

bool Save(HWND window, const fs::path& file) {
  SetWindowPos(window, HWND_TOP, kMargin, kMargin, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(window);
  LetItPaint(400);
  RECT box;
  GetWindowRect(window, &box);
  const bool saved = SaveScreen(box, file);
  ShowWindow(window, SW_HIDE);
  LetItPaint(100);
  return saved;
}

// A message box, grabbed from its own modal loop and then closed.
bool SaveMessageBox(const std::string& text, MessageStyle style, const fs::path& file) {
  static fs::path target;
  static bool saved = false;
  target = file;
  saved = false;
  SetTimer(nullptr, 0, 600, [](HWND, UINT, UINT_PTR timer, DWORD) CALLBACK {
    KillTimer(nullptr, timer);
    HWND box = GetActiveWindow();
    RECT place;
    GetWindowRect(box, &place);
    SetWindowPos(box, HWND_TOP, kMargin, kMargin, 0, 0, SWP_NOSIZE);
    LetItPaint(300);
    GetWindowRect(box, &place);
    saved = SaveScreen(place, target);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  });
  win32::ShowMessageBox(text, style);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quillmoor-win32-screenshots OUTPUT_FOLDER\n");
    return 2;
  }
  const fs::path output = fs::absolute(argv[1]);
  fs::create_directories(output);
  sample::WriteSampleTree("C:\\FS2002", {.aircraft = 12, .seed = 3});
  fs::create_directories("C:\\Quillmoor");
  fs::current_path("C:\\Quillmoor");

  Settings settings;
  settings.fsPath = "C:\\FS2002";
  settings.fsVersion = 3;
  DeriveSimFolders(settings);
  settings.backupFolder = BackupFolderPath();
  win32::Win32Windows windows;
  bool ok = true;

  {
    win32::StartWindow start([] {});
    start.Show();
    ok &= Save(start.handle(), output / "start.bmp");
  }
  {
    win32::SetupWindow setup(settings, windows, {[] {}, [] {}, [] {}});
    SendMessageA(setup.Control("version3Button"), BM_CLICK, 0, 0);
    setup.SetFolder("C:\\FS2002");
    setup.Show();
    ok &= Save(setup.handle(), output / "setup.bmp");
  }
  EnsureBackupFolder(settings.backupFolder);
  win32::MainWindow main(settings, windows, {[] {}, [] {}});
  main.Load();
  main.Show();
  SendMessageA(main.Control("aircraftList"), LB_SETSEL, TRUE, 4);
  ok &= Save(main.handle(), output / "main.bmp");
  {
    win32::ProgressWindow progress;
    progress.ShowPainted();
    progress.SetMinimum(0);
    progress.SetMaximum(7);
    progress.SetValue(3);
    progress.SetStatus("Searching Shared Files");
    ok &= Save(progress.handle(), output / "progress.bmp");
  }
  ok &= Save(win32::AboutWindow::ShowSingle()->handle(), output / "about.bmp");
  win32::AboutWindow::CloseCurrent();
  ok &= SaveMessageBox(kConfirmRemovalQuestion, MessageStyle::kYesNo, output / "message.bmp");

  // The list of backups, after two removals answered Yes to every question.
  SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) CALLBACK {
    HWND box = GetActiveWindow();
    char windowClass[16] = {};
    GetClassNameA(box, windowClass, sizeof windowClass);
    if (std::string(windowClass) != "#32770") return;
    PostMessageA(box, WM_COMMAND, GetDlgItem(box, IDYES) ? IDYES : IDOK, 0);
  });
  for (const int row : {7, 1}) {
    SendMessageA(main.Control("aircraftList"), LB_SETSEL, FALSE, -1);
    SendMessageA(main.Control("aircraftList"), LB_SETSEL, TRUE, row);
    main.RemoveSelected();
  }
  main.ShowBackups();
  if (win32::RestoreWindow* backups = main.restoreWindow()) {
    ListView_SetItemState(backups->Control("backupList"), 0, LVIS_SELECTED, LVIS_SELECTED);
    ok &= Save(backups->handle(), output / "restore.bmp");
    backups->Close();
  } else {
    ok = false;
  }
  win32::DeleteRetired();
  std::printf("%s\n", ok ? "screenshots written" : "a screenshot could not be written");
  return ok ? 0 : 1;
}

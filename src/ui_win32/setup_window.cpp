#include "ui_win32/setup_window.h"

#include "app/setup.h"
#include "platform/fs_error.h"
#include "ui_win32/win32_windows.h"
#include "view/version.h"

namespace qm::win32 {
namespace {
constexpr const char* kVersionButtons[] = {"version1Button", "version2Button", "version3Button"};
}  // namespace

SetupWindow::SetupWindow(Settings& settings, Win32Windows& windows, Actions actions)
    : DesignedWindow(design::kSetupWindow, Border::kFixedDialogWithCloseBox),
      settings_(settings),
      windows_(windows),
      actions_(std::move(actions)),
      drives_(Control("driveList")),
      folders_(Control("folderList")) {
  ChooseVersion(1);
  // The window's load: the lists show the current drive's current folder, the text follows.
  drive_ = drives_.Drive();
  try {
    folders_.SetPath(drive_);
  } catch (const platform::FsError&) {
    // The current folder cannot be read: the lists start empty and the user picks one.
  }
  ShowFolderInText();
}

void SetupWindow::OnCommand(std::string_view control, int notification) {
  if (control == "driveList" && (notification == CBN_SELCHANGE || notification == CBN_CLOSEUP)) {
    // A pick, not every line passed over while the list is down: that drive may not be
    // ready (a floppy), and reading it takes a while.
    if (!SendMessageA(Control("driveList"), CB_GETDROPPEDSTATE, 0, 0)) OnDriveChanged();
  } else if (control == "folderList" && notification == LBN_DBLCLK) {
    OpenSelectedFolder();
  } else if (control == "folderText" && notification == EN_CHANGE) {
    OnFolderTextChanged();
  } else if (control == "nextButton" && notification == BN_CLICKED) {
    NextStep();
  } else if (control == "exitButton" && notification == BN_CLICKED) {
    if (!saved_) actions_.quit();
  } else if (notification == BN_CLICKED) {
    for (int v = 1; v <= 3; ++v) {
      if (control == kVersionButtons[v - 1]) ChooseVersion(v);
    }
  }
}

void SetupWindow::OnMenuItem(std::string_view item) {
  if (item == kAboutTitle) actions_.about();
}

void SetupWindow::OnEnter(std::string_view focusedControl) {
  if (focusedControl == "folderList") OpenSelectedFolder();
}

void SetupWindow::OnCloseRequest() {
  if (!saved_) actions_.quit();
}

HBRUSH SetupWindow::OnControlColours(std::string_view control, HDC dc) {
  if (control != "folderText") return nullptr;
  // The locked text box stands in the system's inactive-border colour.
  SetBkColor(dc, GetSysColor(COLOR_INACTIVEBORDER));
  return GetSysColorBrush(COLOR_INACTIVEBORDER);
}

bool SetupWindow::OnDrawItem(std::string_view control, const DRAWITEMSTRUCT& item) {
  if (control != "folderList") return false;
  folders_.Draw(item);
  return true;
}

void SetupWindow::ChooseVersion(int version) {
  settings_.fsVersion = static_cast<std::uint8_t>(version);
  // One tab stop for the group, on the checked button; the arrow keys move among them.
  for (int v = 1; v <= 3; ++v) {
    HWND button = Control(kVersionButtons[v - 1]);
    SendMessageA(button, BM_SETCHECK, v == version ? BST_CHECKED : BST_UNCHECKED, 0);
    LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
    style = v == version ? (style | WS_TABSTOP) : (style & ~LONG_PTR{WS_TABSTOP});
    SetWindowLongPtrA(button, GWL_STYLE, style);
  }
}

void SetupWindow::OnDriveChanged() {
  const std::string drive = drives_.Drive();
  if (drive == drive_) return;  // picking the drive shown changes nothing
  try {
    folders_.SetPath(drive);
  } catch (const platform::FsError& error) {
    windows_.ShowMessage("The drive " + drive + " cannot be read: " + error.what(),
                         MessageStyle::kOkExclamation);
    drives_.SelectDrive(drive_);
    return;
  }
  drive_ = drive;
  ShowFolderInText();
}

void SetupWindow::OpenSelectedFolder() {
  const std::string folder = folders_.SelectedFolder();
  if (folder.empty()) return;
  try {
    SetFolder(folder);
  } catch (const platform::FsError& error) {
    windows_.ShowMessage(std::string("This folder cannot be read: ") + error.what(),
                         MessageStyle::kOkExclamation);
  }
}

void SetupWindow::SetFolder(const std::string& path) {
  folders_.SetPath(path);
  ShowFolderInText();
}

void SetupWindow::ShowFolderInText() {
  SetWindowTextA(Control("folderText"), folders_.Path().c_str());  // runs the text's change
  settings_.fsPath = FolderText();
}

void SetupWindow::OnFolderTextChanged() {
  const std::string text = FolderText();
  const std::string trimmed = TrimDriveRootSeparator(text);
  if (trimmed != text) SetWindowTextA(Control("folderText"), trimmed.c_str());
}

std::string SetupWindow::FolderText() const {
  HWND box = Control("folderText");
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(box)), '\0');
  GetWindowTextA(box, text.data(), static_cast<int>(text.size() + 1));
  return text;
}

void SetupWindow::NextStep() {
  if (!CompleteSetup(settings_, windows_)) return;
  saved_ = true;
  actions_.saved();  // this window goes: nothing may follow
}

}  // namespace qm::win32

#include "ui_win32/main_window.h"

#include <algorithm>

#include "ui_win32/win32_windows.h"
#include "view/version.h"

namespace qm::win32 {

MainWindow::MainWindow(Settings& settings, Win32Windows& windows, Actions actions)
    : DesignedWindow(design::kMainWindow, Border::kSizable),
      windows_(windows),
      actions_(std::move(actions)),
      commands_(settings, windows) {
  windows_.SetAircraftList(Control("aircraftList"));
  windows_.OnStopAsked([this] { commands_.RequestStop(); });
}

MainWindow::~MainWindow() {
  windows_.SetAircraftList(nullptr);
  windows_.OnStopAsked(nullptr);
}

void MainWindow::Load() {
  commands_.Load();
}

void MainWindow::RemoveSelected() {
  const std::vector<int> lines = windows_.SelectedLines();
  HWND list = Control("aircraftList");
  const LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
  commands_.RemoveSelected(lines);
  // The list changed in place: it stays where it was, on the line after the removed ones
  // only.
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  if (lines.empty() || count <= 0) return;
  SendMessageA(list, LB_SETSEL, FALSE, -1);
  SendMessageA(list, LB_SETSEL, TRUE, std::min<LRESULT>(lines.front(), count - 1));
  SendMessageA(list, LB_SETTOPINDEX, top, 0);
}

void MainWindow::EmptyBackup() {
  commands_.EmptyBackup();
}

void MainWindow::ShowBackups() {
  ShowBackupsAt({}, {});
}

void MainWindow::ShowBackupsAt(std::optional<int> line, std::optional<RECT> place) {
  commands_.OfferBackups([this, line, place](const std::vector<Backup>& backups) {
    CloseRestoreWindow();
    restoreWindow_ = std::make_unique<RestoreWindow>(
        backups, handle(),
        RestoreWindow::Actions{[this](const std::string& folder) { Restore(folder); },
                               [this] { RetireLater(std::move(restoreWindow_)); },
                               [this](const std::string& folder) { DeleteBackup(folder); }},
        line);
    if (place) {
      SetWindowPos(restoreWindow_->handle(), nullptr, place->left, place->top,
                   place->right - place->left, place->bottom - place->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    restoreWindow_->Show();
  });
}

void MainWindow::CloseRestoreWindow() {
  if (restoreWindow_) restoreWindow_->Close();
}

void MainWindow::Restore(const std::string& folder) {
  // The restore window's button is still on the stack: the window goes, its object later.
  CloseRestoreWindow();
  commands_.Restore(folder);
}

void MainWindow::DeleteBackup(const std::string& folder) {
  if (commands_.busy()) return;
  // The list as it is now, where it was, or the word that nothing is left.
  std::optional<int> line;
  std::optional<RECT> place;
  if (restoreWindow_ && restoreWindow_->IsOpen()) {
    line = restoreWindow_->SelectedLine();
    RECT rect;
    GetWindowRect(restoreWindow_->handle(), &rect);
    place = rect;
  }
  CloseRestoreWindow();  // its key's handler is still on the stack: the object goes later
  commands_.DeleteBackup(folder);
  ShowBackupsAt(line, place);
}

void MainWindow::OnCommand(std::string_view control, int notification) {
  if (control == "removeButton" && notification == BN_CLICKED) RemoveSelected();
}

void MainWindow::OnMenuItem(std::string_view item) {
  if (item == design::kEmptyFolderItem) {
    EmptyBackup();
  } else if (item == design::kRestoreItem) {
    ShowBackups();
  } else if (item == design::kPlanItem) {
    commands_.ShowPlan(windows_.SelectedLines());
  } else if (item == design::kReloadItem) {
    Load();
  } else if (item == kAboutTitle) {
    commands_.Run([this] { actions_.about(); });
  }
}

bool MainWindow::OnKey(WPARAM key) {
  if (key == VK_F3) {
    commands_.ShowPlan(windows_.SelectedLines());
  } else if (key == VK_F5) {
    Load();
  } else if (key == 'A' && (GetKeyState(VK_CONTROL) & 0x8000)) {
    SendMessageA(Control("aircraftList"), LB_SETSEL, TRUE, -1);
  } else {
    return false;
  }
  return true;
}

void MainWindow::OnCloseRequest() {
  if (commands_.busy()) return;
  actions_.closed();  // may delete this window: nothing may follow
}

}  // namespace qm::win32

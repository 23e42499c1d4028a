#include "ui_win32/main_window.h"

#include <exception>

#include "app/backup_emptying.h"
#include "app/commands.h"
#include "app/restore.h"
#include "ui_win32/win32_windows.h"
#include "view/version.h"

namespace qm::win32 {

MainWindow::MainWindow(Settings& settings, Win32Windows& windows, Actions actions)
    : DesignedWindow(design::kMainWindow, Border::kSizable),
      settings_(settings),
      windows_(windows),
      actions_(std::move(actions)) {
  windows_.SetAircraftList(Control("aircraftList"));
}

MainWindow::~MainWindow() {
  windows_.SetAircraftList(nullptr);
}

template <typename Command>
void MainWindow::RunCommand(Command&& command) {
  if (busy_) return;
  busy_ = true;
  try {
    command();
  } catch (const std::exception& error) {
    // What the layers below throw (a current directory gone, say) ends in a message.
    windows_.CloseProgress();
    windows_.ShowMessage(error.what(), MessageStyle::kOkExclamation);
  }
  busy_ = false;
}

void MainWindow::Load() {
  RunCommand([this] { LoadAircraftList(settings_, catalogue_, windows_); });
}

void MainWindow::RemoveSelected() {
  RunCommand([this] { RemoveSelectedVariation(settings_, catalogue_, windows_, {}); });
}

void MainWindow::EmptyBackup() {
  RunCommand([this] { EmptyBackupFolder(windows_); });
}

void MainWindow::ShowBackups() {
  RunCommand([this] {
    const std::vector<Backup> backups = ListBackups();
    if (backups.empty()) {
      windows_.ShowMessage("There is nothing in the Temporaly Folder to restore.",
                           MessageStyle::kOkInformation);
      return;
    }
    CloseRestoreWindow();
    restoreWindow_ = std::make_unique<RestoreWindow>(
        backups, handle(),
        RestoreWindow::Actions{[this](const std::string& folder) { Restore(folder); },
                               [this] { RetireLater(std::move(restoreWindow_)); }});
    restoreWindow_->Show();
  });
}

void MainWindow::CloseRestoreWindow() {
  if (restoreWindow_) restoreWindow_->Close();
}

void MainWindow::Restore(const std::string& folder) {
  // The restore window's button is still on the stack: the window goes, its object later.
  CloseRestoreWindow();
  RunCommand([this, folder] {
    RestoreBackup(folder, windows_, {});
    LoadAircraftList(settings_, catalogue_, windows_);
  });
}

void MainWindow::OnCommand(std::string_view control, int notification) {
  if (control == "removeButton" && notification == BN_CLICKED) RemoveSelected();
}

void MainWindow::OnMenuItem(std::string_view item) {
  if (item == design::kEmptyFolderItem) {
    EmptyBackup();
  } else if (item == design::kRestoreItem) {
    ShowBackups();
  } else if (item == kAboutTitle) {
    RunCommand([this] { actions_.about(); });
  }
}

void MainWindow::OnCloseRequest() {
  if (busy_) return;
  actions_.closed();  // may delete this window: nothing may follow
}

}  // namespace qm::win32

/*
 * Steps through the program's windows: Start shows the start window, whose HandOverDue signal runs
 * HandOver, which runs startup and opens the main or setup window; a file system error instead
 * shows a message and emits Ended. The setup window's Saved signal replaces it with the main
 * window.
 */
#include "ui/program.h"

#include "app/settings_file.h"
#include "app/startup.h"
#include "platform/fs_error.h"
#include "ui/about_window.h"
#include "ui/main_window.h"
#include "ui/setup_window.h"
#include "ui/start_window.h"
#include "ui/window_frame.h"

namespace qm::ui {
Program::Program() = default;
Program::~Program() = default;

void Program::Start() {
  UseDialogFontEverywhere();
  start_ = std::make_unique<StartWindow>();
  connect(start_.get(), &StartWindow::HandOverDue, this, &Program::HandOver);
  start_->show();
}

void Program::HandOver() {
  NextWindow next;
  try {
    next = RunStartup(settings_);
  } catch (const platform::FsError& error) {
    // Without a current directory there is no place for the settings or the backups.
    start_.reset();
    windows_.ShowMessage(std::string("Quillmoor cannot start: ") + error.what(),
                         MessageStyle::kOkExclamation);
    emit Ended();
    return;
  }
  // The start window is deleted before the next window is made.
  start_.reset();
  if (next == NextWindow::kMain) {
    ShowMain();
  } else {
    ShowSetup();
  }
}

void Program::ShowSetup() {
  setup_ = std::make_unique<SetupWindow>(settings_, windows_);
  connect(setup_.get(), &SetupWindow::AboutRequested, [] { AboutWindow::ShowSingle(); });
  connect(setup_.get(), &SetupWindow::QuitRequested, this, &Program::Ended);
  connect(setup_.get(), &SetupWindow::Saved, this, [this] {
    setup_.release()->deleteLater();  // its handler is still running
    ShowMain();
  });
  setup_->show();
}

void Program::ShowMain() {
  main_ = std::make_unique<MainWindow>(settings_, windows_);
  main_->Load();  // the list is built before the window shows
  main_->show();
  // Taking the offer to choose the folder again deletes the shown main window later, from the
  // event loop, and reopens setup.
  if (OffersToChooseTheFolderAgain(settings_, windows_)) {
    main_.release()->deleteLater();
    ShowSetup();
  }
}

}  // namespace qm::ui

#include "ui_win32/program.h"

#include "app/settings_file.h"
#include "app/startup.h"
#include "platform/fs_error.h"
#include "ui_win32/about_window.h"
#include "ui_win32/main_window.h"
#include "ui_win32/setup_window.h"
#include "ui_win32/start_window.h"

namespace qm::win32 {
Program::Program(std::function<void()> ended) : ended_(std::move(ended)) {}

Program::~Program() {
  AboutWindow::CloseCurrent();
  DeleteRetired();
}

void Program::Start() {
  start_ = std::make_unique<StartWindow>([this] { HandOver(); });
  start_->Show();
}

void Program::HandOver() {
  NextWindow next;
  try {
    next = RunStartup(settings_);
  } catch (const platform::FsError& error) {
    // Without a current directory there is no place for the settings or the backups.
    RetireLater(std::move(start_));
    windows_.ShowMessage(std::string("Quillmoor cannot start: ") + error.what(),
                         MessageStyle::kOkExclamation);
    End();
    return;
  }
  RetireLater(std::move(start_));  // its timer's handler is still running
  if (next == NextWindow::kMain) {
    ShowMain();
  } else {
    ShowSetup();
  }
}

void Program::ShowSetup() {
  setup_ = std::make_unique<SetupWindow>(
      settings_, windows_,
      SetupWindow::Actions{[this] {
                             RetireLater(std::move(setup_));  // its button's handler is running
                             ShowMain();
                           },
                           [this] { End(); }, [this] { ShowAbout(); }});
  setup_->Show();
}

void Program::ShowMain() {
  main_ = std::make_unique<MainWindow>(settings_, windows_,
                                       MainWindow::Actions{[this] {
                                                             RetireLater(std::move(main_));
                                                             EndWhenNoWindowIsLeft();
                                                           },
                                                           [this] { ShowAbout(); }});
  main_->Load();  // the list is built before the window shows
  main_->Show();
  if (OffersToChooseTheFolderAgain(settings_, windows_)) {
    RetireLater(std::move(main_));
    ShowSetup();
  }
}

void Program::ShowAbout() {
  AboutWindow::ShowSingle(
      [this] {
        if (!setup_ && !main_ && !start_) End();
      },
      AboutBanner(settings_));
}

void Program::End() {
  if (endedAlready_) return;
  endedAlready_ = true;
  // Every window closes at once, the About window with the rest.
  AboutWindow::CloseCurrent();
  RetireLater(std::move(setup_));
  RetireLater(std::move(main_));
  RetireLater(std::move(start_));
  windows_.CloseProgress();
  if (ended_) ended_();
}

void Program::EndWhenNoWindowIsLeft() {
  // The About window may stay open alone; the program then ends when it closes.
  if (AboutWindow::Current() == nullptr) End();
}

}  // namespace qm::win32

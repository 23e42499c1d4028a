#pragma once

#include <functional>
#include <memory>

#include "app/settings.h"
#include "ui_win32/win32_windows.h"

namespace qm::win32 {

class MainWindow;
class SetupWindow;
class StartWindow;

// The program's windows in their order: the start window, then, when its timer is due, the
// main window (settings found) or the setup window, which gives way to the main window once
// it has written the settings file. Leaving the setup window otherwise ends the program at
// once; otherwise it ends when its last window has closed.
class Program {
 public:
  explicit Program(std::function<void()> ended);
  ~Program();

  void Start();
  void HandOver();  // the start window's timer

  Win32Windows& windows() { return windows_; }
  Settings& settings() { return settings_; }
  StartWindow* startWindow() const { return start_.get(); }
  SetupWindow* setupWindow() const { return setup_.get(); }
  MainWindow* mainWindow() const { return main_.get(); }

 private:
  void ShowSetup();
  void ShowMain();
  void ShowAbout();
  void End();
  void EndWhenNoWindowIsLeft();

  std::function<void()> ended_;
  bool endedAlready_ = false;
  Settings settings_;
  Win32Windows windows_;
  std::unique_ptr<StartWindow> start_;
  std::unique_ptr<SetupWindow> setup_;
  std::unique_ptr<MainWindow> main_;
};

}  // namespace qm::win32

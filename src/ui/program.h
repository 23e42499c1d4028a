#pragma once

#include <QObject>
#include <memory>

#include "app/settings.h"
#include "ui/qt_windows.h"

namespace qm::ui {

class MainWindow;
class SetupWindow;
class StartWindow;

// The program's windows in their order: the start window, then, when its timer is due, the
// main window (settings found) or the setup window, which gives way to the main window once
// it has written the settings file. Leaving the setup window otherwise ends the program.
class Program : public QObject {
  Q_OBJECT

 public:
  Program();
  ~Program() override;

  void Start();
  void HandOver();  // the start window's timer

  QtWindows& windows() { return windows_; }
  Settings& settings() { return settings_; }
  StartWindow* startWindow() const { return start_.get(); }
  SetupWindow* setupWindow() const { return setup_.get(); }
  MainWindow* mainWindow() const { return main_.get(); }

 signals:
  void Ended();

 private:
  void ShowSetup();
  void ShowMain();

  Settings settings_;
  QtWindows windows_;
  std::unique_ptr<StartWindow> start_;
  std::unique_ptr<SetupWindow> setup_;
  std::unique_ptr<MainWindow> main_;
};

}  // namespace qm::ui

#pragma once

#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>

#include "app/settings.h"
#include "catalogue/records.h"

namespace qm::ui {

class QtWindows;

// "Selecting Aircraft": the aircraft list, the remove button, and the menus that empty the
// backup folder and show the About window. While a load runs (it lets window events through
// between folders) or a removal or an emptying runs, no command does anything: a removal
// must never start on a half-built catalogue.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(Settings& settings, QtWindows& windows);

  void Load();
  void RemoveSelected();
  void EmptyBackup();
  void ShowAbout();

  QListWidget* aircraftList() const { return list_; }
  QPushButton* removeButton() const { return remove_; }
  QAction* emptyAction() const { return empty_; }
  QAction* aboutAction() const { return about_; }
  const Catalogue& catalogue() const { return catalogue_; }

 private:
  template <typename Command>
  void RunCommand(Command&& command);

  Settings& settings_;
  QtWindows& windows_;
  Catalogue catalogue_;
  bool busy_ = false;
  QListWidget* list_;
  QPushButton* remove_;
  QAction* empty_;
  QAction* about_;
};

}  // namespace qm::ui

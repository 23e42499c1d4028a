#pragma once

#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <optional>

#include "app/main_window_commands.h"
#include "app/settings.h"
#include "ui/restore_window.h"

namespace qm::ui {

class QtWindows;

// "Selecting Aircraft": the aircraft list, the remove button, and the menus that empty the
// backup folder, put a removed aircraft back from it and show the About window. While a load runs
// (it lets window events through between folders) or a removal or an emptying runs, no command does
// anything: a removal must never start on a half-built catalogue.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(Settings& settings, QtWindows& windows);

  void Load();
  void RemoveSelected();
  void EmptyBackup();
  // Opens the list of backups; choosing one restores it, and the list shows it again.
  void ShowBackups();
  // The list of backups with `line` selected, in the place `geometry` gives it.
  void ShowBackupsAt(std::optional<int> line, std::optional<QRect> geometry);
  void Restore(const std::string& folder);
  void DeleteBackup(const std::string& folder);
  void ShowAbout();

  QListWidget* aircraftList() const { return list_; }
  QPushButton* removeButton() const { return remove_; }
  QAction* emptyAction() const { return empty_; }
  QAction* restoreAction() const { return restore_; }
  RestoreWindow* restoreWindow() const { return restoreWindow_; }
  QAction* aboutAction() const { return about_; }
  QAction* planAction() const { return plan_; }
  QAction* reloadAction() const { return reload_; }
  const Catalogue& catalogue() const { return commands_.catalogue(); }

 private:
  std::vector<int> SelectedLines() const;

  MainWindowCommands commands_;
  QListWidget* list_;
  QPushButton* remove_;
  QAction* empty_;
  QAction* restore_;
  QAction* about_;
  QAction* plan_;
  QAction* reload_;
  QPointer<RestoreWindow> restoreWindow_;
};

}  // namespace qm::ui

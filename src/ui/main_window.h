#pragma once

#include <QLabel>
#include <QLineEdit>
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
  // The find bar, over the place of the introduction: what is typed into it narrows the list
  // (Ctrl+A there selects the lines it shows). Esc closes it, and the window is as designed.
  void OpenFindBar();
  void CloseFindBar();

  QListWidget* aircraftList() const { return list_; }
  QPushButton* removeButton() const { return remove_; }
  QAction* emptyAction() const { return empty_; }
  QAction* restoreAction() const { return restore_; }
  RestoreWindow* restoreWindow() const { return restoreWindow_; }
  QAction* aboutAction() const { return about_; }
  QAction* planAction() const { return plan_; }
  QAction* reloadAction() const { return reload_; }
  QAction* findAction() const { return find_; }
  QLineEdit* findText() const { return findText_; }  // none before the bar first opens
  const Catalogue& catalogue() const { return commands_.catalogue(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<int> SelectedRows() const;
  std::vector<int> SelectedLines() const;  // of the aircraft list, whatever the filter hides
  void MakeFindBar();
  bool FindBarOpen() const { return findBar_ != nullptr && findBar_->isVisible(); }
  void ShowShownCount();

  MainWindowCommands commands_;
  QListWidget* list_;
  QPushButton* remove_;
  QAction* empty_;
  QAction* restore_;
  QAction* about_;
  QAction* plan_;
  QAction* reload_;
  QAction* find_;
  QtWindows& windows_;
  QLabel* intro_;
  QWidget* findBar_ = nullptr;  // made when first opened
  QLineEdit* findText_ = nullptr;
  QLabel* findCount_ = nullptr;
  QPointer<QWidget> focusBeforeFind_;
  QPointer<RestoreWindow> restoreWindow_;
};

}  // namespace qm::ui

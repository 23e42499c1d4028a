#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "app/restore_command.h"
#include "app/settings.h"
#include "catalogue/records.h"
#include "view/window_interface.h"

namespace qm {

// What the main window's list, button and menus do, the same in every front end. One command
// runs at a time: while one runs (a load lets window events through between folders), the
// others do nothing, so a removal never starts on a half-built catalogue. What a command
// throws (a current directory gone, say) closes the progress window and ends in a message.
class MainWindowCommands {
 public:
  MainWindowCommands(Settings& settings, WindowInterface& windows)
      : settings_(settings), windows_(windows) {}

  bool busy() const { return busy_; }
  const Catalogue& catalogue() const { return catalogue_; }
  const Settings& settings() const { return settings_; }

  void Load();
  // The remove button, with the aircraft list's selected lines.
  void RemoveSelected(const std::vector<int>& lines);
  // Asks a load or a removal under way to stop (the progress window's Esc): a load at the next
  // folder, a removal after the file in hand.
  void RequestStop() { stopRequested_ = true; }
  // What removing the selected lines would take and leave, in a message; changes nothing.
  void ShowPlan(const std::vector<int>& lines);
  void EmptyBackup();
  // Hands the backups to `offer` (the window that lists them); with none, says there is
  // nothing to restore.
  void OfferBackups(const std::function<void(const std::vector<Backup>&)>& offer);
  // Puts the backup `folder` back, then reads its aircraft folder again.
  void Restore(const std::string& folder);
  // Deletes the one backup `folder`, after asking.
  void DeleteBackup(const std::string& folder);

  // Runs one more of the window's commands (About, say) by the same rule.
  template <typename Command>
  void Run(Command&& command) {
    if (busy_) return;
    busy_ = true;
    try {
      command();
    } catch (const std::exception& error) {
      windows_.CloseProgress();
      windows_.ShowMessage(error.what(), MessageStyle::kOkExclamation);
    }
    busy_ = false;
  }

 private:
  Settings& settings_;
  WindowInterface& windows_;
  Catalogue catalogue_;
  bool busy_ = false;
  std::atomic<bool> stopRequested_{false};
};

}  // namespace qm

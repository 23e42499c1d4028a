#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/restore_command.h"
#include "ui_win32/designed_window.h"

namespace qm::win32 {

// "Restoring Aircraft": the backups in the Temporaly Folder, one line each in columns (title,
// folder, when, state), the newest first; a click on a column's header sorts by it. The
// buttons put the selected one back (as do Enter and a double-click) or close the window. It
// opens at its designed size; made larger, the list follows it. Its owner takes no input while
// it is open.
class RestoreWindow : public DesignedWindow {
 public:
  struct Actions {
    std::function<void(const std::string& folder)> restore;  // the backup's folder below Temp_Path
    std::function<void()> closed;                            // may delete this window
    std::function<void(const std::string& folder)> deleteBackup;  // the Delete key
  };

  // `selected`: the line to select at first, as a list shown again after a deletion keeps its
  // place.
  RestoreWindow(const std::vector<Backup>& backups, HWND owner, Actions actions,
                std::optional<int> selected = {});

  // The selected line's place in the list as shown; nothing without a selection.
  std::optional<int> SelectedLine() const;
  // A column's texts, the lines in the order shown.
  std::vector<std::string> ColumnTexts(int column) const;
  // Sorts by the column, as a click on its header does.
  void SortBy(int column);
  void Close();

 protected:
  void OnCommand(std::string_view control, int notification) override;
  void OnEnter(std::string_view focusedControl) override;
  bool OnKey(WPARAM key) override;
  void OnCloseRequest() override { Close(); }
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowLines();
  void Select(int line);
  // The backup of the selected line, if any.
  const Backup* Selected() const;
  void ChooseSelected();
  void Layout();

  std::vector<Backup> backups_;
  std::vector<std::size_t> order_;  // the backups in the order shown
  int sortColumn_ = 2;              // when
  bool ascending_ = false;          // the newest first
  HWND owner_;
  Actions actions_;
  SIZE smallest_{};  // the window's outer size at its designed size
};

}  // namespace qm::win32

/*
 * Lists a copy of the backups in a report-style list view, with order_ mapping each shown line to
 * an index into that copy, so sorting never moves the backups themselves. ShowLines rebuilds every
 * line from order_ and keeps the same backup selected; SortBy reorders order_ and calls it.
 * Buttons, Enter, double-click and Delete act through the Actions callbacks on the backup behind
 * the selected line.
 */
#include "ui_win32/restore_window.h"

#include <commctrl.h>

#include <algorithm>

#include "ui_win32/screen_scale.h"

namespace qm::win32 {
namespace {

// The enumerators are column indices; kHeaders and TextOf follow this order.
enum Column { kTitle, kFolder, kWhen, kState, kColumns };
constexpr const char* kHeaders[kColumns] = {"Title", "Folder", "When", "State"};

std::string TextOf(const Backup& backup, int column) {
  switch (column) {
    case kTitle:
      // An empty title shows a placeholder, so the first column is never blank.
      return backup.title.empty() ? "(no record)" : backup.title;
    case kFolder:
      return backup.folder;
    case kWhen:
      return backup.when;
    default:
      return BackupStateText(backup.state);
  }
}

}  // namespace

RestoreWindow::RestoreWindow(const std::vector<Backup>& backups, HWND owner, Actions actions,
                             std::optional<int> selected)
    : DesignedWindow(design::kRestoreWindow, Border::kSizable, owner),
      backups_(backups),
      owner_(owner),
      actions_(std::move(actions)) {
  RECT outer;
  GetWindowRect(handle(), &outer);
  // The window is still at its designed size here; WM_GETMINMAXINFO keeps it from shrinking below
  // this.
  smallest_ = {outer.right - outer.left, outer.bottom - outer.top};
  HWND list = Control("backupList");
  // Full-row selection lets a click on any column select the line.
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
  for (int column = 0; column < kColumns; ++column) {
    LVCOLUMNA header{};
    header.mask = LVCF_TEXT | LVCF_SUBITEM;
    header.pszText = const_cast<char*>(kHeaders[column]);
    header.iSubItem = column;
    SendMessageA(list, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&header));
  }
  // Starts in the given order, which matches the initial sortColumn_ and ascending_.
  for (std::size_t i = 0; i < backups_.size(); ++i) order_.push_back(i);  // the newest first
  ShowLines();
  // Sized after the lines are filled, so each column fits both its header and its widest text.
  for (int column = 0; column < kColumns; ++column)
    ListView_SetColumnWidth(list, column, LVSCW_AUTOSIZE_USEHEADER);
  if (selected && !order_.empty()) {
    Select(std::clamp(*selected, 0, static_cast<int>(order_.size()) - 1));
    SetFocus(list);
  }
  EnableWindow(owner_, FALSE);
}

void RestoreWindow::ShowLines() {
  HWND list = Control("backupList");
  // Read before the items are deleted, because deleting them clears the selection.
  const Backup* selected = Selected();
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  for (std::size_t line = 0; line < order_.size(); ++line) {
    const Backup& backup = backups_[order_[line]];
    for (int column = 0; column < kColumns; ++column) {
      std::string text = TextOf(backup, column);
      LVITEMA item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(line);
      item.iSubItem = column;
      // The string outlives the synchronous SendMessageA, during which the list copies the text.
      item.pszText = text.data();
      // Column 0 creates the row; the other columns fill its subitems.
      SendMessageA(list, column == 0 ? LVM_INSERTITEMA : LVM_SETITEMTEXTA, line,
                   reinterpret_cast<LPARAM>(&item));
    }
  }
  if (selected != nullptr) {
    // The pointer's offset in backups_ is the backup's index, which is then found again in the new
    // order.
    const auto at = std::find(order_.begin(), order_.end(),
                              static_cast<std::size_t>(selected - backups_.data()));
    Select(static_cast<int>(at - order_.begin()));
  }
}

void RestoreWindow::Select(int line) {
  HWND list = Control("backupList");
  ListView_SetItemState(list, line, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(list, line, FALSE);
}

std::optional<int> RestoreWindow::SelectedLine() const {
  // Searching from -1 returns the first selected line, or -1 when there is none.
  const int line = ListView_GetNextItem(Control("backupList"), -1, LVNI_SELECTED);
  if (line < 0) return std::nullopt;
  return line;
}

const Backup* RestoreWindow::Selected() const {
  const std::optional<int> line = SelectedLine();
  if (!line || static_cast<std::size_t>(*line) >= order_.size()) return nullptr;
  return &backups_[order_[static_cast<std::size_t>(*line)]];
}

std::vector<std::string> RestoreWindow::ColumnTexts(int column) const {
  std::vector<std::string> texts;
  for (const std::size_t index : order_) texts.push_back(TextOf(backups_[index], column));
  return texts;
}

// The same column again turns the order round; another sorts by it, from the top of the
// alphabet, or the newest first by when.
void RestoreWindow::SortBy(int column) {
  ascending_ = column == sortColumn_ ? !ascending_ : column != kWhen;
  sortColumn_ = column;
  // Swapping a and b makes one comparison serve both directions. stable_sort keeps equal lines in
  // their previous order, so the former sort settles ties.
  std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
    const Backup& first = backups_[ascending_ ? a : b];
    const Backup& second = backups_[ascending_ ? b : a];
    // When descending, this is IsNewer(a, b), which puts the newer backup first.
    if (column == kWhen) return IsNewer(second, first);
    return lstrcmpiA(TextOf(first, column).c_str(), TextOf(second, column).c_str()) < 0;
  });
  ShowLines();
}

void RestoreWindow::ChooseSelected() {
  if (const Backup* backup = Selected()) actions_.restore(backup->folder);
}

void RestoreWindow::Close() {
  // The owner takes input again before this window goes, so that it gets the activation.
  EnableWindow(owner_, TRUE);
  Destroy();
  // Called last, because it may delete this window.
  actions_.closed();
}

bool RestoreWindow::OnKey(WPARAM key) {
  if (key == VK_ESCAPE) {
    Close();
    return true;
  }
  if (key != VK_DELETE) return false;
  if (const Backup* backup = Selected()) actions_.deleteBackup(backup->folder);
  // Delete is taken even without a selection, and then does nothing.
  return true;
}

void RestoreWindow::OnCommand(std::string_view control, int notification) {
  if (notification != BN_CLICKED) return;
  if (control == "cancelButton") {
    Close();
  } else if (control == "restoreButton") {
    ChooseSelected();
  }
}

void RestoreWindow::OnEnter(std::string_view focusedControl) {
  if (focusedControl == "backupList") ChooseSelected();
}

LRESULT RestoreWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      // Notifications from other controls go to the base class.
      if (header.hwndFrom != Control("backupList")) break;
      if (header.code == LVN_COLUMNCLICK) {
        SortBy(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
      } else if (header.code == NM_DBLCLK) {
        ChooseSelected();
      }
      // Every list notification is answered here, whether it was handled or not.
      return 0;
    }
    case WM_SIZE:
      Layout();
      return 0;
    case WM_GETMINMAXINFO:
      // ptMinTrackSize stops the user from dragging the window smaller than smallest_.
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {smallest_.cx, smallest_.cy};
      return 0;
    default:
      break;
  }
  return DesignedWindow::OnMessage(message, wParam, lParam);
}

// At the designed size everything stands where the design puts it; a larger window gives its
// extra room to the list, and the buttons keep to the bottom, the restore button to the right.
void RestoreWindow::Layout() {
  if (Control("backupList") == nullptr) return;  // not made yet
  const design::Window& design = design::kRestoreWindow;
  const design::Pixels client = ScreenPlace(design.client);
  RECT now;
  GetClientRect(handle(), &now);
  // For example, a designed width of 400 with the client now at 520 gives wider 120: the list
  // grows by 120 and the restore button moves 120 to the right. A client narrower than designed
  // gives 0.
  const int wider = std::max(0, static_cast<int>(now.right) - client.width);
  const int taller = std::max(0, static_cast<int>(now.bottom) - client.height);
  const auto place = [&](const char* name, int right, int down, int width, int height) {
    const design::Pixels at =
        ScreenPlace(design::PlaceInClient(design, design::ControlOf(design, name)));
    SetWindowPos(Control(name), nullptr, at.left + right, at.top + down, at.width + width,
                 at.height + height, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  place("introLabel", 0, 0, wider, 0);
  place("backupFrame", 0, 0, wider, taller);
  place("backupList", 0, 0, wider, taller);
  place("cancelButton", 0, taller, 0, 0);
  place("restoreButton", wider, taller, 0, 0);
  // Repaints the whole client area, because the moved controls leave their old places behind.
  InvalidateRect(handle(), nullptr, TRUE);
}

}  // namespace qm::win32

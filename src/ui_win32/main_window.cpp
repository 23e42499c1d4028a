/*
 * Builds the main window from its design, hands its aircraft list to Win32Windows, and passes menu
 * items, keys and the remove button on to MainWindowCommands, which does the work. It also owns
 * the find bar, which is made when first opened and whose text filters the list through
 * Win32Windows. It owns the restore window as well, which is built anew each time backups are
 * offered. A window closed from within its own handler is destroyed at once, and its object is
 * deleted later.
 */
#include "ui_win32/main_window.h"

#include <algorithm>

#include "app/list_filter.h"
#include "ui_win32/design_font.h"
#include "ui_win32/screen_scale.h"
#include "ui_win32/win32_windows.h"
#include "view/version.h"

namespace qm::win32 {
namespace {
// Find-bar controls take ids 900, 901, and so on, in the order of design::kFindBarControls.
constexpr int kFindBarFirstId = 900;  // clear of the designed controls' and the menus'
}  // namespace

MainWindow::MainWindow(Settings& settings, Win32Windows& windows, Actions actions)
    : DesignedWindow(design::kMainWindow, Border::kSizable),
      windows_(windows),
      actions_(std::move(actions)),
      commands_(settings, windows) {
  // The destructor clears both registrations, so that windows_ keeps no callback into a deleted
  // window.
  windows_.SetAircraftList(Control("aircraftList"));
  windows_.OnStopAsked([this] { commands_.RequestStop(); });
}

MainWindow::~MainWindow() {
  windows_.SetAircraftList(nullptr);
  windows_.OnStopAsked(nullptr);
}

void MainWindow::Load() {
  commands_.Load();
  ShowShownCount();
}

void MainWindow::RemoveSelected() {
  // The selection and the top line are read before the removal changes the list.
  const std::vector<int> rows = windows_.SelectedRows();
  HWND list = Control("aircraftList");
  const LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
  commands_.RemoveSelected(windows_.SelectedLines());
  ShowShownCount();
  // The list changed in place: it stays where it was, on the line after the removed ones
  // only.
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  if (rows.empty() || count <= 0) return;
  SendMessageA(list, LB_SETSEL, FALSE, -1);
  SendMessageA(list, LB_SETSEL, TRUE, std::min<LRESULT>(rows.front(), count - 1));
  SendMessageA(list, LB_SETTOPINDEX, top, 0);
}

void MainWindow::MakeFindBar() {
  for (const design::Control& control : design::kFindBarControls) {
    // Text boxes are tab stops that scroll sideways. Every other control is a label, right-aligned
    // only for the count.
    const bool typed = control.kind == design::Kind::kTextBox;
    const bool count = std::string_view(control.name) == "findCount";
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS |
                        (typed ? WS_TABSTOP | ES_AUTOHSCROLL
                               : static_cast<DWORD>(SS_NOPREFIX | (count ? SS_RIGHT : SS_LEFT)));
    const design::Pixels place = ScreenPlace(control.place);
    HWND made = CreateWindowExA(
        typed ? WS_EX_CLIENTEDGE : 0, typed ? "EDIT" : "STATIC", control.text, style, place.left,
        place.top, place.width, place.height, handle(),
        reinterpret_cast<HMENU>(INT_PTR{kFindBarFirstId} + INT_PTR(findBar_.size())),
        GetModuleHandleA(nullptr), nullptr);
    // The controls are made without WS_VISIBLE, so the font is set without a redraw.
    SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(DesignFont(control.font)), FALSE);
    if (typed) findText_ = made;
    if (count) findCount_ = made;
    findBar_.push_back(made);
  }
}

void MainWindow::OpenFindBar() {
  if (findBar_.empty()) MakeFindBar();
  // Only a closed bar records the focus, so opening it again while it is open keeps the first
  // place.
  if (!FindBarOpen()) focusBeforeFind_ = GetFocus();
  ShowWindow(Control("introLabel"), SW_HIDE);
  for (HWND control : findBar_) ShowWindow(control, SW_SHOW);
  ShowShownCount();
  SetFocus(findText_);
  // Selects all the text, so that typing replaces the last search.
  SendMessageA(findText_, EM_SETSEL, 0, -1);
}

void MainWindow::CloseFindBar() {
  if (!FindBarOpen()) return;
  // Read before the bar is hidden.
  const bool typing = GetFocus() == findText_;
  SetWindowTextA(findText_, "");  // the whole list again
  windows_.FilterAircraftList("");
  for (HWND control : findBar_) ShowWindow(control, SW_HIDE);
  ShowWindow(Control("introLabel"), SW_SHOW);
  // From the bar back where it was opened from; elsewhere the focus stays where it is.
  if (!typing) return;
  // The remembered control may have been destroyed or may not belong to this window. In that case
  // the focus goes to the aircraft list.
  const bool back = focusBeforeFind_ != nullptr && IsWindow(focusBeforeFind_) &&
                    IsChild(handle(), focusBeforeFind_);
  SetFocus(back ? focusBeforeFind_ : Control("aircraftList"));
}

void MainWindow::ShowShownCount() {
  if (!FindBarOpen()) return;
  const FilteredList& lines = windows_.aircraftLines();
  // Shows the number of lines shown against all the lines, as ShownCountText words it.
  SetWindowTextA(findCount_, ShownCountText(lines.ShownCount(), lines.size()).c_str());
}

LRESULT MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && findText_ != nullptr &&
      reinterpret_cast<HWND>(lParam) == findText_ && HIWORD(wParam) == EN_CHANGE) {
    const int length = GetWindowTextLengthA(findText_);
    // One extra character for the terminator. The string is then cut to the count GetWindowTextA
    // actually copied.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(findText_, text.data(), length + 1)));
    windows_.FilterAircraftList(text);
    ShowShownCount();
    return 0;
  }
  return DesignedWindow::OnMessage(message, wParam, lParam);
}

void MainWindow::EmptyBackup() {
  commands_.EmptyBackup();
}

void MainWindow::ShowBackups() {
  ShowBackupsAt({}, {});
}

void MainWindow::ShowBackupsAt(std::optional<int> line, std::optional<RECT> place) {
  // Each offer closes any open restore window and builds a new one, whose actions call back into
  // this window.
  commands_.OfferBackups([this, line, place](const std::vector<Backup>& backups) {
    CloseRestoreWindow();
    restoreWindow_ = std::make_unique<RestoreWindow>(
        backups, handle(),
        RestoreWindow::Actions{[this](const std::string& folder) { Restore(folder); },
                               [this] { RetireLater(std::move(restoreWindow_)); },
                               [this](const std::string& folder) { DeleteBackup(folder); }},
        line);
    // Gives a list that is made again after a deletion the old list's place on the screen.
    if (place) {
      SetWindowPos(restoreWindow_->handle(), nullptr, place->left, place->top,
                   place->right - place->left, place->bottom - place->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    restoreWindow_->Show();
  });
}

void MainWindow::CloseRestoreWindow() {
  if (restoreWindow_) restoreWindow_->Close();
}

void MainWindow::Restore(const std::string& folder) {
  // The restore window's button is still on the stack: the window goes, its object later.
  CloseRestoreWindow();
  commands_.Restore(folder);
}

void MainWindow::DeleteBackup(const std::string& folder) {
  // While busy, a deletion does nothing and the restore window stays open.
  if (commands_.busy()) return;
  // The list as it is now, where it was, or the word that nothing is left.
  std::optional<int> line;
  std::optional<RECT> place;
  if (restoreWindow_ && restoreWindow_->IsOpen()) {
    // The selection and the rectangle are read before closing, so the new list opens on the same
    // line, in the same place.
    line = restoreWindow_->SelectedLine();
    RECT rect;
    GetWindowRect(restoreWindow_->handle(), &rect);
    place = rect;
  }
  CloseRestoreWindow();  // its key's handler is still on the stack: the object goes later
  commands_.DeleteBackup(folder);
  ShowBackupsAt(line, place);
}

void MainWindow::OnCommand(std::string_view control, int notification) {
  if (control == "removeButton" && notification == BN_CLICKED) RemoveSelected();
}

void MainWindow::OnMenuItem(std::string_view item) {
  if (item == design::kEmptyFolderItem) {
    EmptyBackup();
  } else if (item == design::kRestoreItem) {
    ShowBackups();
  } else if (item == design::kPlanItem) {
    commands_.ShowPlan(windows_.SelectedLines());
  } else if (item == design::kReloadItem) {
    Load();
  } else if (item == design::kFindItem) {
    OpenFindBar();
  } else if (item == kAboutTitle) {
    commands_.Run([this] { actions_.about(); });
  }
}

// Ctrl+A selects the lines the list shows, also in the find bar (the text typed is short);
// there Down or Enter goes on into the list, and Esc there or in the list closes the bar.
bool MainWindow::OnKey(WPARAM key) {
  // The high bit of GetKeyState is set while Ctrl is held down.
  const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  HWND list = Control("aircraftList");
  if (key == VK_F3) {
    commands_.ShowPlan(windows_.SelectedLines());
  } else if (key == VK_F5) {
    Load();
  } else if (key == 'A' && control) {
    // An index of -1 selects every line the list box holds.
    SendMessageA(list, LB_SETSEL, TRUE, -1);
  } else if (key == 'F' && control) {
    OpenFindBar();
  } else if (key == VK_ESCAPE && FindBarOpen()) {
    CloseFindBar();
  } else if ((key == VK_DOWN || key == VK_RETURN) && GetFocus() == findText_ &&
             findText_ != nullptr) {
    SetFocus(list);
  } else {
    // Keys not taken here go on to the dialog keys.
    return false;
  }
  return true;
}

void MainWindow::OnCloseRequest() {
  // A close request while busy is ignored.
  if (commands_.busy()) return;
  actions_.closed();  // may delete this window: nothing may follow
}

}  // namespace qm::win32

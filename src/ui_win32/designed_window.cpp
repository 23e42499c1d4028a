#include "ui_win32/designed_window.h"

#include <commctrl.h>

#include <algorithm>

#include "ui_win32/design_font.h"
#include "ui_win32/screen_scale.h"

namespace qm::win32 {
namespace {

constexpr const char* kClassName = "QuillmoorWindow";
constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL, which dialogs keys send
constexpr int kFirstMenuCommand = 1000;
constexpr int kIconResource = 1;
// A drive list is made this much taller than its place: the room its drop-down list gets.
constexpr int kDropDownHeight = 160;

std::vector<std::unique_ptr<DesignedWindow>>& Retired() {
  static std::vector<std::unique_ptr<DesignedWindow>> retired;
  return retired;
}

void RegisterClassOnce() {
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{sizeof(controls),
                                  ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = LoadIconA(windowClass.hInstance, MAKEINTRESOURCEA(kIconResource));
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassExA(&windowClass);
    return true;
  }();
  (void)registered;
}

struct Styles {
  DWORD style;
  DWORD extended;
};

Styles WindowStyles(Border border) {
  switch (border) {
    case Border::kFixedDialog:
      return {WS_OVERLAPPED | WS_CAPTION, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT};
    case Border::kFixedDialogWithCloseBox:
      return {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT};
    case Border::kSizable:
      break;
  }
  return {WS_OVERLAPPEDWINDOW, WS_EX_CONTROLPARENT};
}

struct ControlClass {
  const char* name;
  DWORD style;
  DWORD extended;
};

ControlClass ClassOf(const design::Control& control) {
  using design::Kind;
  switch (control.kind) {
    case Kind::kLabel:
      return {"STATIC", static_cast<DWORD>(SS_NOPREFIX | (control.centred ? SS_CENTER : SS_LEFT)),
              0};
    case Kind::kFrame:
      return {"BUTTON", BS_GROUPBOX, 0};
    case Kind::kOptionButton:
      return {"BUTTON", BS_AUTORADIOBUTTON, 0};
    case Kind::kDriveList:
      return {"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
    case Kind::kFolderList:
      return {"LISTBOX",
              LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL |
                  WS_TABSTOP,
              WS_EX_CLIENTEDGE};
    case Kind::kList:
      return {"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
              WS_EX_CLIENTEDGE};
    case Kind::kTable:
      return {WC_LISTVIEWA, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP,
              WS_EX_CLIENTEDGE};
    case Kind::kTextBox:
      return {"EDIT", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case Kind::kButton:
      return {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    case Kind::kProgressBar:
      return {PROGRESS_CLASSA, 0, 0};
  }
  return {"STATIC", 0, 0};
}

// A closed drop-down list is as tall as its selection field, which the item height it is
// given sets: adjust that until the list has the designed height (what the field adds to the
// height given differs between systems).
void FitDropDownHeight(HWND combo, int height) {
  int given = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0));
  for (int attempt = 0; attempt < 4; ++attempt) {
    RECT box;
    GetWindowRect(combo, &box);
    const int now = box.bottom - box.top;
    if (now == height) return;
    given += height - now;
    SendMessageA(combo, CB_SETITEMHEIGHT, WPARAM(-1), given);
  }
}

}  // namespace

DesignedWindow::DesignedWindow(const design::Window& design, Border border, HWND owner)
    : design_(design) {
  RegisterClassOnce();
  const Styles styles = WindowStyles(border);
  const design::Pixels client = ScreenPlace(design.client);
  RECT outer{0, 0, client.width, client.height};
  AdjustWindowRectEx(&outer, styles.style, !design.menus.empty(), styles.extended);
  handle_ =
      CreateWindowExA(styles.extended, kClassName, design.caption, styles.style, CW_USEDEFAULT,
                      CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, owner,
                      nullptr, GetModuleHandleA(nullptr), nullptr);
  SetWindowLongPtrA(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
  MakeMenus();
  SetClientSize();
  MakeControls();
}

DesignedWindow::~DesignedWindow() {
  Destroy();
}

void DesignedWindow::MakeMenus() {
  if (design_.menus.empty()) return;
  HMENU bar = CreateMenu();
  for (const design::Menu& menu : design_.menus) {
    HMENU popup = CreatePopupMenu();
    for (const char* item : menu.items) {
      AppendMenuA(popup, MF_STRING, kFirstMenuCommand + menuItems_.size(), item);
      menuItems_.push_back(item);
    }
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), menu.caption);
  }
  SetMenu(handle_, bar);
}

// The outer size was reckoned for a menu bar of one line; set the client area exactly.
void DesignedWindow::SetClientSize() {
  const design::Pixels client = ScreenPlace(design_.client);
  RECT inner;
  RECT outer;
  GetClientRect(handle_, &inner);
  GetWindowRect(handle_, &outer);
  const int width = (outer.right - outer.left) + client.width - inner.right;
  const int height = (outer.bottom - outer.top) + client.height - inner.bottom;
  SetWindowPos(handle_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DesignedWindow::MakeControls() {
  std::vector<std::size_t> order(design_.controls.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::stable_sort(order, {}, [&](std::size_t i) { return design_.controls[i].tab; });
  // The arrow keys move among a frame's option buttons in the order they were made: make them
  // from the top down, so that Down moves down. Tab enters the group on its checked button
  // alone, so the group's place in the tab order stays as designed.
  for (auto run = order.begin(); run != order.end();) {
    auto isOptionOf = [&](std::size_t i, const char* frame) {
      const design::Control& control = design_.controls[i];
      return control.kind == design::Kind::kOptionButton && control.frame == frame;
    };
    const char* frame = design_.controls[*run].frame;
    auto end = run;
    while (end != order.end() && isOptionOf(*end, frame)) ++end;
    if (end == run) {
      ++run;
      continue;
    }
    std::stable_sort(run, end, [&](std::size_t a, std::size_t b) {
      return design_.controls[a].place.top < design_.controls[b].place.top;
    });
    run = end;
  }

  controls_.assign(design_.controls.size(), nullptr);
  const char* optionGroup = nullptr;  // the frame of the option buttons made last
  for (const std::size_t i : order) {
    const design::Control& control = design_.controls[i];
    const ControlClass kind = ClassOf(control);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | kind.style;
    if (control.severalLines) style |= LBS_EXTENDEDSEL;
    const bool option = control.kind == design::Kind::kOptionButton;
    if (!option || control.frame != optionGroup) style |= WS_GROUP;
    optionGroup = option ? control.frame : nullptr;
    const design::Pixels place = ScreenPlace(design::PlaceInClient(design_, control));
    const int height =
        place.height +
        (control.kind == design::Kind::kDriveList ? ScreenPixels(kDropDownHeight) : 0);
    HWND made = CreateWindowExA(kind.extended, kind.name, control.text, style, place.left,
                                place.top, place.width, height, handle_,
                                reinterpret_cast<HMENU>(INT_PTR{kFirstControlId} + INT_PTR(i)),
                                GetModuleHandleA(nullptr), nullptr);
    SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(DesignFont(control.font)), FALSE);
    if (control.kind == design::Kind::kDriveList) FitDropDownHeight(made, place.height);
    controls_[i] = made;
  }
  // A frame lies under the controls inside it, or it would hide them; it takes no focus, so
  // its place in the order Tab follows does not matter.
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (design_.controls[i].kind == design::Kind::kFrame)
      SetWindowPos(controls_[i], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

HWND DesignedWindow::Control(std::string_view name) const {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (name == design_.controls[i].name) return controls_[i];
  }
  return nullptr;
}

bool DesignedWindow::IsButton(std::string_view name) const {
  for (const design::Control& control : design_.controls) {
    if (name == control.name) return control.kind == design::Kind::kButton;
  }
  return false;
}

std::string_view DesignedWindow::NameOf(HWND control) const {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i] == control && control != nullptr) return design_.controls[i].name;
  }
  return {};
}

int DesignedWindow::MenuCommand(std::string_view item) const {
  for (std::size_t i = 0; i < menuItems_.size(); ++i) {
    if (item == menuItems_[i]) return kFirstMenuCommand + static_cast<int>(i);
  }
  return 0;
}

void DesignedWindow::Show() {
  ShowWindow(handle_, SW_SHOWNORMAL);
  SetForegroundWindow(handle_);
  UpdateWindow(handle_);
  // Focus starts on the focusable control with the lowest tab index.
  HWND first = GetNextDlgTabItem(handle_, nullptr, FALSE);
  if (first != nullptr) SetFocus(first);
  lastFocus_ = first;
}

void DesignedWindow::Destroy() {
  if (handle_ == nullptr) return;
  HWND handle = handle_;
  handle_ = nullptr;
  SetWindowLongPtrA(handle, GWLP_USERDATA, 0);
  DestroyWindow(handle);
}

DesignedWindow* DesignedWindow::Of(HWND handle) {
  HWND root = handle ? GetAncestor(handle, GA_ROOT) : nullptr;
  if (root == nullptr) return nullptr;
  if (GetWindowLongPtrA(root, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&Procedure))
    return nullptr;
  return reinterpret_cast<DesignedWindow*>(GetWindowLongPtrA(root, GWLP_USERDATA));
}

LRESULT CALLBACK DesignedWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  auto* self = reinterpret_cast<DesignedWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT DesignedWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (lParam != 0) {
        const std::size_t index = static_cast<std::size_t>(id - kFirstControlId);
        if (id < kFirstControlId || index >= controls_.size())
          return OnMessage(message, wParam, lParam);  // a control made beside the design
        OnCommand(design_.controls[index].name, HIWORD(wParam));
      } else if (id >= kFirstMenuCommand &&
                 static_cast<std::size_t>(id - kFirstMenuCommand) < menuItems_.size()) {
        OnMenuItem(menuItems_[static_cast<std::size_t>(id - kFirstMenuCommand)]);
      } else if (id == IDOK) {
        // Enter, which IsDialogMessage sends as IDOK unless the focused button has taken the
        // default look (as Tab gives it): the focused button is pressed all the same.
        const std::string_view focused = NameOf(GetFocus());
        if (IsButton(focused)) {
          OnCommand(focused, BN_CLICKED);
        } else {
          OnEnter(focused);
        }
      }
      return 0;
    }
    case WM_CLOSE:
      OnCloseRequest();
      return 0;
    case WM_ACTIVATE:
      // As a dialog does: the control that had the focus gets it back when the window is
      // active again (after a message box, say), so Enter and Tab go on where they were.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focused = GetFocus();
        if (focused != nullptr && IsChild(handle_, focused)) lastFocus_ = focused;
      } else {
        HWND target = lastFocus_ != nullptr && IsWindow(lastFocus_) && IsWindowEnabled(lastFocus_)
                          ? lastFocus_
                          : GetNextDlgTabItem(handle_, nullptr, FALSE);
        if (target != nullptr) SetFocus(target);
      }
      return 0;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (OnDrawItem(NameOf(item.hwndItem), item)) return TRUE;
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HBRUSH brush =
          OnControlColours(NameOf(reinterpret_cast<HWND>(lParam)), reinterpret_cast<HDC>(wParam));
      if (brush != nullptr) return reinterpret_cast<LRESULT>(brush);
      break;
    }
    default:
      break;
  }
  return OnMessage(message, wParam, lParam);
}

LRESULT DesignedWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(handle_, message, wParam, lParam);
}

void RetireLater(std::unique_ptr<DesignedWindow> window) {
  if (!window) return;
  window->Destroy();
  Retired().push_back(std::move(window));
}

void DeleteRetired() {
  Retired().clear();
}

}  // namespace qm::win32

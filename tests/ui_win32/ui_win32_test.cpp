// The Win32 windows, run under Wine with its null graphics driver (or on Windows): their
// design, the setup flow, the main window's commands and the program's order of windows.
// Message boxes are the system's own, answered from a script as they appear.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it uses.
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/backup_emptying.h"
#include "app/settings_file.h"
#include "app/setup.h"
#include "ui_win32/about_window.h"
#include "ui_win32/design_font.h"
#include "ui_win32/main_window.h"
#include "ui_win32/message_loop.h"
#include "ui_win32/program.h"
#include "ui_win32/progress_window.h"
#include "ui_win32/restore_window.h"
#include "ui_win32/screen_scale.h"
#include "ui_win32/setup_window.h"
#include "ui_win32/start_window.h"
#include "ui_win32/text_fit.h"
#include "ui_win32/win32_windows.h"
#include "view/window_designs.h"

namespace qm::win32 {
namespace {
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::string TextOf(HWND window) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)), '\0');
  GetWindowTextA(window, text.data(), static_cast<int>(text.size() + 1));
  return text;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Lets the windows run until `done`, or five seconds.
bool PumpUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    ProcessPendingMessages();
    DeleteRetired();
    Sleep(5);
  }
  return true;
}

// The system's message boxes, answered from a script as they appear (a CBT hook sees each
// one activated) and recorded as "style: text".
class ScriptedMessages {
 public:
  ScriptedMessages() {
    current_ = this;
    hook_ = SetWindowsHookExA(WH_CBT, &Hook, nullptr, GetCurrentThreadId());
  }
  ~ScriptedMessages() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }

  std::vector<std::string> shown;
  std::vector<std::string> titles;
  std::deque<int> answers;  // IDYES or IDNO, for the questions in turn; IDNO when none is left

 private:
  // A box is activated before its texts are in: it is read and answered a moment later,
  // from its own modal loop.
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && current_ != nullptr) {
      const HWND box = reinterpret_cast<HWND>(wParam);
      char windowClass[16] = {};
      GetClassNameA(box, windowClass, sizeof windowClass);
      if (std::string(windowClass) == "#32770" && current_->seen_.insert(box).second) {
        current_->waiting_.push_back(box);
        SetTimer(nullptr, 0, 10, &AnswerWaiting);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static void CALLBACK AnswerWaiting(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (current_ == nullptr) return;
    std::vector<HWND> boxes;
    boxes.swap(current_->waiting_);
    for (const HWND box : boxes) {
      if (IsWindow(box)) current_->Answer(box);
    }
  }

  void Answer(HWND box) {
    titles.push_back(TextOf(box));
    int answer = IDOK;
    std::string style = "64";
    if (GetDlgItem(box, IDYES) != nullptr) {
      style = "4";
      answer = answers.empty() ? IDNO : answers.front();
      if (!answers.empty()) answers.pop_front();
    } else if (IconOf(box) == LoadIconA(nullptr, MAKEINTRESOURCEA(32515))) {  // IDI_EXCLAMATION
      style = "48";
    }
    shown.push_back(style + ": " + MessageText(box));
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
  }

  // The box's text: its one label that is not an icon.
  static std::string MessageText(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      char windowClass[16] = {};
      GetClassNameA(child, windowClass, sizeof windowClass);
      if (std::string(windowClass) == "Static" &&
          (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON &&
          GetWindowTextLengthA(child) > 0)
        return TextOf(child);
    }
    return "";
  }

  static HICON IconOf(HWND box) {
    HICON icon = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr && icon == nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
        icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
    }
    return icon;
  }

  static inline ScriptedMessages* current_ = nullptr;
  HHOOK hook_;
  std::set<HWND> seen_;
  std::vector<HWND> waiting_;
};

// Records each status text the progress window's status label is given while the window is
// on screen.
class ShownStatuses {
 public:
  ShownStatuses() {
    current_ = this;
    hook_ = SetWindowsHookExA(WH_CALLWNDPROCRET, &Hook, nullptr, GetCurrentThreadId());
  }
  ~ShownStatuses() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  std::vector<std::string> texts;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_SETTEXT && current_ != nullptr) {
      const DesignedWindow* window = DesignedWindow::Of(message->hwnd);
      if (window != nullptr && window->Control("statusLabel") == message->hwnd &&
          IsWindowVisible(message->hwnd))
        current_->texts.push_back(TextOf(message->hwnd));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline ShownStatuses* current_ = nullptr;
  HHOOK hook_;
};

std::string NameOfFocus(const DesignedWindow& window) {
  for (const design::Control& control : window.design().controls) {
    if (window.Control(control.name) == GetFocus()) return control.name;
  }
  return "(elsewhere)";
}

void PressKey(const DesignedWindow& window, WPARAM key) {
  MSG message{GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
  if (!IsDialogMessageA(window.handle(), &message)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  ProcessPendingMessages();
}

// The controls Tab visits, from the one that has the focus round to it again.
Lines TabOrder(const DesignedWindow& window) {
  Lines names;
  const HWND first = GetFocus();
  do {
    names.push_back(NameOfFocus(window));
    PressKey(window, VK_TAB);
  } while (GetFocus() != first && names.size() < 20);
  return names;
}

// The list box line of that text; -1 when there is none.
int LineOf(HWND list, const std::string& wanted) {
  for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
    std::string text(static_cast<std::size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)), '\0');
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    if (text == wanted) return i;
  }
  return -1;
}

Lines Menus(const DesignedWindow& window) {
  Lines captions;
  HMENU bar = GetMenu(window.handle());
  auto text = [](HMENU menu, int position) {
    char caption[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(position), caption, sizeof caption, MF_BYPOSITION);
    return std::string(caption);
  };
  for (int i = 0; bar != nullptr && i < GetMenuItemCount(bar); ++i) {
    captions.push_back(text(bar, i));
    HMENU items = GetSubMenu(bar, i);
    for (int j = 0; j < GetMenuItemCount(items); ++j) captions.push_back("  " + text(items, j));
  }
  return captions;
}

design::Pixels PlaceOf(const DesignedWindow& window, HWND control) {
  RECT box;
  GetWindowRect(control, &box);
  MapWindowPoints(nullptr, window.handle(), reinterpret_cast<POINT*>(&box), 2);
  return {box.left, box.top, box.right - box.left, box.bottom - box.top};
}

// Caption, client area, and every control's place, text and font as the design has them.
void ExpectDesign(const DesignedWindow& window) {
  const design::Window& design = window.design();
  SCOPED_TRACE(design.name);
  EXPECT_EQ(TextOf(window.handle()), design.caption);
  RECT client;
  GetClientRect(window.handle(), &client);
  EXPECT_EQ(client.right, ScreenPlace(design.client).width);
  EXPECT_EQ(client.bottom, ScreenPlace(design.client).height);
  for (const design::Control& control : design.controls) {
    HWND made = window.Control(control.name);
    ASSERT_NE(made, nullptr) << control.name;
    EXPECT_EQ(PlaceOf(window, made), ScreenPlace(design::PlaceInClient(design, control)))
        << control.name;
    const bool showsItsText =
        control.kind != design::Kind::kTextBox && control.kind != design::Kind::kDriveList &&
        control.kind != design::Kind::kFolderList && control.kind != design::Kind::kList &&
        control.kind != design::Kind::kTable;
    if (showsItsText) {
      EXPECT_EQ(TextOf(made), control.text) << control.name;
    }
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(made, WM_GETFONT, 0, 0)),
              DesignFont(control.font))
        << control.name;
  }
}

// Each label, button, frame caption and option text fits its room (TextFits, the rule the
// fonts are sized by), measured in the control itself.
void ExpectTextsFit(const DesignedWindow& window) {
  for (const design::Control& control : window.design().controls) {
    HWND made = window.Control(control.name);
    HDC dc = GetDC(made);
    HGDIOBJ old = SelectObject(dc, DesignFont(control.font));
    EXPECT_TRUE(TextFits(dc, control)) << window.design().name << " " << control.name;
    SelectObject(dc, old);
    ReleaseDC(made, dc);
  }
}

// A simulator folder and a current directory for the program, in a temporary folder of the
// Windows view (the test prefix's C: drive under Wine).
class Win32WindowTest : public ::testing::Test {
 protected:
  Win32WindowTest() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    static int made = 0;
    root_ = fs::path(temp) / ("quillmoor-windows-" + std::to_string(GetCurrentProcessId()) + "-" +
                              std::to_string(++made));
    WriteFile(root_ / "FS2002" / "fs2002.exe", "MZ");
    fs::create_directories(root_ / "work" / "Temp_Path");
    previous_ = fs::current_path();
    fs::current_path(root_ / "work");
    rootPath_ = *ExistingFolder(root_.string());
    fsPath_ = rootPath_ + "\\FS2002";
  }
  ~Win32WindowTest() override {
    AboutWindow::CloseCurrent();
    DeleteRetired();
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  void UseSimulator() {
    settings.fsPath = fsPath_;
    DeriveSimFolders(settings);
    settings.backupFolder = BackupFolderPath();
  }
  fs::path Host(const std::string& belowRoot) const { return root_ / belowRoot; }
  fs::path Work() const { return root_ / "work"; }

  fs::path root_;
  fs::path previous_;
  std::string rootPath_;  // as the program spells it
  std::string fsPath_;
  Settings settings;
  Win32Windows windows;
  ScriptedMessages messages;
};

SetupWindow::Actions CountingActions(int& saved, int& quits, int& abouts) {
  return {[&saved] { ++saved; }, [&quits] { ++quits; }, [&abouts] { ++abouts; }};
}

// The room a text needs in each kind of control: a frame's caption keeps its indent on both
// sides, an option button's text comes after its box, a push button's stays inside its edges;
// a label cannot wrap inside a word.
TEST(TextFitTest, EachKindOfControlLeavesItsTextItsRoom) {
  struct Case {
    design::Kind kind;
    const char* text;
    int margins;  // pixels beside the text, both sides together
  };
  const Case cases[] = {
      {design::Kind::kFrame, "Select the version of your Microsoft Flight Simulator", 16},
      {design::Kind::kOptionButton, "Microsoft Flight Simulator 2002", 18},
      {design::Kind::kButton, "REMOVE SELECTED AIRCRAFT", 8},
      {design::Kind::kLabel, "Current_Directory:", 0},
  };
  // The face the system gives for MS Sans Serif, whose ink stays within its extent here.
  HFONT font = FittingFont({}, "MS Sans Serif", OUT_DEFAULT_PRECIS);
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  for (const Case& test : cases) {
    RECT measured{};
    DrawTextA(screen, test.text, -1, &measured, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    const int height = 17 * design::kTwipsPerPixel;
    auto placeOf = [&](int widthInPixels) {
      return design::Control{"control",
                             test.kind,
                             test.text,
                             {0, 0, widthInPixels * design::kTwipsPerPixel, height},
                             0};
    };
    EXPECT_TRUE(TextFits(screen, placeOf(measured.right + test.margins))) << test.text;
    EXPECT_FALSE(TextFits(screen, placeOf(measured.right + test.margins - 1))) << test.text;
  }
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
}

// A face wider than MS Sans Serif in its place gets the dialog font smaller, at a size where
// every designed dialog-font text fits.
TEST(TextFitTest, AWiderFaceGetsASmallerDialogFontThatFits) {
  constexpr const char* kWideFace = "DejaVu Sans";
  HFONT wide = FittingFont({}, kWideFace, OUT_DEFAULT_PRECIS);
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, wide);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(screen, LF_FACESIZE, face);
  LOGFONTA chosen{};
  GetObjectA(wide, sizeof chosen, &chosen);
  const int eightPoints = MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
  for (const design::Window* window : design::kAllWindows) {
    for (const design::Control& control : window->controls) {
      if (control.font.points == 0) {
        EXPECT_TRUE(TextFits(screen, control)) << window->name << " " << control.name;
      }
    }
  }
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  DeleteObject(wide);
  if (std::string(face) != kWideFace) GTEST_SKIP() << "no " << kWideFace << " here";
  EXPECT_LT(-chosen.lfHeight, eightPoints);
}

// The DPI the run is set to (QUILLMOOR_EXPECTED_DPI, 96 when unset) is the one the windows
// are scaled by, so a run meant for another DPI cannot pass at 96 unnoticed.
TEST(ScreenScaleTest, TheWindowsScaleWithTheSystemsDpi) {
  const char* expected = std::getenv("QUILLMOOR_EXPECTED_DPI");
  const int dotsPerInch = expected ? std::atoi(expected) : 96;
  EXPECT_EQ(ScreenDotsPerInch(), dotsPerInch);
  EXPECT_EQ(ScreenPixels(96), dotsPerInch);
  const design::Pixels client = ScreenPlace(design::kSetupWindow.client);
  EXPECT_EQ(client.width, design::ToPixels(design::kSetupWindow.client).width * dotsPerInch / 96);
  // The dialog font grows with the windows: 8 points are 8/72 of an inch.
  LOGFONTA font{};
  GetObjectA(DesignFont({}), sizeof font, &font);
  EXPECT_GE(-font.lfHeight, MulDiv(8 * 3, dotsPerInch, 72 * 4));
}

TEST_F(Win32WindowTest, EveryWindowIsLaidOutAsDesigned) {
  StartWindow start([] {});
  ExpectDesign(start);
  ExpectTextsFit(start);

  int saved = 0, quits = 0, abouts = 0;
  SetupWindow setup(settings, windows, CountingActions(saved, quits, abouts));
  setup.Show();
  ExpectDesign(setup);
  ExpectTextsFit(setup);
  EXPECT_EQ(TextOf(setup.Control("folderText")), rootPath_ + "\\work");  // the current directory
  EXPECT_TRUE(GetWindowLongA(setup.Control("folderText"), GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(SendMessageA(setup.Control("version1Button"), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(NameOfFocus(setup), "exitButton");
  EXPECT_EQ(TabOrder(setup), (Lines{"exitButton", "nextButton", "folderText", "folderList",
                                    "driveList", "version1Button"}));
  EXPECT_EQ(Menus(setup), (Lines{"About", "  About Quillmoor v3.1"}));

  UseSimulator();
  MainWindow main(settings, windows, {[] {}, [] {}});
  main.Show();
  ExpectDesign(main);
  ExpectTextsFit(main);
  EXPECT_EQ(NameOfFocus(main), "removeButton");
  EXPECT_EQ(TabOrder(main), (Lines{"removeButton", "aircraftList"}));
  EXPECT_EQ(Menus(main), (Lines{"Temporaly_Folder", "  Empty Folder", "  Restore...", "Aircraft",
                                "  What Would Go...\tF3", "  Load the List Again\tF5",
                                "  Find...\tCtrl+F", "About", "  About Quillmoor v3.1"}));
  EXPECT_TRUE(GetWindowLongA(main.handle(), GWL_STYLE) & WS_THICKFRAME);  // sizable

  ProgressWindow progress;
  progress.ShowPainted();
  ExpectDesign(progress);
  ExpectTextsFit(progress);
  LOGFONTA status{};
  GetObjectA(DesignFont({12, true, true}), sizeof status, &status);
  // 12 points: 16 pixels at 96 DPI; elsewhere, the size at which its texts fit, from 12 points
  // down.
  if (ScreenDotsPerInch() == 96) {
    EXPECT_EQ(status.lfHeight, -16);
  }
  EXPECT_LE(-status.lfHeight, MulDiv(12, ScreenDotsPerInch(), 72));
  EXPECT_GE(-status.lfHeight, MulDiv(9, ScreenDotsPerInch(), 72));
  EXPECT_EQ(status.lfWeight, FW_BOLD);
  EXPECT_TRUE(status.lfItalic);

  AboutWindow* about = AboutWindow::ShowSingle();
  ExpectDesign(*about);
  ExpectTextsFit(*about);
  EXPECT_EQ(NameOfFocus(*about), "okButton");

  RestoreWindow restore({{"Cessna Floats", "C172", "", BackupFolderState::kComplete}},
                        main.handle(), {[](const std::string&) {}, [] {}});
  restore.Show();
  ExpectDesign(restore);
  ExpectTextsFit(restore);
  EXPECT_EQ(NameOfFocus(restore), "restoreButton");
  EXPECT_EQ(TabOrder(restore), (Lines{"restoreButton", "cancelButton", "backupList"}));
  restore.Close();

  // The fixed windows have no sizing border; only the setup, About and restore windows a close box.
  for (const DesignedWindow* window :
       std::initializer_list<const DesignedWindow*>{&start, &setup, &progress, about}) {
    const LONG style = GetWindowLongA(window->handle(), GWL_STYLE);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX))
        << window->design().name;
    EXPECT_EQ((style & WS_SYSMENU) != 0, window == &setup || window == about)
        << window->design().name;
  }
}

TEST_F(Win32WindowTest, TheSetupWindowFollowsTheFolderListAndTrimsADriveRoot) {
  int saved = 0, quits = 0, abouts = 0;
  SetupWindow setup(settings, windows, CountingActions(saved, quits, abouts));
  EXPECT_EQ(settings.fsPath, rootPath_ + "\\work");
  EXPECT_EQ(settings.fsVersion, 1);

  setup.SetFolder("C:\\");
  EXPECT_EQ(TextOf(setup.Control("folderText")), "C:");
  EXPECT_EQ(settings.fsPath, "C:");
  SendMessageA(setup.Control("nextButton"), BM_CLICK, 0, 0);  // no simulator directly under C:
  EXPECT_EQ(messages.shown, Lines{"48: " + std::string(kNotFsFolderMessage)});
  EXPECT_EQ(messages.titles, Lines{"Quillmoor v3.1 - Message"});
  EXPECT_FALSE(fs::exists(Work() / "quilmo_set.cfg"));
  EXPECT_EQ(saved, 0);

  // Opening a line of the folder list (here by Enter) makes it the folder.
  setup.SetFolder(rootPath_);
  HWND folders = setup.Control("folderList");
  const int line = LineOf(folders, "FS2002");
  ASSERT_GE(line, 0);
  SendMessageA(folders, LB_SETCURSEL, line, 0);
  SetFocus(folders);
  PressKey(setup, VK_RETURN);
  EXPECT_EQ(TextOf(setup.Control("folderText")), fsPath_);
  EXPECT_EQ(settings.fsPath, fsPath_);

  SendMessageA(setup.Control("version3Button"), BM_CLICK, 0, 0);
  EXPECT_EQ(settings.fsVersion, 3);
  SendMessageA(setup.Control("nextButton"), BM_CLICK, 0, 0);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(messages.shown.back(), "64: Settings file created successfully!");
  EXPECT_EQ(ReadFile(Work() / "quilmo_set.cfg"), fsPath_ + "\r\n3");
  EXPECT_EQ(settings.aircraftPath, fsPath_ + "\\");
  EXPECT_EQ(quits, 0);
}

TEST_F(Win32WindowTest, LeavingTheSetupWindowWithoutSavingEndsTheProgram) {
  for (const bool useExit : {true, false}) {
    int saved = 0, quits = 0, abouts = 0;
    SetupWindow setup(settings, windows, CountingActions(saved, quits, abouts));
    setup.SetFolder(fsPath_);  // NEXT STEP would save it
    setup.Show();
    if (useExit) {
      SendMessageA(setup.Control("exitButton"), BM_CLICK, 0, 0);
    } else {
      SendMessageA(setup.handle(), WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(quits, 1) << useExit;
    EXPECT_FALSE(fs::exists(Work() / "quilmo_set.cfg"));
  }
}

TEST_F(Win32WindowTest, TheOptionButtonsAreOneTabStopOnTheCheckedOne) {
  int saved = 0, quits = 0, abouts = 0;
  SetupWindow setup(settings, windows, CountingActions(saved, quits, abouts));
  setup.Show();
  SendMessageA(setup.Control("version2Button"), BM_CLICK, 0, 0);
  SetFocus(setup.Control("driveList"));
  PressKey(setup, VK_TAB);
  EXPECT_EQ(NameOfFocus(setup), "version2Button");
  PressKey(setup, VK_DOWN);  // the arrow keys move among them as they stand, and check
  EXPECT_EQ(NameOfFocus(setup), "version3Button");
  EXPECT_EQ(settings.fsVersion, 3);
  PressKey(setup, VK_UP);
  PressKey(setup, VK_UP);
  EXPECT_EQ(NameOfFocus(setup), "version1Button");
  EXPECT_EQ(settings.fsVersion, 1);
  PressKey(setup, VK_TAB);
  EXPECT_EQ(NameOfFocus(setup), "exitButton");
}

// A drive picked in the drive list shows its folder (its root, unless the current folder is
// on it); picking the drive shown keeps the folder.
TEST_F(Win32WindowTest, PickingADriveShowsItsFolders) {
  int saved = 0, quits = 0, abouts = 0;
  SetupWindow setup(settings, windows, CountingActions(saved, quits, abouts));
  setup.SetFolder(fsPath_);
  HWND drives = setup.Control("driveList");
  auto pick = [&](const char* drive) {
    const LRESULT index =
        SendMessageA(drives, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(drive));
    ASSERT_NE(index, CB_ERR) << drive;
    SendMessageA(drives, CB_SETCURSEL, index, 0);
    SendMessageA(setup.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(drives), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(drives));
  };
  pick("C:");  // the drive shown
  EXPECT_EQ(setup.folders().Path(), fsPath_);
  pick("Z:");  // Wine's drive for the host's root
  EXPECT_EQ(setup.folders().Path(), "Z:\\");
  EXPECT_EQ(settings.fsPath, "Z:");
  EXPECT_EQ(TextOf(setup.Control("folderText")), "Z:");
  pick("C:");  // back to the current folder
  EXPECT_EQ(setup.folders().Path(), rootPath_ + "\\work");
  EXPECT_TRUE(messages.shown.empty());
}

// A folder of the list that has gone since it was listed says why, and the folder stays.
TEST_F(Win32WindowTest, AFolderThatCannotBeOpenedSaysWhy) {
  fs::create_directories(Host("FS2002\\Gone"));
  int saved = 0, quits = 0, abouts = 0;
  SetupWindow setup(settings, windows, CountingActions(saved, quits, abouts));
  setup.SetFolder(fsPath_);
  setup.Show();
  fs::remove(Host("FS2002\\Gone"));
  HWND folders = setup.Control("folderList");
  const int line = LineOf(folders, "Gone");
  ASSERT_GE(line, 0);
  SendMessageA(folders, LB_SETCURSEL, line, 0);
  SendMessageA(setup.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(folders), LBN_DBLCLK),
               reinterpret_cast<LPARAM>(folders));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].starts_with("48: This folder cannot be read: open folder \"" +
                                            fsPath_ + "\\Gone\""))
      << messages.shown[0];
  EXPECT_EQ(TextOf(setup.Control("folderText")), fsPath_);
}

// After a message box the focus is where it was, so Enter goes on pressing that button.
TEST_F(Win32WindowTest, TheFocusComesBackAfterAMessageBox) {
  int saved = 0, quits = 0, abouts = 0;
  SetupWindow setup(settings, windows, CountingActions(saved, quits, abouts));
  setup.SetFolder("C:\\");
  setup.Show();
  SetFocus(setup.Control("nextButton"));
  PressKey(setup, VK_RETURN);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(NameOfFocus(setup), "nextButton");
  PressKey(setup, VK_RETURN);
  EXPECT_EQ(messages.shown.size(), 2u);
}

// Enter presses the button that has the focus, in every window; none is a default button.
TEST_F(Win32WindowTest, EnterPressesTheFocusedButton) {
  int saved = 0, quits = 0, abouts = 0;
  SetupWindow setup(settings, windows, CountingActions(saved, quits, abouts));
  setup.SetFolder("C:\\");
  setup.Show();
  SetFocus(setup.Control("nextButton"));
  PressKey(setup, VK_RETURN);
  EXPECT_EQ(messages.shown, Lines{"48: " + std::string(kNotFsFolderMessage)});
  SetFocus(setup.Control("exitButton"));
  PressKey(setup, VK_RETURN);
  EXPECT_EQ(quits, 1);

  AboutWindow* about = AboutWindow::ShowSingle();
  SetFocus(about->Control("okButton"));
  PressKey(*about, VK_RETURN);
  EXPECT_EQ(AboutWindow::Current(), nullptr);
}

TEST_F(Win32WindowTest, MessageBoxesAreTitledAndStyledAsDesigned) {
  messages.answers = {IDYES, IDNO};
  EXPECT_EQ(windows.ShowMessage("Sure?", MessageStyle::kYesNo), MessageAnswer::kYes);
  EXPECT_EQ(windows.ShowMessage("Really?", MessageStyle::kYesNo), MessageAnswer::kNo);
  EXPECT_EQ(windows.ShowMessage("Done & dusted.", MessageStyle::kOkInformation),
            MessageAnswer::kOk);
  EXPECT_EQ(windows.ShowMessage("Careful.", MessageStyle::kOkExclamation), MessageAnswer::kOk);
  EXPECT_EQ(messages.shown,
            (Lines{"4: Sure?", "4: Really?", "64: Done & dusted.", "48: Careful."}));
  EXPECT_EQ(messages.titles, Lines(4, "Quillmoor v3.1 - Message"));
}

// The work that drives the progress window does not return to the message loop: each
// refresh paints at once, leaving nothing waiting to be painted.
TEST_F(Win32WindowTest, TheProgressWindowPaintsEachChangeWhenAsked) {
  windows.ShowProgress();
  ProgressWindow& progress = *windows.progressWindow();
  EXPECT_TRUE(IsWindowVisible(progress.handle()));
  EXPECT_FALSE(GetUpdateRect(progress.handle(), nullptr, FALSE));
  windows.SetProgressMin(0);
  windows.SetProgressMax(4);
  AdvanceProgress(windows);
  EXPECT_EQ(progress.BarPosition(), ProgressWindow::kBarSteps / 4);
  EXPECT_FALSE(GetUpdateRect(progress.Control("progressBar"), nullptr, FALSE));
  AnnounceStatus(windows, "Getting Panels");
  EXPECT_EQ(TextOf(progress.Control("statusLabel")), "Getting Panels");
  EXPECT_FALSE(GetUpdateRect(progress.Control("statusLabel"), nullptr, FALSE));
  windows.CloseProgress();
  windows.ShowProgress();  // loaded afresh, with its design texts
  EXPECT_EQ(TextOf(windows.progressWindow()->Control("statusLabel")), "-None-");
  EXPECT_EQ(windows.progressWindow()->BarPosition(), 0);
}

class MainWindowTest : public Win32WindowTest {
 protected:
  MainWindowTest() {
    WriteFile(Host("FS2002\\Aircraft\\C172\\aircraft.cfg"),
              "[fltsim.0]\r\ntitle=Cessna\r\n[fltsim.1]\r\ntitle=Cessna Floats\r\ntexture=f\r\n");
    WriteFile(Host("FS2002\\Aircraft\\C172\\texture.f\\floats.bmp"), "f");
    WriteFile(Host("FS2002\\Aircraft\\Piper\\aircraft.cfg"), "[fltsim.0]\r\ntitle=Piper\r\n");
    UseSimulator();
    main = std::make_unique<MainWindow>(
        settings, windows, MainWindow::Actions{[] {}, [] { AboutWindow::ShowSingle(); }});
    main->Load();
    main->Show();
  }
  Lines ListLines() const {
    Lines lines;
    HWND list = main->Control("aircraftList");
    for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
      std::string line(static_cast<std::size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)), '\0');
      SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
      lines.push_back(line);
    }
    return lines;
  }
  // Selects `row` alone, or adds it to the selection, as a click or a Ctrl-click does.
  void Select(int row, bool adding = false) {
    HWND list = main->Control("aircraftList");
    if (!adding) SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, row);
  }
  // A key pressed in the main window, through the message loop.
  void Press(WPARAM key) {
    PostMessageA(main->Control("aircraftList"), WM_KEYDOWN, key, 0);
    ProcessPendingMessages();
  }
  void ClickRemove() { SendMessageA(main->Control("removeButton"), BM_CLICK, 0, 0); }
  void PickMenuItem(const char* item) {
    SendMessageA(main->handle(), WM_COMMAND, main->MenuCommand(item), 0);
  }

  std::unique_ptr<MainWindow> main;
};

TEST_F(MainWindowTest, ARemovalFromTheWindowEndsWithTheListUpdated) {
  EXPECT_EQ(ListLines(), (Lines{"Cessna", "Cessna Floats", "Piper"}));
  ClickRemove();  // nothing selected: nothing happens
  EXPECT_TRUE(messages.shown.empty());

  Select(1);
  messages.answers = {IDYES};
  ShownStatuses statuses;
  ClickRemove();
  EXPECT_EQ(messages.shown, (Lines{"4: Confirm to delete the selected aircraft's files?",
                                   "64: Remove process completed."}));
  EXPECT_EQ(ListLines(), (Lines{"Cessna", "Piper"}));
  EXPECT_EQ(windows.SelectedLines(), std::vector<int>{1});  // the line after the removed one
  EXPECT_EQ(windows.progressWindow(), nullptr);             // unloaded again afterwards
  // Every stage of the removal was on screen; the list changed in place, with no load.
  ASSERT_FALSE(statuses.texts.empty());
  EXPECT_EQ(statuses.texts.front(), "Gathering Information");
  EXPECT_EQ(std::count(statuses.texts.begin(), statuses.texts.end(), "Getting Aircrafts"), 0);
  EXPECT_EQ(ReadFile(Work() / "Temp_Path" / "C172" / "texture.f" / "floats.bmp"), "f");
  EXPECT_FALSE(fs::exists(Host("FS2002\\Aircraft\\C172\\texture.f")));
}

// In a list longer than the window, a removal changes its lines in place: the lines it did not
// touch are the same lines still (their item data stays), the list stays scrolled where it was,
// and only the line after the removed one is selected. A restore brings the line back in its
// place.
TEST_F(MainWindowTest, ARemovalInALongListChangesItInPlace) {
  for (int i = 10; i < 70; ++i) {
    const std::string name = "Plane" + std::to_string(i);
    WriteFile(Host("FS2002\\Aircraft\\" + name + "\\aircraft.cfg"),
              "[fltsim.0]\r\ntitle=" + name + "\r\n");
  }
  main->Load();
  HWND list = main->Control("aircraftList");
  ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 63);
  SendMessageA(list, LB_SETTOPINDEX, 30, 0);
  const LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
  ASSERT_GT(top, 0);
  const int row = static_cast<int>(top) + 2;  // "Plane<row + 7>", its folder's only variation
  const std::string folder = "Plane" + std::to_string(row + 7);
  ASSERT_EQ(ListLines()[static_cast<std::size_t>(row)], folder);
  SendMessageA(list, LB_SETITEMDATA, row + 1, 4711);
  Select(row);
  messages.answers = {IDYES};
  ClickRemove();
  ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 62);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, row, 0), 4711);  // the same line, not one made anew
  EXPECT_EQ(windows.SelectedLines(), std::vector<int>{row});
  EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), top);
  EXPECT_FALSE(fs::exists(Host("FS2002\\Aircraft\\" + folder)));

  messages.answers = {IDYES};
  main->Restore(folder);
  ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 63);
  EXPECT_EQ(ListLines()[static_cast<std::size_t>(row)], folder);
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, row + 1, 0), 4711);
  const Lines restored = ListLines();
  main->Load();
  EXPECT_EQ(ListLines(), restored);
}

// Titles are ANSI bytes from aircraft.cfg: the list shows them through the A functions and
// gives the selected line back byte for byte, so the removal finds its variation; an
// ampersand stays a character.
TEST_F(MainWindowTest, ATitleWithAnsiBytesIsListedAndRemovedAsItStands) {
  const std::string title = "Caf\xE9 & Cr\xE8me";
  WriteFile(Host("FS2002\\Aircraft\\Caf\xE9\\aircraft.cfg"),
            "[fltsim.0]\r\ntitle=" + title + "\r\nsound=\r\n");
  main->Load();
  const Lines lines = ListLines();
  const auto row = std::find(lines.begin(), lines.end(), title);
  ASSERT_NE(row, lines.end());
  Select(static_cast<int>(row - lines.begin()));
  EXPECT_EQ(windows.SelectedLines(), std::vector<int>{static_cast<int>(row - lines.begin())});
  messages.answers = {IDYES, IDNO};  // removed; its panel's gauges (it has none) stay
  ClickRemove();
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back(), "64: Remove process completed.");
  EXPECT_FALSE(fs::exists(Host("FS2002\\Aircraft\\Caf\xE9")));
  EXPECT_EQ(ListLines(), (Lines{"Cessna", "Cessna Floats", "Piper"}));
}

// A title wider than the list can be scrolled to; a reload without it narrows the list again.
TEST_F(MainWindowTest, ALongTitleCanBeScrolledTo) {
  HWND list = main->Control("aircraftList");
  const LRESULT narrow = SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0);
  EXPECT_LT(narrow,
            ScreenPlace(design::ControlOf(design::kMainWindow, "aircraftList").place).width);
  WriteFile(Host("FS2002\\Aircraft\\Long\\aircraft.cfg"),
            "[fltsim.0]\r\ntitle=" + std::string(40, 'W') + " Heavy Long-Range Freighter\r\n");
  main->Load();
  EXPECT_GT(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), 400);
  fs::remove_all(Host("FS2002\\Aircraft\\Long"));
  main->Load();
  EXPECT_EQ(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), narrow);
}

// Several lines: one confirmation that names them, one message at the end; F3 first says what
// would go; F5 loads the list again.
TEST_F(MainWindowTest, SeveralLinesAreRemovedInOneRunAndTheirPlanCanBeReadFirst) {
  Select(0);
  Select(2, true);
  Press(VK_F3);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].starts_with("64: \"Cessna\" in ")) << messages.shown[0];
  EXPECT_NE(messages.shown[0].find("\n\n\"Piper\" in "), std::string::npos) << messages.shown[0];
  messages.shown.clear();
  messages.answers = {IDYES};
  ClickRemove();
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_TRUE(messages.shown.front().starts_with(
      "4: Confirm to delete the files of these 2 aircraft?\n\nCessna\nPiper\n\nIn all "))
      << messages.shown.front();
  EXPECT_TRUE(
      messages.shown.back().starts_with("64: Remove process completed. 2 of 2 aircraft removed."))
      << messages.shown.back();
  EXPECT_EQ(ListLines(), (Lines{"Cessna Floats"}));
  WriteFile(Host("FS2002\\Aircraft\\New\\aircraft.cfg"), "[fltsim.0]\r\ntitle=New\r\n");
  Press(VK_F5);
  EXPECT_EQ(ListLines(), (Lines{"Cessna Floats", "New"}));
}

// The Ctrl key held down for the keys a test hands the window, as the window reads it.
class ControlKeyHeld {
 public:
  ControlKeyHeld() { Set(0x80); }
  ~ControlKeyHeld() { Set(0); }

 private:
  static void Set(BYTE state) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = state;
    SetKeyboardState(keys);
  }
};

// Ctrl+F (Aircraft > Find...) opens a find bar over the introduction that narrows the list by
// words in any order, letter case aside; Ctrl+A selects what it shows, the remove button
// removes exactly their variations after one confirmation with their count and size, and the
// list changes in place with the filter kept. Esc closes it: every line is back, and the
// window is as designed.
TEST_F(MainWindowTest, TheFindBarNarrowsTheListAndWhatItShowsIsWhatGoes) {
  WriteFile(Host("FS2002\\Aircraft\\AI\\aircraft.cfg"),
            "[fltsim.0]\r\ntitle=AI Boeing 737 KLM\r\ntexture=klm\r\n"
            "[fltsim.1]\r\ntitle=AI Boeing 747 Lufthansa\r\ntexture=dlh\r\n"
            "[fltsim.2]\r\ntitle=AI Boeing 737 Ryanair\r\ntexture=ryr\r\n");
  for (const char* texture : {"klm", "dlh", "ryr"}) {
    WriteFile(Host(std::string("FS2002\\Aircraft\\AI\\texture.") + texture + "\\livery.bmp"),
              std::string(2000, 'x'));
  }
  WriteFile(Host("FS2002\\Aircraft\\AI2\\aircraft.cfg"),
            "[fltsim.0]\r\ntitle=AI Boeing 737 Transavia\r\n");
  main->Load();
  HWND list = main->Control("aircraftList");
  EXPECT_EQ(main->findText(), nullptr);  // nothing beside the design until it is asked for
  {
    ControlKeyHeld control;
    EXPECT_TRUE(main->TakeKey('F'));
  }
  ASSERT_NE(main->findText(), nullptr);
  EXPECT_TRUE(IsWindowVisible(main->findText()));
  EXPECT_FALSE(IsWindowVisible(main->Control("introLabel")));
  EXPECT_EQ(GetFocus(), main->findText());
  EXPECT_EQ(TextOf(main->findCount()), "7 of 7 shown");

  SetWindowTextA(main->findText(), "737 AI");
  ASSERT_EQ(ListLines(),
            (Lines{"AI Boeing 737 KLM", "AI Boeing 737 Ryanair", "AI Boeing 737 Transavia"}));
  EXPECT_EQ(TextOf(main->findCount()), "3 of 7 shown");
  {
    ControlKeyHeld control;
    EXPECT_TRUE(main->TakeKey('A'));
  }
  EXPECT_EQ(windows.SelectedRows(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(windows.SelectedLines(), (std::vector<int>{0, 2, 3}));
  SendMessageA(list, LB_SETSEL, FALSE, 2);
  SendMessageA(list, LB_SETITEMDATA, 2, 4711);

  messages.answers = {IDYES};
  ClickRemove();
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_TRUE(messages.shown.front().starts_with(
      "4: Confirm to delete the files of these 2 aircraft?\n\nAI Boeing 737 KLM\n"
      "AI Boeing 737 Ryanair\n\nIn all 4 files, "))
      << messages.shown.front();
  EXPECT_TRUE(messages.shown.back().starts_with("64: Remove process completed. 2 of 2 aircraft"))
      << messages.shown.back();
  EXPECT_EQ(ReadFile(Host("FS2002\\Aircraft\\AI\\aircraft.cfg")),
            "[fltsim.0]\r\ntitle=AI Boeing 747 Lufthansa\r\ntexture=dlh\r\n");
  EXPECT_TRUE(fs::exists(Host("FS2002\\Aircraft\\AI\\texture.dlh\\livery.bmp")));
  EXPECT_FALSE(fs::exists(Host("FS2002\\Aircraft\\AI\\texture.klm")));
  EXPECT_FALSE(fs::exists(Host("FS2002\\Aircraft\\AI\\texture.ryr")));
  EXPECT_EQ(ListLines(), (Lines{"AI Boeing 737 Transavia"}));
  EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 0, 0), 4711);  // the same line, not made anew
  EXPECT_EQ(TextOf(main->findCount()), "1 of 5 shown");

  SetFocus(main->findText());
  PostMessageA(main->findText(), WM_KEYDOWN, VK_ESCAPE, 0);
  ProcessPendingMessages();
  EXPECT_FALSE(IsWindowVisible(main->findText()));
  EXPECT_EQ(TextOf(main->findText()), "");
  EXPECT_EQ(ListLines(), (Lines{"AI Boeing 747 Lufthansa", "AI Boeing 737 Transavia", "Cessna",
                                "Cessna Floats", "Piper"}));
  ExpectDesign(*main);
  EXPECT_TRUE(IsWindowVisible(main->Control("introLabel")));
  EXPECT_EQ(NameOfFocus(*main), "removeButton");  // where the bar was opened from
  EXPECT_EQ(TabOrder(*main), (Lines{"removeButton", "aircraftList"}));
}

// Esc in the progress window, pressed once its caption shows the files of a long stage.
struct EscapeWhenFilesShow {
  static inline Win32Windows* windows = nullptr;
  static inline std::string caption;

  static void CALLBACK Check(HWND, UINT, UINT_PTR, DWORD) {
    ProgressWindow* progress = windows ? windows->progressWindow() : nullptr;
    if (!progress || !caption.empty()) return;
    char text[128] = {};
    GetWindowTextA(progress->handle(), text, sizeof text);
    if (std::string(text).find(" files, ") == std::string::npos) return;
    caption = text;
    progress->TakeKey(VK_ESCAPE);
  }
};

// A long removal shows its files after the progress window's caption, and Esc there stops it
// after the file in hand: what went is in the backup folder, the rest stays.
TEST_F(MainWindowTest, EscStopsALongRemovalAfterTheFileInHand) {
  constexpr int kFiles = 300;
  WriteFile(Host("FS2002\\Aircraft\\Big\\aircraft.cfg"), "[fltsim.0]\r\ntitle=Big\r\n");
  for (int i = 0; i < kFiles; ++i)
    WriteFile(Host("FS2002\\Aircraft\\Big\\texture\\t" + std::to_string(i) + ".bmp"), "t");
  main->Load();
  ASSERT_EQ(ListLines().front(), "Big");
  Select(0);
  messages.answers = {IDYES};
  EscapeWhenFilesShow::windows = &windows;
  EscapeWhenFilesShow::caption.clear();
  const UINT_PTR timer = SetTimer(nullptr, 0, 1, &EscapeWhenFilesShow::Check);
  ClickRemove();
  KillTimer(nullptr, timer);
  EscapeWhenFilesShow::windows = nullptr;
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_TRUE(messages.shown.back().starts_with("64: The removal was stopped before its end."))
      << messages.shown.back();
  EXPECT_NE(EscapeWhenFilesShow::caption.find("Processing... "), std::string::npos)
      << EscapeWhenFilesShow::caption;
  std::size_t moved = 0;
  for (const auto& entry : fs::directory_iterator(Work() / "Temp_Path" / "Big" / "texture"))
    moved += entry.is_regular_file();
  EXPECT_GT(moved, 0u);
  EXPECT_LT(moved, static_cast<std::size_t>(kFiles));
}

TEST_F(MainWindowTest, AnUnconfirmedRemovalChangesNothing) {
  Select(0);
  messages.answers = {IDNO};
  ClickRemove();
  EXPECT_EQ(messages.shown, (Lines{"4: Confirm to delete the selected aircraft's files?",
                                   "64: The process was canceled by user."}));
  EXPECT_EQ(ListLines(), (Lines{"Cessna", "Cessna Floats", "Piper"}));
  EXPECT_TRUE(fs::exists(Host("FS2002\\Aircraft\\C172\\texture.f\\floats.bmp")));
}

TEST_F(MainWindowTest, EmptyFolderEmptiesTheBackupFolder) {
  WriteFile(Work() / "Temp_Path" / "old" / "Gauges" / "a.gau", "x");
  messages.answers = {IDYES};
  PickMenuItem(design::kEmptyFolderItem);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_TRUE(messages.shown[0].starts_with("4: Delete the 1 backup in the Temporaly Folder?"))
      << messages.shown[0];
  EXPECT_EQ(messages.shown[1], "64: The Temporaly Folder is now empty");
  EXPECT_TRUE(fs::is_empty(Work() / "Temp_Path"));
  EXPECT_EQ(windows.progressWindow(), nullptr);
}

TEST_F(MainWindowTest, AboutTwiceGivesOneWindow) {
  auto aboutWindows = [] {
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM counted) CALLBACK -> BOOL {
          if (TextOf(window) == kAboutTitle && IsWindowVisible(window))
            ++*reinterpret_cast<int*>(counted);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
  };
  PickMenuItem(kAboutTitle);
  PickMenuItem(kAboutTitle);
  EXPECT_EQ(aboutWindows(), 1);
  AboutWindow* about = AboutWindow::Current();
  ASSERT_NE(about, nullptr);
  SendMessageA(about->Control("okButton"), BM_CLICK, 0, 0);
  EXPECT_EQ(AboutWindow::Current(), nullptr);
  EXPECT_EQ(aboutWindows(), 0);
  PickMenuItem(kAboutTitle);
  EXPECT_EQ(aboutWindows(), 1);
  ExpectDesign(*AboutWindow::Current());  // its design texts again
}

// The load lets window events run between folders; a command then must do nothing.
TEST_F(MainWindowTest, CommandsDuringALoadDoNothing) {
  WriteFile(Work() / "Temp_Path" / "old" / "aircraft.cfg", "x");
  Select(0);
  PostMessageA(main->handle(), WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(main->Control("removeButton")), BN_CLICKED),
               reinterpret_cast<LPARAM>(main->Control("removeButton")));
  PostMessageA(main->handle(), WM_COMMAND, main->MenuCommand(design::kEmptyFolderItem), 0);
  PostMessageA(main->handle(), WM_COMMAND, main->MenuCommand(kAboutTitle), 0);
  PostMessageA(main->handle(), WM_CLOSE, 0, 0);
  messages.answers = {IDYES};
  main->Load();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(AboutWindow::Current(), nullptr);
  EXPECT_TRUE(main->IsOpen());
  EXPECT_TRUE(fs::exists(Work() / "Temp_Path" / "old" / "aircraft.cfg"));
  EXPECT_EQ(ListLines(), (Lines{"Cessna", "Cessna Floats", "Piper"}));
  ProcessPendingMessages();  // none was left waiting to run after the load
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(AboutWindow::Current(), nullptr);
}

// Temporaly_Folder > Restore... lists the backups; choosing one and confirming puts the
// variation back through the progress window, and the list is loaded again.
TEST_F(MainWindowTest, RestoreFromTheWindowPutsTheRemovedVariationBack) {
  PickMenuItem(design::kRestoreItem);
  EXPECT_EQ(messages.shown, Lines{"64: There is nothing in the Temporaly Folder to restore."});
  EXPECT_EQ(main->restoreWindow(), nullptr);

  Select(1);
  messages.answers = {IDYES};
  ClickRemove();
  ASSERT_EQ(ListLines(), (Lines{"Cessna", "Piper"}));
  messages.shown.clear();

  PickMenuItem(design::kRestoreItem);
  RestoreWindow* list = main->restoreWindow();
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(IsWindowEnabled(main->handle()));  // the list is in front while it is open
  HWND backups = list->Control("backupList");
  ASSERT_EQ(ListView_GetItemCount(backups), 1);
  EXPECT_EQ(list->ColumnTexts(0), Lines{"Cessna Floats"});
  EXPECT_EQ(list->ColumnTexts(1), Lines{"C172"});
  EXPECT_TRUE(list->ColumnTexts(2).at(0).starts_with("20"));  // when the removal began
  EXPECT_EQ(list->ColumnTexts(3), Lines{"complete"});
  SendMessageA(list->Control("restoreButton"), BM_CLICK, 0, 0);  // nothing selected
  EXPECT_TRUE(messages.shown.empty());

  ListView_SetItemState(backups, 0, LVIS_SELECTED, LVIS_SELECTED);
  messages.answers = {IDYES};
  SendMessageA(list->Control("restoreButton"), BM_CLICK, 0, 0);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0],
            "4: Confirm to put the files of \"Cessna Floats\" back from the backup folder "
            "\"C172\"?");
  EXPECT_TRUE(messages.shown[1].starts_with("64: Restore process completed.")) << messages.shown[1];
  EXPECT_EQ(ListLines(), (Lines{"Cessna", "Cessna Floats", "Piper"}));
  EXPECT_EQ(main->restoreWindow(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(main->handle()));
  EXPECT_EQ(ReadFile(Host("FS2002\\Aircraft\\C172\\texture.f\\floats.bmp")), "f");
}

// The whole program: the start window, then after its timer the setup window (no settings
// file), NEXT STEP, and the main window with its list.
TEST_F(Win32WindowTest, TheProgramGoesFromTheStartWindowThroughSetupToTheList) {
  WriteFile(Host("FS2002\\Aircraft\\Piper\\aircraft.cfg"), "[fltsim.0]\r\ntitle=Piper\r\n");
  fs::remove(Work() / "Temp_Path");
  bool ended = false;
  Program program([&ended] { ended = true; });
  const auto started = std::chrono::steady_clock::now();
  program.Start();
  ASSERT_NE(program.startWindow(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return program.setupWindow() != nullptr; }));
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2900));
  EXPECT_EQ(program.startWindow(), nullptr);
  EXPECT_TRUE(fs::is_directory(Work() / "Temp_Path"));

  SetupWindow& setup = *program.setupWindow();
  SendMessageA(setup.handle(), WM_COMMAND, setup.MenuCommand(kAboutTitle), 0);
  ASSERT_NE(AboutWindow::Current(), nullptr);
  setup.SetFolder(fsPath_);
  SendMessageA(setup.Control("nextButton"), BM_CLICK, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return program.mainWindow() != nullptr; }));
  EXPECT_EQ(program.setupWindow(), nullptr);
  EXPECT_NE(AboutWindow::Current(), nullptr);  // the About window stays open
  EXPECT_EQ(messages.shown, Lines{"64: Settings file created successfully!"});
  HWND list = program.mainWindow()->Control("aircraftList");
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
  EXPECT_TRUE(IsWindowVisible(program.mainWindow()->handle()));

  // Closing the main window leaves the About window; the program ends when that closes too.
  SendMessageA(program.mainWindow()->handle(), WM_CLOSE, 0, 0);
  DeleteRetired();
  EXPECT_FALSE(ended);
  SendMessageA(AboutWindow::Current()->handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(ended);
}

TEST_F(Win32WindowTest, AStartWithSettingsGoesStraightToTheList) {
  WriteFile(Work() / "quilmo_set.cfg", fsPath_ + "\r\n3");
  bool ended = false;
  Program program([&ended] { ended = true; });
  program.Start();
  SendMessageA(program.startWindow()->handle(), WM_TIMER, 1, 0);  // the timer is due
  DeleteRetired();
  ASSERT_NE(program.mainWindow(), nullptr);
  EXPECT_EQ(program.setupWindow(), nullptr);
  // No Aircraft folder: an empty list, and a message saying why.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].find("has no Aircraft folder") != std::string::npos)
      << messages.shown[0];
  SendMessageA(program.mainWindow()->handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(ended);
}

TEST_F(Win32WindowTest, LeavingSetupEndsTheProgramAndClosesTheAboutWindow) {
  bool ended = false;
  Program program([&ended] { ended = true; });
  program.Start();
  SendMessageA(program.startWindow()->handle(), WM_TIMER, 1, 0);
  DeleteRetired();
  ASSERT_NE(program.setupWindow(), nullptr);
  SendMessageA(program.setupWindow()->handle(), WM_COMMAND,
               program.setupWindow()->MenuCommand(kAboutTitle), 0);
  ASSERT_NE(AboutWindow::Current(), nullptr);
  SendMessageA(program.setupWindow()->Control("exitButton"), BM_CLICK, 0, 0);
  EXPECT_TRUE(ended);
  EXPECT_EQ(AboutWindow::Current(), nullptr);
  EXPECT_EQ(program.setupWindow(), nullptr);
  EXPECT_FALSE(fs::exists(Work() / "quilmo_set.cfg"));
}

// Backups of a run of two and one older: the newest first; a click on a column's header sorts
// by it; Enter restores the selected line; a larger window gives the list the room, and after
// a Delete the list shows what is left where it was.
TEST_F(MainWindowTest, TheListOfBackupsReadsInColumns) {
  Select(2);  // Piper
  messages.answers = {IDYES};
  ClickRemove();
  SendMessageA(main->Control("aircraftList"), LB_SETSEL, TRUE, -1);  // Cessna and Cessna Floats
  messages.answers = {IDYES, IDYES};
  ClickRemove();
  ASSERT_TRUE(ListLines().empty());
  PickMenuItem(design::kRestoreItem);
  RestoreWindow* window = main->restoreWindow();
  ASSERT_NE(window, nullptr);
  const Lines newestFirst = window->ColumnTexts(1);
  ASSERT_EQ(newestFirst.size(), 3u);
  const auto at = [&](const std::string& folder) {
    return std::find(newestFirst.begin(), newestFirst.end(), folder) - newestFirst.begin();
  };
  EXPECT_LT(at("C172 (2)"), at("C172"));  // the run's second before its first
  HWND list = window->Control("backupList");
  NMLISTVIEW click{};
  click.hdr = {list, static_cast<UINT_PTR>(GetDlgCtrlID(list)), LVN_COLUMNCLICK};
  click.iSubItem = 0;
  SendMessageA(window->handle(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(window->ColumnTexts(0), (Lines{"Cessna", "Cessna Floats", "Piper"}));
  click.iSubItem = 2;
  SendMessageA(window->handle(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(window->ColumnTexts(1), newestFirst);

  RECT outer;
  GetWindowRect(window->handle(), &outer);
  SetWindowPos(window->handle(), nullptr, 0, 0, outer.right - outer.left + 300,
               outer.bottom - outer.top + 100, SWP_NOMOVE | SWP_NOZORDER);
  const design::Pixels designed = ScreenPlace(design::PlaceInClient(
      design::kRestoreWindow, design::ControlOf(design::kRestoreWindow, "backupList")));
  const design::Pixels grown = PlaceOf(*window, list);
  EXPECT_EQ(grown.width, designed.width + 300);
  EXPECT_EQ(grown.height, designed.height + 100);

  ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
  messages.shown.clear();
  messages.answers = {IDYES};
  window->TakeKey(VK_DELETE);
  window = main->restoreWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->SelectedLine(), std::optional<int>(1));  // the line after the deleted one
  EXPECT_EQ(window->ColumnTexts(0).size(), 2u);
  RECT now;
  GetWindowRect(window->handle(), &now);
  EXPECT_EQ(now.right - now.left, outer.right - outer.left + 300);

  messages.shown.clear();
  messages.answers = {IDNO};
  SetFocus(window->Control("backupList"));
  SendMessageA(window->handle(), WM_COMMAND, IDOK, 0);  // Enter, as the dialog keys send it
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_TRUE(messages.shown[0].starts_with("4: Confirm to put the files of "))
      << messages.shown[0];
  window->Close();
}

}  // namespace
}  // namespace qm::win32

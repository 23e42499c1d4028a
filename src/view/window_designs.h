#pragma once

#include <span>
#include <string_view>

#include "view/version.h"

// The program's windows as they were designed, in twips (15 to the pixel): each window's
// caption, client area, menus and controls with their texts, places, tab order and fonts.
// Plain data, so that the Qt windows and the Win32 windows are laid out from one table.
namespace qm::design {

inline constexpr int kTwipsPerPixel = 15;

struct Twips {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A place in pixels, as the toolkits take it.
struct Pixels {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const Pixels&, const Pixels&) = default;
};

constexpr Pixels ToPixels(Twips twips) {
  return {twips.left / kTwipsPerPixel, twips.top / kTwipsPerPixel, twips.width / kTwipsPerPixel,
          twips.height / kTwipsPerPixel};
}

enum class Kind {
  kLabel,
  kFrame,         // a group box; the controls that name it as their frame lie inside it
  kOptionButton,  // one group per frame
  kDriveList,
  kFolderList,
  kTextBox,  // locked: only the program sets its text
  kButton,
  kList,   // one line selectable at a time, lines in the order added
  kTable,  // a list whose lines are shown in columns, each with a header that sorts by it
  kProgressBar,
};

// MS Sans Serif at `points`; 0 points is the toolkit's default dialog font.
struct Font {
  double points = 0;
  bool bold = false;
  bool italic = false;
};

struct Control {
  const char* name;  // the control's name in both front ends (and their tests)
  Kind kind;
  const char* text;  // empty when it has none
  Twips place;       // from the top-left of its frame's inside, or of the client area
  int tab;           // tab index: the tab order, and focus starts on the lowest that can take it
  const char* frame = nullptr;  // the frame it lies in
  Font font = {};
  bool centred = false;       // a label's text centred and wrapped; otherwise from the left
  bool severalLines = false;  // a list that takes several lines at once (Ctrl, Shift, Ctrl+A)
};

struct Menu {
  const char* caption;
  std::span<const char* const> items;
};

struct Window {
  const char* name;
  const char* caption;
  Twips client;  // the client area's size (left and top 0), below any menu bar
  std::span<const Control> controls;
  std::span<const Menu> menus = {};
};

inline constexpr Control kStartControls[] = {
    {"titleLabel",
     Kind::kLabel,
     kVersionBanner,
     {120, 120, 8655, 1095},
     0,
     nullptr,
     {18, true},
     true},
    {"loadingLabel",
     Kind::kLabel,
     "Loading...",
     {240, 120, 1455, 375},
     1,
     nullptr,
     {13.5, true, true}},
};
inline constexpr Window kStartWindow{
    "startWindow", kProgramTitle, {0, 0, 8865, 4725}, kStartControls};

inline constexpr const char* kExampleText =
    "Example: \"C:\\Program Files\\Microsoft Games\\FS2002\"";
inline constexpr Control kSetupControls[] = {
    {"exitButton", Kind::kButton, "EXIT", {2400, 5160, 2175, 495}, 0},
    {"nextButton", Kind::kButton, "NEXT STEP", {120, 5160, 2175, 495}, 1},
    {"folderFrame",
     Kind::kFrame,
     "Select the main folder of your Flight Simulator",
     {120, 1800, 4455, 3135},
     2},
    {"folderText", Kind::kTextBox, "-None-", {240, 2280, 4095, 285}, 3, "folderFrame"},
    {"folderList", Kind::kFolderList, "", {240, 720, 3615, 1215}, 4, "folderFrame"},
    {"driveList", Kind::kDriveList, "", {240, 360, 2055, 315}, 5, "folderFrame"},
    {"exampleLabel", Kind::kLabel, kExampleText, {240, 2760, 3975, 255}, 6, "folderFrame"},
    {"currentLabel", Kind::kLabel, "Current Directory:", {240, 2040, 1335, 255}, 7, "folderFrame"},
    {"versionFrame",
     Kind::kFrame,
     "Select the version of your Microsoft Flight Simulator",
     {120, 120, 4455, 1455},
     8},
    {"version3Button",
     Kind::kOptionButton,
     "Microsoft Flight Simulator 2002",
     {120, 1080, 2535, 255},
     9,
     "versionFrame"},
    {"version2Button",
     Kind::kOptionButton,
     "Microsoft Flight Simulator 2000",
     {120, 720, 2535, 255},
     10,
     "versionFrame"},
    {"version1Button",
     Kind::kOptionButton,
     "Microsoft Flight Simulator 98",
     {120, 360, 2295, 255},
     11,
     "versionFrame"},
};
inline constexpr const char* kAboutItems[] = {kAboutTitle};
inline constexpr Menu kSetupMenus[] = {{"About", kAboutItems}};
inline constexpr Window kSetupWindow{
    "setupWindow", "Completing Setup - Settings", {0, 0, 4740, 5835}, kSetupControls, kSetupMenus};

inline constexpr Control kMainControls[] = {
    {"removeButton", Kind::kButton, "REMOVE SELECTED AIRCRAFT", {1680, 3120, 2775, 495}, 0},
    {"aircraftFrame", Kind::kFrame, "Aircraft List", {120, 600, 4335, 2415}, 1},
    {"aircraftList", Kind::kList, "", {120, 240, 4095, 2010}, 2, "aircraftFrame", {}, false, true},
    {"introLabel",
     Kind::kLabel,
     "From the following list, select the aircraft you want to remove from your Microsoft "
     "Flight Simulator folder.",
     {120, 120, 4335, 495},
     3},
};
inline constexpr const char* kEmptyFolderItem = "Empty Folder";
inline constexpr const char* kRestoreItem = "Restore...";
inline constexpr const char* kFolderItems[] = {kEmptyFolderItem, kRestoreItem};
inline constexpr const char* kPlanItem = "What Would Go...\tF3";
inline constexpr const char* kReloadItem = "Load the List Again\tF5";
inline constexpr const char* kFindItem = "Find...\tCtrl+F";
inline constexpr const char* kAircraftItems[] = {kPlanItem, kReloadItem, kFindItem};
inline constexpr Menu kMainMenus[] = {
    {"Temporaly_Folder", kFolderItems}, {"Aircraft", kAircraftItems}, {"About", kAboutItems}};
inline constexpr Window kMainWindow{
    "mainWindow", "Selecting Aircraft", {0, 0, 4605, 3750}, kMainControls, kMainMenus};

// Not among the designed controls: the find bar that Aircraft > Find... opens over the place
// of the main window's introLabel, which it hides while it is open; closed, the window is as
// designed. What is typed into findText narrows the list; findCount says how far.
inline constexpr Control kFindBarControls[] = {
    {"findLabel", Kind::kLabel, "Find:", {120, 240, 495, 255}, 0},
    {"findText", Kind::kTextBox, "", {615, 195, 2055, 315}, 1},  // typed into, not locked
    {"findCount", Kind::kLabel, "", {2730, 240, 1725, 255}, 2},  // "10000 of 10000 shown"
};
inline constexpr Window kFindBar{"findBar", "", {0, 0, 4605, 3750}, kFindBarControls};

inline constexpr Control kProgressControls[] = {
    {"progressBar", Kind::kProgressBar, "", {120, 600, 5055, 255}, 0},
    {"statusLabel", Kind::kLabel, "-None-", {1680, 960, 3495, 375}, 1, nullptr, {12, true, true}},
    {"statusCaption",
     Kind::kLabel,
     "STATUS:",
     {120, 960, 1455, 375},
     2,
     nullptr,
     {13.5, true, true}},
    {"waitLabel",
     Kind::kLabel,
     "PROCESSING PLEASE WAIT.....",
     {120, 120, 5055, 495},
     3,
     nullptr,
     {13.5, true, true}},
};
inline constexpr Window kProgressWindow{
    "progressWindow", "Processing...", {0, 0, 5340, 1485}, kProgressControls};

inline constexpr Control kAboutControls[] = {
    {"okButton", Kind::kButton, "OK", {3120, 4320, 1935, 495}, 0},
    {"creditsFrame", Kind::kFrame, "Credits", {120, 1320, 4935, 2895}, 1, nullptr, {12, true}},
    {"originLabel",
     Kind::kLabel,
     "Made worldwide",
     {3240, 2520, 1575, 255},
     2,
     "creditsFrame",
     {8.25, true, true}},
    {"contactLabel",
     Kind::kLabel,
     "Send your comments, suggestions and problem reports by e-mail to quillmoor@example.org",
     {120, 1440, 4695, 975},
     3,
     "creditsFrame",
     {12, true}},
    {"callSignLabel",
     Kind::kLabel,
     "Call-sign: QUILL 31",
     {120, 840, 3975, 375},
     4,
     "creditsFrame",
     {12, true, true}},
    {"authorLabel",
     Kind::kLabel,
     "By the Quillmoor team",
     {120, 480, 3015, 255},
     5,
     "creditsFrame",
     {12, true, true}},
    {"titleLabel",
     Kind::kLabel,
     kVersionBanner,
     {120, 120, 4935, 1215},
     6,
     nullptr,
     {13.5, true, true},
     true},
};
inline constexpr Window kAboutWindow{
    "aboutWindow", kAboutTitle, {0, 0, 5190, 5010}, kAboutControls};

// Not among the five designed windows: the list of backups that Restore... opens, laid out
// after the main window.
inline constexpr Control kRestoreControls[] = {
    {"restoreButton", Kind::kButton, "RESTORE SELECTED AIRCRAFT", {1680, 3120, 2775, 495}, 0},
    {"cancelButton", Kind::kButton, "CANCEL", {120, 3120, 1455, 495}, 1},
    {"backupFrame", Kind::kFrame, "Backup List", {120, 600, 4335, 2415}, 2},
    {"backupList", Kind::kTable, "", {120, 240, 4095, 2010}, 3, "backupFrame"},
    {"introLabel",
     Kind::kLabel,
     "From the following list, select the removed aircraft you want to put back into your "
     "Microsoft Flight Simulator folder.",
     {120, 120, 4335, 495},
     4},
};
inline constexpr Window kRestoreWindow{
    "restoreWindow", "Restoring Aircraft", {0, 0, 4605, 3750}, kRestoreControls};

inline constexpr const Window* kAllWindows[] = {&kStartWindow,    &kSetupWindow, &kMainWindow,
                                                &kProgressWindow, &kAboutWindow, &kRestoreWindow};

// The control of that name; a name the window does not have is a mistake in the code, found
// at compile time where the call is constant.
constexpr const Control& ControlOf(const Window& window, std::string_view name) {
  for (const Control& control : window.controls) {
    if (name == control.name) return control;
  }
  throw "no control of that name";
}

// The control's place from the top-left of the client area.
constexpr Twips PlaceInClient(const Window& window, const Control& control) {
  Twips place = control.place;
  if (control.frame != nullptr) {
    const Twips frame = ControlOf(window, control.frame).place;
    place.left += frame.left;
    place.top += frame.top;
  }
  return place;
}

}  // namespace qm::design

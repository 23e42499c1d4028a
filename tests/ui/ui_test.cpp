/*
 * Drives the program's windows inside the test process, against aircraft folders written into a
 * test prefix, and checks layout, keyboard handling, start-up hand-over, removal, the find bar,
 * the removal plan, restoring and deleting backups. WindowTest builds the prefix, a Settings value
 * and a QtWindows whose message boxes go to ScriptedMessages, so every box is recorded as "style:
 * text" and each Yes/No question takes the next queued answer, or No once the queue is empty.
 * MainWindowTest adds three variations in two folders and loads the main window before each of its
 * tests runs. ExpectDesign, TabOrder and Menus turn widget state into plain values for one
 * comparison each; PressKey and WaitUntil feed keys and run events without a real screen.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <functional>

#include "app/commands.h"
#include "app/settings_file.h"
#include "app/setup.h"
#include "support/tree_snapshot.h"
#include "support/wine_prefix.h"
#include "ui/about_window.h"
#include "ui/design.h"
#include "ui/main_window.h"
#include "ui/program.h"
#include "ui/progress_window.h"
#include "ui/restore_window.h"
#include "ui/setup_window.h"
#include "ui/start_window.h"
#include "ui/window_frame.h"

namespace qm::ui {
namespace {
namespace fs = std::filesystem;
using test::WriteFile;

// Message boxes answered from a script, each one recorded as "style: text".
struct ScriptedMessages {
  // Every box in the order shown, as the style's integer value, a colon and a space, then the
  // text; tests compare whole entries or only their starts.
  std::vector<std::string> shown;
  // Queued answers, read front first and only by Yes/No boxes. With the queue empty a question
  // gets No, so a test that queues nothing never confirms a removal, an emptying or a restore.
  std::deque<MessageAnswer> answers;

  // Replaces the message box of the given QtWindows. The lambda captures this, so this object must
  // outlive every box those windows show. Program tests attach to program.windows(), because the
  // program shows its boxes through its own windows, not the fixture's.
  void Attach(QtWindows& windows) {
    windows.SetMessageBox([this](const QString& text, MessageStyle style) {
      shown.push_back(std::to_string(static_cast<int>(style)) + ": " + text.toStdString());
      // Any style other than kYesNo is answered Ok and takes nothing from the queue, so an
      // information box between two questions does not use up an answer meant for the second one.
      if (style != MessageStyle::kYesNo) return MessageAnswer::kOk;
      if (answers.empty()) return MessageAnswer::kNo;
      const MessageAnswer answer = answers.front();
      answers.pop_front();
      return answer;
    });
  }
};

// One expected control: the object name findChild looks up, its geometry relative to its parent,
// and the text TextOf reads from it.
struct Control {
  const char* name;
  QRect geometry;
  QString text;
};

// The kinds are tried in turn: label, button, group box title, line edit. Any other widget, such
// as a list, drive list or progress bar, gives an empty string, which is what the design tables
// expect for those controls.
QString TextOf(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* frame = qobject_cast<QGroupBox*>(widget)) return frame->title();
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text();
  return "";
}

// Shows the window and runs pending events so its layout is applied before anything is measured.
// Then checks the caption, the client size and each control's geometry and text. Each failure
// message carries the caption or the control's name.
void ExpectDesign(QWidget& window, const QString& caption, QSize client,
                  const std::vector<Control>& controls) {
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(window.windowTitle(), caption);
  auto* main = qobject_cast<QMainWindow*>(&window);
  // For a QMainWindow the client is the central widget, which leaves out the menu bar. Other
  // windows are measured whole.
  EXPECT_EQ(main ? main->centralWidget()->size() : window.size(), client) << caption.toStdString();
  for (const Control& c : controls) {
    auto* widget = window.findChild<QWidget*>(c.name);
    // ASSERT ends the test on a missing control, because the lines after it would use a null
    // pointer.
    ASSERT_NE(widget, nullptr) << c.name;
    EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
    EXPECT_EQ(TextOf(widget), c.text) << c.name;
  }
}

// The focusable controls in tab order, from `first` round to it again (an option button that
// Tab passes over included).
std::vector<std::string> TabOrder(QWidget* first) {
  std::vector<std::string> names;
  QWidget* widget = first;
  // Follows nextInFocusChain until the chain comes back to first. The cap of 20 names ends the
  // walk if it never comes back.
  do {
    // Only widgets that take focus and have a name are kept. Names starting "qt_" are dropped, so
    // Qt's inner children do not show up in the list.
    if (widget->focusPolicy() != Qt::NoFocus && !widget->objectName().isEmpty() &&
        !widget->objectName().startsWith("qt_"))
      names.push_back(widget->objectName().toStdString());
    widget = widget->nextInFocusChain();
  } while (widget != first && names.size() < 20);
  return names;
}

// Flattens the menu bar into one list: each menu's caption, then its items indented by two spaces,
// so one comparison checks both order and nesting. Every top-level action must carry a menu,
// because menu() is used without a check.
std::vector<std::string> Menus(QMainWindow& window) {
  std::vector<std::string> captions;
  for (QAction* menu : window.menuBar()->actions()) {
    captions.push_back(menu->text().toStdString());
    // Separators come through as empty captions indented by two spaces.
    for (QAction* item : menu->menu()->actions())
      captions.push_back("  " + item->text().toStdString());
  }
  return captions;
}

// Members are built in declaration order: the prefix, then settings, windows and messages. The
// constructor attaches the scripted boxes before any window can show one.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    // Puts an executable stub in C:\FS2002, the folder these tests use as the simulator. NEXT STEP
    // there saves the settings, while at the bare C: root it reports that the folder is not a
    // simulator folder.
    WriteFile(prefix.Host("C:\\FS2002\\fs2002.exe"), "MZ");
    // The backup folder Temp_Path lives in the working folder. The start-up test removes it again
    // to see the hand-over create it.
    fs::create_directories(prefix.work() / "Temp_Path");
    messages.Attach(windows);
  }
  // Fills settings the way a saved settings file would: the simulator path, the folders derived
  // from it, and the backup path. Tests call it before they build a MainWindow.
  void UseSimulator() {
    settings.fsPath = "C:\\FS2002";
    DeriveSimFolders(settings);
    settings.backupFolder = BackupFolderPath();
  }

  // Host() maps a Windows-style path to its host path, and work() is the working folder that holds
  // the settings file and Temp_Path.
  test::WinePrefix prefix;
  // Shared by reference with the windows under test, which both read it and write it; the setup
  // window writes fsPath and fsVersion into it.
  Settings settings;
  // The fixture's window services: message boxes, the progress window and its status text all go
  // through this object.
  QtWindows windows;
  ScriptedMessages messages;
};

// All windows in one test keep the design values side by side. Each geometry is relative to the
// control's parent; for example, aircraftList at {8, 16} lies inside aircraftFrame, not at the
// window's top left.
TEST_F(WindowTest, EveryWindowIsLaidOutAsDesigned) {
  StartWindow start;
  ExpectDesign(start, "Quillmoor v3.1", {591, 315},
               {{"titleLabel", {8, 8, 577, 73}, "QUILLMOOR VERSION 3.1 FOR FS2002/2000/98"},
                {"loadingLabel", {16, 8, 97, 25}, "Loading..."}});
  // The start window's hand-over waits 3000 ms and the timer is already running once the window
  // shows. The start-up test restarts it at 1 ms instead.
  EXPECT_EQ(start.timer()->interval(), 3000);
  EXPECT_TRUE(start.timer()->isActive());

  SetupWindow setup(settings, windows);
  ExpectDesign(
      setup, "Completing Setup - Settings", {316, 389},
      {{"versionFrame", {8, 8, 297, 97}, "Select the version of your Microsoft Flight Simulator"},
       {"version1Button", {8, 24, 153, 17}, "Microsoft Flight Simulator 98"},
       {"version2Button", {8, 48, 169, 17}, "Microsoft Flight Simulator 2000"},
       {"version3Button", {8, 72, 169, 17}, "Microsoft Flight Simulator 2002"},
       {"folderFrame", {8, 120, 297, 209}, "Select the main folder of your Flight Simulator"},
       {"driveList", {16, 24, 137, 21}, ""},
       {"folderList", {16, 48, 241, 81}, ""},
       {"currentLabel", {16, 136, 89, 17}, "Current Directory:"},
       {"folderText", {16, 152, 273, 19}, "C:\\work"},
       {"exampleLabel",
        {16, 184, 265, 17},
        "Example: \"C:\\Program Files\\Microsoft Games\\FS2002\""},
       {"nextButton", {8, 344, 145, 33}, "NEXT STEP"},
       {"exitButton", {160, 344, 145, 33}, "EXIT"}});
  // A new setup window checks the first version, matching the fsVersion of 1 it stores on
  // construction.
  EXPECT_TRUE(setup.versionButton(1)->isChecked());
  EXPECT_TRUE(setup.folderText()->isReadOnly());
  // Starts from EXIT and runs back through the window. All three version buttons appear because
  // TabOrder walks the focus chain, which still holds the options that Tab passes over.
  EXPECT_EQ(
      TabOrder(setup.exitButton()),
      (std::vector<std::string>{"exitButton", "nextButton", "folderText", "folderList", "driveList",
                                "version3Button", "version2Button", "version1Button"}));
  // SetupWindow goes through Menus, so it is a main window whose menu bar holds a single About
  // menu.
  EXPECT_EQ(Menus(setup), (std::vector<std::string>{"About", "  About Quillmoor v3.1"}));

  // The setup window above was built from the default settings; the main window needs the
  // simulator folders, so UseSimulator comes first.
  UseSimulator();
  MainWindow main(settings, windows);
  ExpectDesign(
      main, "Selecting Aircraft", {307, 250},
      {{"introLabel",
        {8, 8, 289, 33},
        "From the following list, select the aircraft you want to remove from your Microsoft "
        "Flight Simulator folder."},
       {"aircraftFrame", {8, 40, 289, 161}, "Aircraft List"},
       {"aircraftList", {8, 16, 273, 134}, ""},
       {"removeButton", {112, 208, 185, 33}, "REMOVE SELECTED AIRCRAFT"}});
  EXPECT_EQ(TabOrder(main.removeButton()),
            (std::vector<std::string>{"removeButton", "aircraftList"}));
  EXPECT_EQ(Menus(main),
            (std::vector<std::string>{"Temporaly_Folder", "  Empty Folder", "  Restore...",
                                      "Aircraft", "  What Would Go...", "  Load the List Again",
                                      "  Find...", "About", "  About Quillmoor v3.1"}));

  ProgressWindow progress;
  ExpectDesign(progress, "Processing...", {356, 99},
               {{"waitLabel", {8, 8, 337, 33}, "PROCESSING PLEASE WAIT....."},
                {"progressBar", {8, 40, 337, 17}, ""},
                {"statusCaption", {8, 64, 97, 25}, "STATUS:"},
                {"statusLabel", {112, 64, 233, 25}, "-None-"}});
  // The status label alone uses 12 point bold italic; the other controls are not checked for this
  // font.
  const QFont status = progress.status()->font();
  EXPECT_EQ(status.pointSizeF(), 12.0);
  EXPECT_TRUE(status.bold() && status.italic());

  // ShowSingle gives the one about window. It is closed and events are run at the end, so no about
  // window is left open for the tests that count them.
  AboutWindow* about = AboutWindow::ShowSingle();
  ExpectDesign(*about, "About Quillmoor v3.1", {346, 334},
               {{"titleLabel", {8, 8, 329, 81}, "QUILLMOOR VERSION 3.1 FOR FS2002/2000/98"},
                {"creditsFrame", {8, 88, 329, 193}, "Credits"},
                {"authorLabel", {8, 32, 201, 17}, "By the Quillmoor team"},
                {"okButton", {208, 288, 129, 33}, "OK"}});
  about->close();
  QApplication::processEvents();
}

TEST_F(WindowTest, TheSetupWindowFollowsTheFolderListAndTrimsADriveRoot) {
  SetupWindow setup(settings, windows);
  EXPECT_EQ(settings.fsPath, "C:\\work");  // the current directory
  EXPECT_EQ(settings.fsVersion, 1);
  setup.folderList()->SetPath("C:\\");
  EXPECT_EQ(setup.folderText()->text(), "C:");
  EXPECT_EQ(settings.fsPath, "C:");
  setup.nextButton()->click();  // no simulator directly under C:
  // Exactly one box, the not-a-simulator message, and the settings file is not written.
  EXPECT_EQ(messages.shown, std::vector<std::string>{"48: " + std::string(kNotFsFolderMessage)});
  EXPECT_FALSE(fs::exists(prefix.work() / "quilmo_set.cfg"));

  // The text shows the folder's own letter case, so c:\fs2002 comes back as C:\FS2002.
  setup.folderList()->SetPath("c:\\fs2002");
  EXPECT_EQ(setup.folderText()->text(), "C:\\FS2002");
  setup.versionButton(3)->click();
  bool saved = false;
  QObject::connect(&setup, &SetupWindow::Saved, [&] { saved = true; });
  setup.nextButton()->click();
  EXPECT_TRUE(saved);
  EXPECT_EQ(messages.shown.back(), "64: Settings file created successfully!");
  // The file holds the path and the version on two lines separated by CRLF, and gaugesPath is
  // derived from the path with a trailing backslash.
  EXPECT_EQ(test::ReadFile(prefix.work() / "quilmo_set.cfg"), "C:\\FS2002\r\n3");
  EXPECT_EQ(settings.gaugesPath, "C:\\FS2002\\");
}

// Run once through EXIT and once by closing the window. Each way must ask to quit exactly once and
// write no settings file, even with a simulator folder chosen.
TEST_F(WindowTest, LeavingTheSetupWindowWithoutSavingEndsTheProgram) {
  for (const bool useExit : {true, false}) {
    SetupWindow setup(settings, windows);
    setup.folderList()->SetPath("C:\\FS2002");  // NEXT STEP would save it
    setup.show();
    int quits = 0;
    QObject::connect(&setup, &SetupWindow::QuitRequested, [&] { ++quits; });
    if (useExit) {
      setup.exitButton()->click();
    } else {
      setup.close();
    }
    // The failure message carries which of the two ways failed.
    EXPECT_EQ(quits, 1) << useExit;
    EXPECT_FALSE(fs::exists(prefix.work() / "quilmo_set.cfg"));
  }
}

// A directory created in place of the settings file makes opening it for writing fail. The box
// gives the reason with the full path, Saved is not emitted, and the chosen folder stays in the
// window.
TEST_F(WindowTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheWindowStays) {
  fs::create_directories(prefix.work() / "quilmo_set.cfg");  // in the way of the file
  SetupWindow setup(settings, windows);
  setup.folderList()->SetPath("C:\\FS2002");
  bool saved = false;
  QObject::connect(&setup, &SetupWindow::Saved, [&] { saved = true; });
  setup.nextButton()->click();
  EXPECT_FALSE(saved);
  // The message text ends with the reason for the failure, so only its start is compared.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].starts_with(
      "48: The settings file could not be written: open for writing \"C:\\work\\quilmo_set.cfg\""))
      << messages.shown[0];
  EXPECT_EQ(setup.folderText()->text(), "C:\\FS2002");
}

// D: is mapped to a folder that is removed after the setup window is built, so choosing D: finds
// nothing to read.
TEST_F(WindowTest, ADriveThatCannotBeReadLeavesTheListsWhereTheyWere) {
  fs::create_directories(prefix.root() / "disk");
  prefix.MapDrive('D', prefix.root() / "disk");
  SetupWindow setup(settings, windows);
  fs::remove(prefix.root() / "disk");  // the medium is gone
  const int d = setup.driveList()->findText("D:");
  ASSERT_GE(d, 0);
  setup.driveList()->setCurrentIndex(d);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].starts_with("48: The drive D: cannot be read"))
      << messages.shown[0];
  // After the message the drive list is back on C:, and the folder list and fsPath keep C:\work.
  EXPECT_EQ(setup.driveList()->Drive(), "C:");
  EXPECT_EQ(setup.folderList()->Path(), "C:\\work");
  EXPECT_EQ(settings.fsPath, "C:\\work");
}

TEST_F(WindowTest, PickingTheDriveShownAgainKeepsTheFolder) {
  fs::create_directories(prefix.root() / "disk" / "Games");
  prefix.MapDrive('D', prefix.root() / "disk");
  SetupWindow setup(settings, windows);
  DriveList& drives = *setup.driveList();
  setup.folderList()->SetPath("C:\\FS2002");
  const int c = drives.currentIndex();
  drives.setCurrentIndex(c);  // what picking the drive shown does
  // setCurrentIndex with the index already current emits no change signal, so activated is emitted
  // by hand as a user's pick would emit it. The folder must stay C:\FS2002, not jump back to the
  // drive's root.
  emit drives.activated(c);
  EXPECT_EQ(setup.folderList()->Path(), "C:\\FS2002");
  EXPECT_EQ(settings.fsPath, "C:\\FS2002");

  drives.setCurrentIndex(drives.findText("D:"));
  EXPECT_EQ(setup.folderList()->Path(), "D:\\");
  EXPECT_EQ(settings.fsPath, "D:");
  EXPECT_TRUE(messages.shown.empty());
}

// Defined further down, next to the frame test; the tab test needs it first.
bool WaitUntil(const std::function<bool()>& done);

// Sends the press and the release straight to the widget given, with no platform window and no
// change of focus, so keys reach exactly that widget when run offscreen.
void PressKey(QWidget* widget, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// Enter presses the button that has the focus, in every window; none is a default button.
TEST_F(WindowTest, EnterPressesTheFocusedButton) {
  SetupWindow setup(settings, windows);
  UseSimulator();
  MainWindow main(settings, windows);
  AboutWindow* about = AboutWindow::ShowSingle();
  // Buttons from three windows. Each is focused in its own window and must answer both Return and
  // Enter with a click, two in all, without being a default button.
  QPushButton* buttons[] = {setup.nextButton(), setup.exitButton(), main.removeButton(),
                            about->findChild<QPushButton*>("okButton")};
  for (QPushButton* button : buttons) {
    button->window()->show();
    button->setFocus();
    ASSERT_EQ(button->window()->focusWidget(), button) << button->objectName().toStdString();
    EXPECT_FALSE(button->isDefault());
    int clicks = 0;
    // The connection is dropped at the end of each pass because its lambda captures clicks, a
    // local of that pass, by reference.
    const auto counting = QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    PressKey(button->window()->focusWidget(), Qt::Key_Return);
    PressKey(button->window()->focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(clicks, 2) << button->objectName().toStdString();
    QObject::disconnect(counting);
  }
  QApplication::processEvents();
}

// The message boxes take Enter on their focused button, use the dialog font and are wide
// enough for their title.
TEST_F(WindowTest, MessageBoxesTakeEnterOnTheFocusedButton) {
  // Sets the dialog font as the application font, so the box that ShowMessageBox builds has it for
  // the font check.
  UseDialogFontEverywhere();
  struct Case {
    MessageStyle style;
    QMessageBox::StandardButton focused;
    MessageAnswer answer;
  };
  const Case cases[] = {{MessageStyle::kYesNo, QMessageBox::Yes, MessageAnswer::kYes},
                        {MessageStyle::kYesNo, QMessageBox::No, MessageAnswer::kNo},
                        {MessageStyle::kOkInformation, QMessageBox::Ok, MessageAnswer::kOk}};
  for (const Case& c : cases) {
    bool closedByEnter = false;
    QFont font;
    int width = 0;
    // ShowMessageBox runs a modal loop, so the checks are queued to run inside that loop. They
    // read the active modal box, focus the wanted button and press Return. If Return did not close
    // the box, done(0) closes it, so the loop ends and the test fails instead of hanging.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      font = box->font();
      width = box->width();
      box->button(c.focused)->setFocus();
      PressKey(box->focusWidget(), Qt::Key_Return);
      // The box counts as closed by Enter only if it is hidden right after the key is sent.
      closedByEnter = !box->isVisible();
      if (!closedByEnter) box->done(0);
    });
    EXPECT_EQ(ShowMessageBox("Short", c.style), c.answer) << static_cast<int>(c.style);
    EXPECT_TRUE(closedByEnter);
    EXPECT_EQ(font, DialogFont());
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    // The title is measured in the system title font made bold, and the box must be wider than
    // that advance by more than 60 pixels.
    EXPECT_GT(width, QFontMetrics(title).horizontalAdvance(kMessageTitle) + 60);
  }
}

// Whichever version is checked, Tab from the drive list lands on that option, the next Tab leaves
// the group for EXIT, and Backtab comes back to the same option.
TEST_F(WindowTest, TabEntersTheVersionOptionsOnTheCheckedOne) {
  SetupWindow setup(settings, windows);
  setup.show();
  // Version 1 is checked by default and version 3 by a click, so both the first and the last
  // option are tried.
  for (const int version : {1, 3}) {
    setup.versionButton(version)->click();
    setup.driveList()->setFocus();
    PressKey(setup.driveList(), Qt::Key_Tab);
    EXPECT_EQ(setup.focusWidget(), setup.versionButton(version)) << version;
    PressKey(setup.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(setup.focusWidget(), setup.exitButton()) << version;
    PressKey(setup.focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(setup.focusWidget(), setup.versionButton(version)) << version;
  }
  // The arrow keys move among the options and check the one they reach.
  setup.activateWindow();
  ASSERT_TRUE(WaitUntil([&] { return setup.isActiveWindow(); }));
  // After the loop version 3 is checked and focused. Up moves to version 2, checks it, and stores
  // 2 in settings.
  PressKey(setup.focusWidget(), Qt::Key_Up);
  EXPECT_EQ(setup.focusWidget(), setup.versionButton(2));
  EXPECT_TRUE(setup.versionButton(2)->isChecked());
  EXPECT_EQ(settings.fsVersion, 2);
}

// A frame's caption sits in its top border, and the controls of the frame lie inside it.
TEST_F(WindowTest, FramesDrawTheirCaptionInTheirTopBorder) {
  // The main window is grabbed so the group box can be checked as it is drawn.
  UseSimulator();
  MainWindow main(settings, windows);
  main.show();
  QApplication::processEvents();
  auto* frame = main.findChild<QGroupBox*>("aircraftFrame");
  ASSERT_NE(frame, nullptr);
  const QImage image = frame->grab().toImage();
  const QColor background = frame->palette().color(QPalette::Window);
  // The border's top line is drawn at half the font height. Pixels on that row, left of the
  // caption and near the right edge, must differ from the window colour, and the pixel two rows
  // above must not.
  const int borderTop = QFontMetrics(frame->font()).height() / 2;
  for (int x : {1, 3, image.width() - 4})  // the border's top line, left of and past the caption
    EXPECT_NE(image.pixelColor(x, borderTop), background) << x;
  EXPECT_EQ(image.pixelColor(1, borderTop - 2), background);  // nothing above it
  // The list must start below the border line and end inside the frame's bottom border.
  EXPECT_GT(main.aircraftList()->geometry().top(), borderTop + 1);
  EXPECT_LT(main.aircraftList()->geometry().bottom(), frame->height() - 2);
}

// Lets window events run until `done` holds, for at most a few seconds.
bool WaitUntil(const std::function<bool()>& done) {
  // Runs events in slices of up to 20 ms until done holds or 5000 ms pass, then asks done once
  // more, so a condition met during the last slice still counts.
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  // Returns false only when the time ran out with done still false.
  return done();
}

// Run without and then with a settings file. Temp_Path is removed first so the hand-over is seen
// to create it. Without settings the setup window follows; with them the main window follows,
// already loaded with the one aircraft.
TEST_F(WindowTest, StartUpHandsOverToTheRightWindowWhenItsTimerIsDue) {
  WriteFile(prefix.Host("C:\\FS2002\\Aircraft\\C\\aircraft.cfg"), "[fltsim.0]\r\ntitle=Cessna\r\n");
  fs::remove(prefix.work() / "Temp_Path");
  for (const bool withSettings : {false, true}) {
    if (withSettings) WriteFile(prefix.work() / "quilmo_set.cfg", "C:\\FS2002\r\n3");
    Program program;
    program.Start();
    ASSERT_NE(program.startWindow(), nullptr);
    EXPECT_TRUE(program.startWindow()->isVisible());
    EXPECT_EQ(program.setupWindow(), nullptr);
    EXPECT_EQ(program.mainWindow(), nullptr);
    program.startWindow()->timer()->start(1);  // rather than wait the three seconds
    // startWindow() turns null once the hand-over has run, so this waits for exactly that.
    ASSERT_TRUE(WaitUntil([&] { return program.startWindow() == nullptr; })) << withSettings;
    EXPECT_TRUE(fs::is_directory(prefix.work() / "Temp_Path"));
    // Only one of the two windows may be there after the hand-over, chosen by whether the settings
    // file exists.
    if (withSettings) {
      ASSERT_NE(program.mainWindow(), nullptr);
      EXPECT_EQ(program.setupWindow(), nullptr);
      EXPECT_TRUE(program.mainWindow()->isVisible());
      EXPECT_EQ(program.mainWindow()->aircraftList()->count(), 1);
      EXPECT_EQ(program.settings().fsVersion, 3);
    } else {
      ASSERT_NE(program.setupWindow(), nullptr);
      EXPECT_EQ(program.mainWindow(), nullptr);
      EXPECT_TRUE(program.setupWindow()->isVisible());
    }
  }
}

// HandOver is called directly instead of waiting for the start timer. A successful NEXT STEP
// replaces the setup window with the loaded main window without ending the program, and
// aircraftPath is derived from the chosen folder.
TEST_F(WindowTest, NextStepGivesWayToTheMainWindowWithItsList) {
  WriteFile(prefix.Host("C:\\FS2002\\Aircraft\\C\\aircraft.cfg"), "[fltsim.0]\r\ntitle=Cessna\r\n");
  Program program;
  // The program shows its boxes through its own windows, so the script is attached there.
  messages.Attach(program.windows());
  program.Start();
  // With no settings file the hand-over shows the setup window.
  program.HandOver();
  ASSERT_NE(program.setupWindow(), nullptr);
  int ends = 0;
  QObject::connect(&program, &Program::Ended, [&] { ++ends; });
  program.setupWindow()->folderList()->SetPath("C:\\FS2002");
  program.setupWindow()->nextButton()->click();
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"64: Settings file created successfully!"});
  EXPECT_EQ(program.setupWindow(), nullptr);
  ASSERT_NE(program.mainWindow(), nullptr);
  EXPECT_TRUE(program.mainWindow()->isVisible());
  EXPECT_EQ(program.mainWindow()->aircraftList()->count(), 1);
  EXPECT_EQ(program.settings().aircraftPath, "C:\\FS2002\\Aircraft");
}

// The current directory vanishes before Start. The program then shows one box, emits Ended and
// keeps no start window.
TEST_F(WindowTest, StartUpWithoutACurrentDirectoryEndsWithAMessage) {
  fs::create_directories(prefix.work() / "gone");
  fs::current_path(prefix.work() / "gone");
  fs::remove(prefix.work() / "gone");
  Program program;
  // Records every box straight into messages.shown and answers Ok whatever the style.
  program.windows().SetMessageBox([this](const QString& text, MessageStyle style) {
    messages.shown.push_back(std::to_string(static_cast<int>(style)) + ": " + text.toStdString());
    return MessageAnswer::kOk;
  });
  bool ended = false;
  QObject::connect(&program, &Program::Ended, [&] { ended = true; });
  program.Start();
  program.HandOver();
  EXPECT_TRUE(ended);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].starts_with("48: Quillmoor cannot start: current directory"))
      << messages.shown[0];
  EXPECT_EQ(program.startWindow(), nullptr);
  // Sets back a current directory that exists, for the tests that follow.
  fs::current_path(prefix.work());
}

// Once per start: the list is empty because the simulator folder has gone since the setup.
TEST_F(WindowTest, AStartWithTheSimulatorFolderGoneSaysSo) {
  // The settings name a simulator folder that does not exist.
  WriteFile(prefix.work() / "quilmo_set.cfg", "C:\\Gone\r\n3");
  Program program;
  messages.Attach(program.windows());
  program.Start();
  program.HandOver();
  ASSERT_NE(program.mainWindow(), nullptr);
  // With no answer queued the question gets No, so the main window stays with an empty list.
  EXPECT_EQ(program.mainWindow()->aircraftList()->count(), 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0],
            "4: The simulator folder \"C:\\Gone\" is not there, so the aircraft list is "
            "empty.\n\nChoose the simulator folder again now?");
  // A second Load in the same start asks nothing again.
  program.mainWindow()->Load();
  EXPECT_EQ(messages.shown.size(), 1u);
  // The program's font is the dialog font, in its menus too.
  EXPECT_EQ(QApplication::font(), DialogFont());
  // The empty action's parent, its menu, uses the dialog font as well.
  EXPECT_EQ(qobject_cast<QWidget*>(program.mainWindow()->emptyAction()->parent())->font(),
            DialogFont());
}

// Yes to choosing the folder again: the setup window takes the main window's place.
TEST_F(WindowTest, AStartWithTheSimulatorFolderGoneOffersTheSetup) {
  WriteFile(prefix.work() / "quilmo_set.cfg", "C:\\Gone\r\n3");
  Program program;
  messages.Attach(program.windows());
  // Yes to the question swaps the main window for the setup window.
  messages.answers = {MessageAnswer::kYes};
  program.Start();
  program.HandOver();
  EXPECT_EQ(program.mainWindow(), nullptr);
  ASSERT_NE(program.setupWindow(), nullptr);
  EXPECT_TRUE(program.setupWindow()->isVisible());
}

// Once ShowProgress returns, the window must already be visible and exposed on screen. Status text
// set and refreshed after that is in the label at once.
TEST_F(WindowTest, TheProgressWindowIsOnScreenWhenShowProgressReturns) {
  windows.ShowProgress();
  ASSERT_NE(windows.progressWindow(), nullptr);
  EXPECT_TRUE(windows.progressWindow()->isVisible());
  EXPECT_TRUE(windows.progressWindow()->windowHandle()->isExposed());
  // Setting the text alone is not checked; RefreshStatusText comes before the label is read.
  windows.SetStatusText("Gathering Information");
  windows.RefreshStatusText();
  EXPECT_EQ(windows.progressWindow()->status()->text(), "Gathering Information");
  windows.CloseProgress();
}

// Adds C172 with two variations, the second with its own texture.f folder holding one byte, and
// Piper with one. The loaded list reads Cessna, Cessna Floats, Piper.
class MainWindowTest : public WindowTest {
 protected:
  // Members are built before the constructor body runs, so main exists before UseSimulator fills
  // settings; Load comes only after it.
  MainWindowTest() {
    WriteFile(prefix.Host("C:\\FS2002\\Aircraft\\C172\\aircraft.cfg"),
              "[fltsim.0]\r\ntitle=Cessna\r\n[fltsim.1]\r\ntitle=Cessna Floats\r\ntexture=f\r\n");
    WriteFile(prefix.Host("C:\\FS2002\\Aircraft\\C172\\texture.f\\floats.bmp"), "f");
    WriteFile(prefix.Host("C:\\FS2002\\Aircraft\\Piper\\aircraft.cfg"),
              "[fltsim.0]\r\ntitle=Piper\r\n");
    UseSimulator();
    main.Load();
  }
  // The find bar takes filtered lines out of the list rather than hiding them, so Lines gives only
  // what is shown.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < main.aircraftList()->count(); ++i)
      lines.push_back(main.aircraftList()->item(i)->text().toStdString());
    return lines;
  }

  // Given the fixture's settings and windows, which are declared in the base class and so are
  // built before it.
  MainWindow main{settings, windows};
};

TEST_F(MainWindowTest, ARemovalFromTheWindowEndsWithTheListUpdated) {
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Cessna", "Cessna Floats", "Piper"}));
  main.removeButton()->click();  // nothing selected: nothing happens
  EXPECT_TRUE(messages.shown.empty());

  // Row 1 is the floats variation, the one with its own texture folder.
  main.aircraftList()->setCurrentRow(1);
  messages.answers = {MessageAnswer::kYes};
  main.removeButton()->click();
  EXPECT_EQ(messages.shown,
            (std::vector<std::string>{"4: Confirm to delete the selected aircraft's files?",
                                      "64: Remove process completed."}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Cessna", "Piper"}));
  ASSERT_NE(main.aircraftList()->currentItem(), nullptr);  // the line after the removed one
  EXPECT_EQ(main.aircraftList()->currentItem()->text(), "Piper");
  EXPECT_EQ(windows.progressWindow(), nullptr);  // unloaded again afterwards
  // The backup keeps the relative path of the removed folder under a folder named after the
  // aircraft folder.
  EXPECT_EQ(test::ReadFile(prefix.work() / "Temp_Path" / "C172" / "texture.f" / "floats.bmp"), "f");
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS2002\\Aircraft\\C172\\texture.f")));
}

// In a list longer than the window, a removal changes its lines in place: the lines it did not
// touch are the same lines still, the list stays scrolled where it was, and the line after the
// removed one is selected. A restore brings the line back in its place.
TEST_F(MainWindowTest, ARemovalInALongListChangesItInPlace) {
  // Sixty folders, Plane10 to Plane69, make 63 lines in all, more than the list shows at once.
  for (int i = 10; i < 70; ++i) {
    const std::string name = "Plane" + std::to_string(i);
    WriteFile(prefix.Host("C:\\FS2002\\Aircraft\\" + name + "\\aircraft.cfg"),
              "[fltsim.0]\r\ntitle=" + name + "\r\n");
  }
  main.Load();
  main.show();
  QListWidget* list = main.aircraftList();
  // 3 fixture lines plus 60, one line per folder.
  ASSERT_EQ(list->count(), 63);
  list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
  QApplication::processEvents();
  const int scrolled = list->verticalScrollBar()->value();
  ASSERT_GT(scrolled, 0);
  const int row = list->indexAt(list->viewport()->rect().center()).row();
  // Lines come in folder-name order: C172's two, then Piper, then Plane10 onward. So row r holds
  // Plane(r+7); for example, row 3 holds Plane10.
  ASSERT_EQ(list->item(row)->text(), "Plane" + QString::number(row + 7));  // its folder's only
  const std::string folder = "Plane" + std::to_string(row + 7);
  // The neighbours' pointers are kept to prove that the removal reuses the existing items rather
  // than rebuilding the list.
  QListWidgetItem* above = list->item(row - 1);
  QListWidgetItem* below = list->item(row + 1);
  list->setCurrentRow(row);
  messages.answers = {MessageAnswer::kYes};
  main.removeButton()->click();
  ASSERT_EQ(list->count(), 62);
  EXPECT_EQ(list->item(row - 1), above);
  EXPECT_EQ(list->item(row), below);  // the same line, not one made anew
  EXPECT_EQ(list->currentItem(), below);
  EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{below});
  EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS2002\\Aircraft\\" + folder)));

  messages.answers = {MessageAnswer::kYes};
  // Restore is given the backup's folder name. The line comes back at its old row, before the same
  // item that followed it.
  main.Restore(folder);
  ASSERT_EQ(list->count(), 63);
  EXPECT_EQ(list->item(row)->text().toStdString(), folder);
  EXPECT_EQ(list->item(row + 1), below);
  const std::vector<std::string> restored = Lines();
  // Loading from disk again gives the same lines, so the line put back in place sits where a full
  // load puts it.
  main.Load();
  EXPECT_EQ(Lines(), restored);
}

// The list measures the text of each line once: every line takes the place the default way of
// drawing lines gives it, and a long title the scrolling it needs, before a removal and after.
TEST_F(MainWindowTest, EachLineIsMeasuredAsTheDefaultDelegateMeasuresIt) {
  // A 200-character title is wider than the list, so a horizontal scroll range appears. Removing
  // that line must bring the range back to zero.
  WriteFile(prefix.Host("C:\\FS2002\\Aircraft\\Long\\aircraft.cfg"),
            "[fltsim.0]\r\ntitle=" + std::string(200, 'W') + "\r\n");
  main.Load();
  main.show();
  QListWidget* list = main.aircraftList();
  // Builds a plain QListWidget with the same parent, geometry, font and texts. It compares every
  // item rectangle and the horizontal scroll maximum, so the main list's own measuring must match
  // the default delegate line for line.
  const auto expectLaidOutAsPlain = [list] {
    QListWidget plain(list->parentWidget());
    // The plain list is shown where the real one is, so both lay out at the same width.
    plain.setGeometry(list->geometry());
    plain.setFont(list->font());
    for (int row = 0; row < list->count(); ++row) plain.addItem(list->item(row)->text());
    plain.show();
    QApplication::processEvents();
    for (int row = 0; row < list->count(); ++row)
      EXPECT_EQ(list->visualItemRect(list->item(row)), plain.visualItemRect(plain.item(row)))
          << list->item(row)->text().toStdString();
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), plain.horizontalScrollBar()->maximum());
  };
  // Checked before the removal, then again after it once the lines have moved up.
  expectLaidOutAsPlain();
  EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
  list->setCurrentRow(2);  // the long title: the lines after it move up
  messages.answers = {MessageAnswer::kYes};
  main.removeButton()->click();
  ASSERT_EQ(Lines(), (std::vector<std::string>{"Cessna", "Cessna Floats", "Piper"}));
  expectLaidOutAsPlain();
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
}

// Ctrl-click, Shift-click and Ctrl+A pick several lines; the remove button removes them all
// after one confirmation that names them, in one progress window, with one message at the end.
TEST_F(MainWindowTest, SeveralLinesAreRemovedInOneRun) {
  // The window is shown so the mouse clicks land on laid-out rows.
  main.show();
  QListWidget* list = main.aircraftList();
  // Clicks the centre of the row's rectangle in the viewport with the given modifiers, as a user
  // would.
  auto click = [list](int row, Qt::KeyboardModifiers modifiers) {
    const QRect place = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, place.center());
  };
  auto selected = [list] {
    std::vector<int> rows;
    for (const QListWidgetItem* item : list->selectedItems()) rows.push_back(list->row(item));
    std::sort(rows.begin(), rows.end());
    return rows;
  };
  // A plain click on row 1, then a Shift-click on row 2, selects rows 1 and 2.
  click(1, Qt::NoModifier);
  click(2, Qt::ShiftModifier);
  EXPECT_EQ(selected(), (std::vector<int>{1, 2}));
  // Ctrl+A in the list selects all three lines.
  QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2}));
  // A plain click resets the selection to row 0, and a Ctrl-click adds row 2 without losing it.
  click(0, Qt::NoModifier);
  click(2, Qt::ControlModifier);
  ASSERT_EQ(selected(), (std::vector<int>{0, 2}));

  // One queued Yes is enough, because a single confirmation covers both lines.
  messages.answers = {MessageAnswer::kYes};
  main.removeButton()->click();
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_TRUE(messages.shown.front().starts_with(
      "4: Confirm to delete the files of these 2 aircraft?\n\nCessna\nPiper\n\nIn all "))
      << messages.shown.front();
  EXPECT_TRUE(
      messages.shown.back().starts_with("64: Remove process completed. 2 of 2 aircraft removed."))
      << messages.shown.back();
  EXPECT_EQ(windows.progressWindow(), nullptr);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Cessna Floats"}));
  // Each removed variation's folder in Temp_Path holds an aircraft.cfg, while the floats variation
  // stays in the list.
  EXPECT_TRUE(fs::exists(prefix.work() / "Temp_Path" / "C172" / "aircraft.cfg"));
  EXPECT_TRUE(fs::exists(prefix.work() / "Temp_Path" / "Piper" / "aircraft.cfg"));
}

// Aircraft > Find... (Ctrl+F) opens a bar over the introduction that narrows the list as one
// types, by words in any order, letter case aside; the selected lines still shown stay
// selected, those it hides are no longer. Esc closes it: every line is back, and the window is
// as it was, pixel for pixel.
TEST_F(MainWindowTest, TheFindBarNarrowsTheListAndEscGivesTheDesignedWindowBack) {
  // A Floats folder whose title shares a word with the C172 floats line brings the list to four
  // lines.
  WriteFile(prefix.Host("C:\\FS2002\\Aircraft\\Floats\\aircraft.cfg"),
            "[fltsim.0]\r\ntitle=Piper Cub Floats\r\n");
  main.Load();
  main.show();
  QListWidget* list = main.aircraftList();
  list->setCurrentRow(1);  // "Cessna Floats"
  QApplication::processEvents();
  // The window before the find bar opens; after Esc it must match this image pixel for pixel.
  const QImage designed = main.grab().toImage();
  EXPECT_EQ(main.findText(), nullptr);  // nothing beside the design until it is asked for

  EXPECT_EQ(main.findAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
  main.findAction()->trigger();
  ASSERT_NE(main.findText(), nullptr);
  EXPECT_TRUE(main.findText()->isVisible());
  auto* intro = main.findChild<QLabel*>("introLabel");
  EXPECT_FALSE(intro->isVisible());
  auto* bar = main.findChild<QWidget*>("findBar");
  ASSERT_NE(bar, nullptr);
  // The bar takes the introduction's exact place.
  EXPECT_EQ(bar->geometry(), intro->geometry());
  auto* count = main.findChild<QLabel*>("findCount");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->text(), "4 of 4 shown");

  // Typed in capitals it still matches, letter case aside. The selected floats line is still
  // shown, so it stays selected and current.
  QTest::keyClicks(main.findText(), "FLOATS");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Cessna Floats", "Piper Cub Floats"}));
  EXPECT_EQ(count->text(), "2 of 4 shown");
  EXPECT_EQ(list->selectedItems().size(), 1);
  EXPECT_EQ(list->currentItem()->text(), "Cessna Floats");
  // Every word must match, in any order, so "floats cessna" leaves one line.
  main.findText()->setText("floats cessna");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Cessna Floats"}));
  EXPECT_EQ(list->selectedItems().size(), 1);

  // Esc puts all four lines back in folder order, with the same row current and selected.
  QTest::keyClick(main.findText(), Qt::Key_Escape);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_TRUE(intro->isVisible());
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"Cessna", "Cessna Floats", "Piper Cub Floats", "Piper"}));
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(list->selectedItems().size(), 1);
  QApplication::processEvents();
  EXPECT_TRUE(main.grab().toImage() == designed);

  // A line the filter hides is not selected: what the remove button takes is on screen.
  main.findAction()->trigger();
  // Only the line that was not selected is shown. The selected one is filtered out and loses its
  // selection, so REMOVE finds nothing and shows no box.
  main.findText()->setText("floats piper");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Piper Cub Floats"}));
  EXPECT_TRUE(list->selectedItems().isEmpty());
  main.removeButton()->click();
  EXPECT_TRUE(messages.shown.empty());
}

// What the find bar shows is what goes: Ctrl+A there selects the lines shown, the remove
// button removes exactly their variations after one confirmation with their count and size,
// and the list changes in place with the filter still applied.
TEST_F(MainWindowTest, RemovingWhatTheFindBarShowsRemovesExactlyThat) {
  // Three variations in AI, each with a 2000-byte texture, plus a one-variation AI2 folder. That
  // makes five lines with the fixture's three.
  WriteFile(prefix.Host("C:\\FS2002\\Aircraft\\AI\\aircraft.cfg"),
            "[fltsim.0]\r\ntitle=AI Boeing 737 KLM\r\ntexture=klm\r\n"
            "[fltsim.1]\r\ntitle=AI Boeing 747 Lufthansa\r\ntexture=dlh\r\n"
            "[fltsim.2]\r\ntitle=AI Boeing 737 Ryanair\r\ntexture=ryr\r\n");
  for (const char* texture : {"klm", "dlh", "ryr"}) {
    WriteFile(
        prefix.Host(std::string("C:\\FS2002\\Aircraft\\AI\\texture.") + texture + "\\livery.bmp"),
        std::string(2000, 'x'));
  }
  WriteFile(prefix.Host("C:\\FS2002\\Aircraft\\AI2\\aircraft.cfg"),
            "[fltsim.0]\r\ntitle=AI Boeing 737 Transavia\r\n");
  main.Load();
  main.show();
  QListWidget* list = main.aircraftList();
  main.findAction()->trigger();
  // "737 ai" matches three lines across AI and AI2, but not the 747 variation.
  QTest::keyClicks(main.findText(), "737 ai");
  ASSERT_EQ(Lines(), (std::vector<std::string>{"AI Boeing 737 KLM", "AI Boeing 737 Ryanair",
                                               "AI Boeing 737 Transavia"}));
  // Ctrl+A with the focus in the find text selects the lines shown instead of the typed text.
  QTest::keyClick(main.findText(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(list->selectedItems().size(), 3);
  EXPECT_EQ(main.findText()->text(), "737 ai");  // the text typed stays as it is
  QListWidgetItem* transavia = list->item(2);
  // Unselecting the AI2 line leaves only AI's two 737 variations to go.
  transavia->setSelected(false);

  messages.answers = {MessageAnswer::kYes};
  main.removeButton()->click();
  ASSERT_EQ(messages.shown.size(), 2u);
  // The confirmation names the count, each title, and the total of files and size.
  EXPECT_TRUE(messages.shown.front().starts_with(
      "4: Confirm to delete the files of these 2 aircraft?\n\nAI Boeing 737 KLM\n"
      "AI Boeing 737 Ryanair\n\nIn all 4 files, "))
      << messages.shown.front();
  EXPECT_TRUE(messages.shown.back().starts_with("64: Remove process completed. 2 of 2 aircraft"))
      << messages.shown.back();
  // AI's aircraft.cfg keeps only the 747 section, now numbered fltsim.0, and its texture.dlh
  // stays. The two removed textures are gone and AI2 is untouched.
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\FS2002\\Aircraft\\AI\\aircraft.cfg")),
            "[fltsim.0]\r\ntitle=AI Boeing 747 Lufthansa\r\ntexture=dlh\r\n");
  EXPECT_TRUE(fs::exists(prefix.Host("C:\\FS2002\\Aircraft\\AI\\texture.dlh\\livery.bmp")));
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS2002\\Aircraft\\AI\\texture.klm")));
  EXPECT_FALSE(fs::exists(prefix.Host("C:\\FS2002\\Aircraft\\AI\\texture.ryr")));
  EXPECT_TRUE(fs::exists(prefix.Host("C:\\FS2002\\Aircraft\\AI2\\aircraft.cfg")));

  EXPECT_EQ(Lines(), std::vector<std::string>{"AI Boeing 737 Transavia"});
  EXPECT_EQ(list->item(0), transavia);  // the same line: the list changed in place
  // 1 of 5: the filter stays applied over the five lines left.
  EXPECT_EQ(main.findChild<QLabel*>("findCount")->text(), "1 of 5 shown");
  QTest::keyClick(main.removeButton(), Qt::Key_Escape);  // wherever the focus is
  EXPECT_EQ(Lines(), (std::vector<std::string>{"AI Boeing 747 Lufthansa", "AI Boeing 737 Transavia",
                                               "Cessna", "Cessna Floats", "Piper"}));
}

// F3 shows, before anything is asked, what removing the selected lines would take and what
// it would leave and why; it changes nothing. F5 loads the list again.
TEST_F(MainWindowTest, ThePlanOfTheSelectionCanBeReadFirst) {
  // The plan is read from the selection, so row 1 is selected before F3.
  main.show();
  QListWidget* list = main.aircraftList();
  list->setCurrentRow(1);
  // A snapshot of the simulator tree taken before the plan; the same snapshot afterwards shows the
  // plan moved or deleted nothing.
  const test::Tree before = test::Snapshot(prefix.Host("C:\\FS2002"));
  EXPECT_EQ(main.planAction()->shortcut(), QKeySequence(Qt::Key_F3));
  main.planAction()->trigger();
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& plan = messages.shown[0];
  EXPECT_TRUE(plan.starts_with("64: \"Cessna Floats\" in \"C:\\FS2002\\Aircraft\\C172\"")) << plan;
  // The floats variation takes its texture folder of one byte and keeps the model, because the
  // first variation still uses it.
  EXPECT_NE(plan.find("\n  texture.f, 1 byte"), std::string::npos) << plan;
  EXPECT_NE(plan.find("\n  model: used by the variation \"Cessna\""), std::string::npos) << plan;
  EXPECT_NE(plan.find("In all 2 files"), std::string::npos) << plan;
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\FS2002")), before);

  // A New folder written after the load shows only once F5 loads again, placed by folder name
  // between C172 and Piper.
  WriteFile(prefix.Host("C:\\FS2002\\Aircraft\\New\\aircraft.cfg"), "[fltsim.0]\r\ntitle=New\r\n");
  EXPECT_EQ(main.reloadAction()->shortcut(), QKeySequence(Qt::Key_F5));
  main.reloadAction()->trigger();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Cessna", "Cessna Floats", "New", "Piper"}));
}

// F3 on every variation of a folder shows the run as it will go: the first keeps what the
// last takes, and says so; the last takes the whole folder.
TEST_F(MainWindowTest, ThePlanOfAWholeFolderSaysTheFolderGoes) {
  // Both C172 variations are selected, so the run would take the whole folder.
  main.show();
  QListWidget* list = main.aircraftList();
  list->item(0)->setSelected(true);
  list->item(1)->setSelected(true);
  main.planAction()->trigger();
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& plan = messages.shown[0];
  // The first variation keeps the model for the floats variation, and the plan marks that one as
  // removed later in the same run.
  EXPECT_NE(plan.find("model: used by the variation \"Cessna Floats\" (removed later in this run)"),
            std::string::npos)
      << plan;
  // Searching from the start of the floats section makes sure the whole-folder line is found in
  // the last part, not the first.
  const std::size_t last = plan.find("\n\n\"Cessna Floats\" in \"C:\\FS2002\\Aircraft\\C172\"");
  ASSERT_NE(last, std::string::npos) << plan;
  EXPECT_NE(plan.find("Goes, with the whole folder (the last variation of it):", last),
            std::string::npos)
      << plan;
}

// A long removal shows its files on the progress bar, and Esc in the progress window stops it
// after the file in hand: what went is in the backup folder, the rest stays, and the message
// says so.
TEST_F(MainWindowTest, EscStopsALongRemovalAfterTheFileInHand) {
  // 300 texture files make the removal long enough to be stopped partway.
  constexpr int kFiles = 300;
  WriteFile(prefix.Host("C:\\FS2002\\Aircraft\\Big\\aircraft.cfg"), "[fltsim.0]\r\ntitle=Big\r\n");
  for (int i = 0; i < kFiles; ++i)
    WriteFile(prefix.Host("C:\\FS2002\\Aircraft\\Big\\texture\\t" + std::to_string(i) + ".bmp"),
              "t");
  main.Load();
  main.aircraftList()->setCurrentRow(0);
  ASSERT_EQ(main.aircraftList()->currentItem()->text(), "Big");
  std::string barText;
  // Only the confirmation gets Yes; any other box gets No.
  windows.SetMessageBox([&](const QString& text, MessageStyle style) {
    messages.shown.push_back(std::to_string(static_cast<int>(style)) + ": " + text.toStdString());
    if (text.startsWith("Confirm")) return MessageAnswer::kYes;
    return MessageAnswer::kNo;
  });
  // Esc, pressed as soon as the bar shows the files.
  QTimer escape;
  // Runs on every pass of the event loop. Once the bar shows text, its format is saved and Esc is
  // sent; the saved text then keeps later ticks from sending Esc again.
  QObject::connect(&escape, &QTimer::timeout, [&] {
    ProgressWindow* progress = windows.progressWindow();
    // Nothing is done until the progress window exists and its bar shows text.
    if (!progress || !progress->bar()->isTextVisible() || !barText.empty()) return;
    barText = progress->bar()->format().toStdString();
    QTest::keyClick(progress, Qt::Key_Escape);
  });
  escape.start(0);
  main.removeButton()->click();
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_TRUE(messages.shown.back().starts_with("64: The removal was stopped before its end."))
      << messages.shown.back();
  // Some files but not all are moved, and moved plus left make 300, so no file is lost or doubled.
  const auto moved = test::Snapshot(prefix.work() / "Temp_Path" / "Big" / "texture").size();
  EXPECT_GT(moved, 0u);
  EXPECT_LT(moved, static_cast<std::size_t>(kFiles));
  EXPECT_EQ(test::Snapshot(prefix.Host("C:\\FS2002\\Aircraft\\Big\\texture")).size() + moved,
            static_cast<std::size_t>(kFiles));
  // The bar's text names the total, 300 files.
  EXPECT_NE(barText.find(" of 300 files, "), std::string::npos) << barText;
  EXPECT_EQ(windows.progressWindow(), nullptr);
}

// Esc in the progress window stops a load at the next folder: the list says so in one line,
// and F5 loads it again.
TEST_F(MainWindowTest, EscStopsTheLoad) {
  // Esc is sent as soon as the progress window exists, and the timer stops itself so Esc is sent
  // once.
  QTimer escape;
  QObject::connect(&escape, &QTimer::timeout, [&] {
    if (ProgressWindow* progress = windows.progressWindow()) {
      QTest::keyClick(progress, Qt::Key_Escape);
      escape.stop();
    }
  });
  escape.start(0);
  // Load returns with a single line, kLoadStoppedLine, in place of the aircraft.
  main.Load();
  escape.stop();
  // The progress window is closed again after the stopped load.
  EXPECT_EQ(Lines(), std::vector<std::string>{kLoadStoppedLine});
  EXPECT_EQ(windows.progressWindow(), nullptr);
  main.reloadAction()->trigger();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Cessna", "Cessna Floats", "Piper"}));
}

// The backup folder is the one of the folder the program started in: a current directory
// gone since changes nothing of where the copies go.
TEST_F(MainWindowTest, TheBackupFolderIsTheOneOfTheStart) {
  // Row 0 is selected while the working folder is still the current directory.
  main.aircraftList()->setCurrentRow(0);
  // The working folder is removed while it is current. The backup still goes into Temp_Path under
  // the start folder, and the current directory is set back before the checks.
  fs::create_directories(prefix.work() / "gone");
  fs::current_path(prefix.work() / "gone");
  fs::remove(prefix.work() / "gone");
  messages.answers = {MessageAnswer::kYes};
  main.removeButton()->click();
  fs::current_path(prefix.work());
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back(), "64: Remove process completed.");
  EXPECT_TRUE(fs::exists(prefix.work() / "Temp_Path" / "C172" / "aircraft.cfg"));
  EXPECT_EQ(windows.progressWindow(), nullptr);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Cessna Floats", "Piper"}));
}

// A folder of the list that cannot be opened (gone since it was listed) says why.
TEST_F(WindowTest, AFolderThatCannotBeOpenedSaysWhy) {
  // Gone is listed, then removed. Activating its item reports the open error with the full path
  // and leaves the folder text as it was.
  fs::create_directories(prefix.Host("C:\\FS2002\\Gone"));
  SetupWindow setup(settings, windows);
  setup.folderList()->SetPath("C:\\FS2002");
  fs::remove(prefix.Host("C:\\FS2002\\Gone"));
  // Matched by its end, since the item's text may carry more than the bare name.
  const auto items = setup.folderList()->findItems("Gone", Qt::MatchEndsWith);
  ASSERT_EQ(items.size(), 1);
  // The signal is emitted by hand, as a double-click or Enter on the item would emit it.
  emit setup.folderList()->itemActivated(items[0]);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(
      messages.shown[0].starts_with("48: This folder cannot be read: open folder "
                                    "\"C:\\FS2002\\Gone\""))
      << messages.shown[0];
  EXPECT_EQ(setup.folderText()->text(), "C:\\FS2002");
}

// What the backup folder holds goes only once the question that names it has a Yes.
TEST_F(MainWindowTest, EmptyFolderEmptiesTheBackupFolder) {
  // An entry in Temp_Path that is not a backup. The first trigger gets No, since nothing is
  // queued, so nothing goes.
  WriteFile(prefix.work() / "Temp_Path" / "old" / "aircraft.cfg", "x");
  // The question names the entry and says it is not a backup.
  main.emptyAction()->trigger();
  const std::vector<std::string> question = {
      "4: Delete the 1 entry that is not a backup in the Temporaly Folder?\n\nold (not a backup)",
      "64: Nothing was deleted."};
  EXPECT_EQ(messages.shown, question);
  EXPECT_EQ(test::ReadFile(prefix.work() / "Temp_Path" / "old" / "aircraft.cfg"), "x");
  messages.shown.clear();
  messages.answers = {MessageAnswer::kYes};
  // The same question again, now answered Yes: Temp_Path is emptied, entry and all.
  main.emptyAction()->trigger();
  EXPECT_EQ(messages.shown,
            (std::vector<std::string>{question[0], "64: The Temporaly Folder is now empty"}));
  EXPECT_TRUE(test::Snapshot(prefix.work() / "Temp_Path").empty());
}

TEST_F(MainWindowTest, AboutTwiceGivesOneWindow) {
  // Counts visible about windows among the top-level widgets.
  auto aboutWindows = [] {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
      count += qobject_cast<AboutWindow*>(widget) != nullptr && widget->isVisible();
    return count;
  };
  main.aboutAction()->trigger();
  main.aboutAction()->trigger();
  EXPECT_EQ(aboutWindows(), 1);
  // OK closes it. WaitUntil lets the close finish before Current() is checked.
  AboutWindow::Current()->findChild<QPushButton*>("okButton")->click();
  ASSERT_TRUE(WaitUntil([&] { return AboutWindow::Current() == nullptr; }));
  EXPECT_EQ(aboutWindows(), 0);
  main.aboutAction()->trigger();
  EXPECT_EQ(aboutWindows(), 1);
  // Escape closes it too, as it closes the list of backups.
  for (QShortcut* shortcut : AboutWindow::Current()->findChildren<QShortcut*>()) {
    // Esc is found as the window's QShortcut, and its activated signal is emitted directly.
    if (shortcut->key() == QKeySequence(Qt::Key_Escape)) emit shortcut->activated();
  }
  EXPECT_TRUE(WaitUntil([&] { return AboutWindow::Current() == nullptr; }));
}

// The load lets window events run between folders; a command then must do nothing.
TEST_F(MainWindowTest, CommandsDuringALoadDoNothing) {
  // A non-backup entry that a working Empty Folder would delete.
  WriteFile(prefix.work() / "Temp_Path" / "old" / "aircraft.cfg", "x");
  bool clicked = false;
  // Queued to run inside the event processing that Load allows between folders. Remove, empty and
  // about must all be ignored, so no box shows, no about window opens, and the entry survives
  // although a Yes is queued.
  QTimer::singleShot(0, &main, [&] {
    main.aircraftList()->setCurrentRow(0);
    main.removeButton()->click();
    main.emptyAction()->trigger();
    main.aboutAction()->trigger();
    clicked = true;
  });
  messages.answers = {MessageAnswer::kYes};
  // Load runs the queued lambda and still ends with the full list.
  main.Load();
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(AboutWindow::Current(), nullptr);
  EXPECT_TRUE(fs::exists(prefix.work() / "Temp_Path" / "old" / "aircraft.cfg"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Cessna", "Cessna Floats", "Piper"}));
}

// Temporaly_Folder > Restore... lists the backups; choosing one and confirming puts the
// variation back through the progress window, and the list is loaded again.
// The Delete key in the list of backups deletes the selected one, after asking; the list
// shows what is left.
TEST_F(MainWindowTest, TheDeleteKeyDeletesOneBackupAfterAsking) {
  // Removing the floats variation makes one backup, C172.
  main.aircraftList()->setCurrentRow(1);
  messages.answers = {MessageAnswer::kYes};
  main.removeButton()->click();
  ASSERT_TRUE(fs::exists(prefix.work() / "Temp_Path" / "C172"));
  messages.shown.clear();
  // The restore window opens only because a backup exists.
  main.restoreAction()->trigger();
  ASSERT_NE(main.restoreWindow(), nullptr);
  main.restoreWindow()->backupList()->setCurrentItem(
      main.restoreWindow()->backupList()->topLevelItem(0));
  messages.answers = {MessageAnswer::kYes};
  // The Delete shortcut asks first. After the Yes it confirms the deletion, and the list, now
  // empty, reports that there is nothing to restore.
  for (QShortcut* shortcut : main.restoreWindow()->findChildren<QShortcut*>()) {
    if (shortcut->key() == QKeySequence(Qt::Key_Delete)) emit shortcut->activated();
  }
  ASSERT_GE(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[0],
            "4: Delete the backup of \"Cessna Floats\" (C172)? It is the only copy of what that "
            "removal took, and cannot be restored afterwards.");
  EXPECT_EQ(messages.shown[1], "64: The backup of \"Cessna Floats\" (C172) is deleted.");
  EXPECT_EQ(messages.shown[2], "64: There is nothing in the Temporaly Folder to restore.");
  EXPECT_FALSE(fs::exists(prefix.work() / "Temp_Path" / "C172"));
}

// With Temp_Path empty, Restore shows one box and opens no window.
TEST_F(MainWindowTest, RestoreFromTheWindowPutsTheRemovedVariationBack) {
  main.restoreAction()->trigger();
  EXPECT_EQ(messages.shown,
            std::vector<std::string>{"64: There is nothing in the Temporaly Folder to restore."});
  EXPECT_EQ(main.restoreWindow(), nullptr);

  main.aircraftList()->setCurrentRow(1);
  messages.answers = {MessageAnswer::kYes};
  main.removeButton()->click();
  ASSERT_EQ(Lines(), (std::vector<std::string>{"Cessna", "Piper"}));
  messages.shown.clear();

  main.restoreAction()->trigger();
  RestoreWindow* list = main.restoreWindow();
  ASSERT_NE(list, nullptr);
  // The restore window keeps the main window's client size and the same layout for its list.
  ExpectDesign(*list, "Restoring Aircraft", {307, 250},
               {{"introLabel",
                 {8, 8, 289, 33},
                 "From the following list, select the removed aircraft you want to put back into "
                 "your Microsoft Flight Simulator folder."},
                {"backupFrame", {8, 40, 289, 161}, "Backup List"},
                {"backupList", {8, 16, 273, 134}, ""},
                {"cancelButton", {8, 208, 97, 33}, "CANCEL"},
                {"restoreButton", {112, 208, 185, 33}, "RESTORE SELECTED AIRCRAFT"}});
  // Modal, so other windows take no input while it is open.
  EXPECT_TRUE(list->isModal());
  ASSERT_EQ(list->backupList()->topLevelItemCount(), 1);
  const QTreeWidgetItem* line = list->backupList()->topLevelItem(0);
  EXPECT_EQ(line->text(0), "Cessna Floats");
  EXPECT_EQ(line->text(1), "C172");
  EXPECT_TRUE(line->text(2).startsWith("20")) << line->text(2).toStdString();  // when it began
  EXPECT_EQ(line->text(3), "complete");
  list->restoreButton()->click();  // nothing selected: nothing happens
  EXPECT_TRUE(messages.shown.empty());

  // Selecting the only backup enables the restore.
  list->backupList()->setCurrentItem(list->backupList()->topLevelItem(0));
  messages.answers = {MessageAnswer::kYes};
  list->restoreButton()->click();
  // The restore asks, puts texture.f back, loads the list again, deletes the backup folder and
  // closes the window.
  EXPECT_EQ(messages.shown,
            (std::vector<std::string>{
                "4: Confirm to put the files of \"Cessna Floats\" back from the backup folder "
                "\"C172\"?",
                "64: Restore process completed. \"Cessna Floats\" is back in "
                "\"C:\\FS2002\\Aircraft\\C172\". The backup folder is deleted."}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Cessna", "Cessna Floats", "Piper"}));
  EXPECT_EQ(windows.progressWindow(), nullptr);
  EXPECT_TRUE(WaitUntil([&] { return main.restoreWindow() == nullptr; }));
  EXPECT_EQ(test::ReadFile(prefix.Host("C:\\FS2002\\Aircraft\\C172\\texture.f\\floats.bmp")), "f");
  EXPECT_TRUE(test::Snapshot(prefix.work() / "Temp_Path").empty());

  // CANCEL closes the list and changes nothing.
  main.aircraftList()->setCurrentRow(1);
  // A second removal makes a new backup for the CANCEL check.
  messages.answers = {MessageAnswer::kYes};
  main.removeButton()->click();
  messages.shown.clear();
  main.restoreAction()->trigger();
  ASSERT_NE(main.restoreWindow(), nullptr);
  main.restoreWindow()->cancelButton()->click();
  EXPECT_TRUE(WaitUntil([&] { return main.restoreWindow() == nullptr; }));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(fs::exists(prefix.work() / "Temp_Path" / "C172" / "texture.f" / "floats.bmp"));
}

// Backups of a run of three and one older: the newest first; a click on a column's header
// sorts by it; Enter restores the selected line; a larger window gives the list the room, and
// after a Delete the list shows what is left where it was.
TEST_F(MainWindowTest, TheListOfBackupsReadsInColumns) {
  // Piper is removed alone, then both C172 variations in one run. The second C172 backup is named
  // C172 (2), so there are three backups in all.
  messages.answers = {MessageAnswer::kYes};
  main.aircraftList()->setCurrentRow(2);  // Piper
  main.removeButton()->click();
  main.aircraftList()->selectAll();  // Cessna and Cessna Floats, in one run
  // Two answers are queued for the run of two lines.
  messages.answers = {MessageAnswer::kYes, MessageAnswer::kYes};
  main.removeButton()->click();
  ASSERT_TRUE(Lines().empty());
  main.restoreAction()->trigger();
  RestoreWindow* window = main.restoreWindow();
  ASSERT_NE(window, nullptr);
  QTreeWidget* list = window->backupList();
  // The texts of one column in the order shown.
  const auto column = [&](int at) {
    std::vector<std::string> texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      texts.push_back(list->topLevelItem(i)->text(at).toStdString());
    return texts;
  };
  const std::vector<std::string> newestFirst = column(1);
  ASSERT_EQ(newestFirst.size(), 3u);
  // The row index of a backup folder in the newest-first order.
  const auto at = [&](const std::string& folder) {
    return std::find(newestFirst.begin(), newestFirst.end(), folder) - newestFirst.begin();
  };
  EXPECT_LT(at("C172 (2)"), at("C172"));  // the run's second before its first
  QHeaderView* header = list->header();
  // A click just inside section 0 sorts by title. The direction is whatever the indicator shows,
  // so the expected order is reversed to match it.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
  EXPECT_EQ(list->sortColumn(), 0);  // by title
  std::vector<std::string> byTitle = {"Cessna", "Cessna Floats", "Piper"};
  if (header->sortIndicatorOrder() == Qt::DescendingOrder)
    std::reverse(byTitle.begin(), byTitle.end());
  EXPECT_EQ(column(0), byTitle);
  // Sorting column 2 in descending order gives back the newest-first order.
  list->sortByColumn(2, Qt::DescendingOrder);
  EXPECT_EQ(column(1), newestFirst);

  // Making the window larger must give all the extra room to the list.
  window->resize(700, 400);
  QApplication::processEvents();
  // The list grows by what the window grows: 273 + 393 = 666 wide and 134 + 150 = 284 high. The
  // restore button keeps its bottom-right corner 11 and 10 pixels in from the window's edges.
  EXPECT_EQ(list->size(), QSize(273 + 700 - 307, 134 + 400 - 250));
  EXPECT_EQ(window->restoreButton()->geometry().bottomRight(), QPoint(700 - 11, 400 - 10));

  list->setCurrentItem(list->topLevelItem(1));
  messages.shown.clear();
  messages.answers = {MessageAnswer::kYes};
  // The Delete shortcut is emitted directly, with row 1 selected.
  for (QShortcut* shortcut : window->findChildren<QShortcut*>()) {
    if (shortcut->key() == QKeySequence(Qt::Key_Delete)) emit shortcut->activated();
  }
  ASSERT_NE(main.restoreWindow(), nullptr);
  window = main.restoreWindow();
  // The larger size survives the deletion, and the selection lands on row 1 of the two lines left.
  EXPECT_EQ(window->size(), QSize(700, 400));
  EXPECT_EQ(window->SelectedLine(), std::optional<int>(1));  // the line after the deleted one
  EXPECT_EQ(window->backupList()->topLevelItemCount(), 2);

  messages.shown.clear();
  messages.answers = {MessageAnswer::kNo};
  // Return on the list starts a restore of the selected line. The queued No declines it once the
  // confirmation is recorded.
  QTest::keyClick(window->backupList(), Qt::Key_Return);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_TRUE(messages.shown[0].starts_with("4: Confirm to put the files of "))
      << messages.shown[0];
}

}  // namespace
}  // namespace qm::ui

/*
 * Implements the window interface with Qt widgets. Messages go through a replaceable function,
 * ShowMessageBox by default. The progress window is created by the first progress call and
 * destroyed by CloseProgress, which then flushes aircraft lines held back meanwhile. FilteredList
 * holds every aircraft line, and the list widget mirrors its shown lines in order; each edit first
 * adds held-back lines so widget rows and shown rows agree.
 */
#include "ui/qt_windows.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "app/progress_text.h"
#include "ui/design.h"

namespace qm::ui {
namespace {

// Room for the title bar's icon and buttons beside the title, which a window manager draws.
constexpr int kTitleBarControlsWidth = 110;

// A short message makes a narrow box, and a window manager then cuts its title; a spacer
// across the box's grid keeps it as wide as the title needs in a bold title-bar font.
void KeepTitleVisible(QMessageBox& box) {
  QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  titleFont.setBold(true);
  const int width =
      QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarControlsWidth;
  // A box without a grid layout gets no spacer.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    // The spacer takes a new last row across every column, widening the box without adding height.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
}

QListWidgetItem* LineItem(const std::string& line) {
  auto* item = new QListWidgetItem(FromAnsi(line));
  item->setData(Qt::UserRole, QByteArray::fromStdString(line));  // the exact ANSI text
  return item;
}

}  // namespace

MessageAnswer ShowMessageBox(const QString& text, MessageStyle style) {
  QMessageBox box;
  box.setWindowTitle(kMessageTitle);
  box.setText(text);
  switch (style) {
    case MessageStyle::kYesNo:
      box.setIcon(QMessageBox::NoIcon);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MessageStyle::kOkExclamation:
      box.setIcon(QMessageBox::Warning);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageStyle::kOkInformation:
      box.setIcon(QMessageBox::Information);
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  // No default button: Enter presses the one that has the focus.
  for (QAbstractButton* button : box.buttons()) {
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(true);
  }
  box.setDefaultButton(static_cast<QPushButton*>(nullptr));
  KeepTitleVisible(box);
  const int pressed = box.exec();
  if (style != MessageStyle::kYesNo) return MessageAnswer::kOk;
  return pressed == QMessageBox::Yes ? MessageAnswer::kYes : MessageAnswer::kNo;
}

QtWindows::QtWindows() : messageBox_(ShowMessageBox) {}

QtWindows::~QtWindows() = default;

MessageAnswer QtWindows::ShowMessage(const std::string& text, MessageStyle style) {
  return messageBox_(FromAnsi(text), style);
}

ProgressWindow& QtWindows::Progress() {
  if (!progress_) {
    progress_ = std::make_unique<ProgressWindow>();
    // A new window takes the stop handler set so far; OnStopAsked hands later ones to a window
    // already made.
    progress_->OnStopAsked(stop_);
  }
  return *progress_;
}

void QtWindows::ShowSearchProgress(std::size_t folders, std::size_t found) {
  // Without a progress window, or before searchPace_ is due, the counts are dropped.
  if (progress_ && searchPace_.Due())
    progress_->SetFiles(QString::fromStdString(SearchProgressText(folders, found)));
}

void QtWindows::OnStopAsked(std::function<void()> stop) {
  stop_ = std::move(stop);
  if (progress_) progress_->OnStopAsked(stop_);
}

void QtWindows::ShowFileProgress(std::size_t done, std::size_t total, std::uint64_t bytes) {
  if (!progress_ || !filesPace_.Due()) return;
  progress_->SetFiles(QString::fromStdString(FileProgressText(done, total, bytes)));
  // TakeInput lets Esc or a close reach the window, which may call the stop handler.
  progress_->TakeInput();
}

void QtWindows::ShowProgress() {
  Progress().ShowPainted();
}

void QtWindows::SetProgressMin(float value) {
  Progress().SetMinimum(value);
}

void QtWindows::SetProgressMax(float value) {
  Progress().SetMaximum(value);
}

void QtWindows::SetProgressValue(float value) {
  Progress().SetValue(value);
}

float QtWindows::ProgressValue() const {
  return progress_ ? progress_->Value() : 0.0f;
}

void QtWindows::RefreshProgressBar() {
  Progress().RefreshBar();
}

void QtWindows::SetStatusText(const std::string& text) {
  Progress().SetStatus(FromAnsi(text));
}

void QtWindows::RefreshStatusText() {
  Progress().RefreshStatus();
}

void QtWindows::CloseProgress() {
  progress_.reset();
  // Lines held back while the window was up go into the widget in one batch now.
  AddLinesHeldBack();
}

void QtWindows::ClearAircraftList() {
  lines_.Clear();
  if (list_) list_->clear();
}

void QtWindows::AddAircraftLine(const std::string& line) {
  if (!list_ || !lines_.Add(line)) return;
  if (progress_) return;  // held back
  AddLinesHeldBack();
}

void QtWindows::ReplaceAircraftLines(std::size_t first, std::size_t count,
                                     const std::vector<std::string>& lines) {
  if (!list_) return;
  // Held-back lines go in first, so widget rows match the shown rows that Replace reports its
  // change in.
  AddLinesHeldBack();
  const FilteredList::Change change = lines_.Replace(first, count, lines);
  const int row = static_cast<int>(change.first);
  // Removed lines are deleted at one row, each taking the next one's place, and added lines are
  // inserted from that row on: with first 3, two removed and one added, rows 3 and 4 go and the
  // new line becomes row 3.
  for (std::size_t i = 0; i < change.removed; ++i) delete list_->takeItem(row);
  for (std::size_t i = 0; i < change.added.size(); ++i)
    list_->insertItem(row + static_cast<int>(i), LineItem(change.added[i]));
}

void QtWindows::AddLinesHeldBack() {
  if (!list_) return;
  // Appends only the shown lines past the widget's current count, so a second call with nothing
  // held back adds nothing.
  for (std::size_t i = static_cast<std::size_t>(list_->count()); i < lines_.ShownCount(); ++i)
    list_->addItem(LineItem(lines_.ShownLine(i)));
}

void QtWindows::FilterAircraftList(const std::string& filter) {
  // An unchanged filter leaves selection and scroll as they are.
  if (!list_ || filter == lines_.filter()) return;
  AddLinesHeldBack();
  std::vector<int> selected;
  for (const QListWidgetItem* item : list_->selectedItems()) selected.push_back(list_->row(item));
  std::sort(selected.begin(), selected.end());
  // Current and selected rows become list lines before the filter changes and shown rows after, so
  // lines the new filter hides drop out of both.
  const std::vector<int> current = lines_.ListLines({list_->currentRow()});
  selected = lines_.ListLines(selected);
  lines_.SetFilter(filter);
  list_->clear();
  AddLinesHeldBack();
  for (const int row : lines_.ShownLines(selected)) list_->item(row)->setSelected(true);
  const std::vector<int> currentRow = lines_.ShownLines(current);
  if (!currentRow.empty()) {
    // NoUpdate moves the current row without touching the selection just restored.
    list_->setCurrentRow(currentRow.front(), QItemSelectionModel::NoUpdate);
    list_->scrollToItem(list_->currentItem());
  }
}

void QtWindows::ProcessEvents() {
  QCoreApplication::processEvents();
}

}  // namespace qm::ui

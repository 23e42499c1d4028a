#include "ui/qt_windows.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "ui/design.h"

namespace qm::ui {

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
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
  }
  box.setDefaultButton(static_cast<QPushButton*>(nullptr));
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
  if (!progress_) progress_ = std::make_unique<ProgressWindow>();
  return *progress_;
}

void QtWindows::ShowProgress() {
  Progress().show();
  // Let the new window appear and paint, as showing it does on Windows; the user's input
  // waits, so no command can start in the middle of the work.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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
  AddLinesHeldBack();
}

void QtWindows::ClearAircraftList() {
  heldBack_.clear();
  if (list_) list_->clear();
}

void QtWindows::AddAircraftLine(const std::string& line) {
  if (!list_) return;
  if (progress_) {
    heldBack_.push_back(line);
    return;
  }
  auto* item = new QListWidgetItem(FromAnsi(line), list_);
  item->setData(Qt::UserRole, QByteArray::fromStdString(line));  // the exact ANSI text
}

void QtWindows::AddLinesHeldBack() {
  std::vector<std::string> lines;
  lines.swap(heldBack_);
  for (const std::string& line : lines) AddAircraftLine(line);
}

int QtWindows::SelectedAircraftIndex() const {
  if (!list_ || list_->selectedItems().isEmpty()) return -1;
  return list_->row(list_->selectedItems().front());
}

std::string QtWindows::SelectedAircraftLine() const {
  if (!list_ || list_->selectedItems().isEmpty()) return "";
  return list_->selectedItems().front()->data(Qt::UserRole).toByteArray().toStdString();
}

void QtWindows::ProcessEvents() {
  QCoreApplication::processEvents();
}

}  // namespace qm::ui

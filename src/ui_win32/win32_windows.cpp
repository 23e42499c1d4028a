/*
 * Implements the window interface over Win32 windows. Every progress call goes through Progress(),
 * which creates the progress window on first use and passes it the stop handler; CloseProgress
 * destroys it, so the next call builds a fresh one. The aircraft list keeps two things in step:
 * lines_, a FilteredList of every line, and the list box handle given by SetAircraftList. Letting
 * events through, search progress and file progress are each gated by their own ProgressPace,
 * whose Due() decides whether the call does anything this time.
 */
#include "ui_win32/win32_windows.h"

#include "app/progress_text.h"
#include "ui_win32/list_lines.h"
#include "ui_win32/message_loop.h"
#include "view/version.h"

namespace qm::win32 {

MessageAnswer ShowMessageBox(const std::string& text, MessageStyle style) {
  // The style values are the system's own: MB_YESNO, MB_ICONEXCLAMATION, MB_ICONINFORMATION.
  HWND owner = GetActiveWindow();
  // With no active window the box has no owner, and MB_TASKMODAL keeps the user from working in
  // this thread's other windows until it is answered.
  const UINT flags = static_cast<UINT>(style) | (owner == nullptr ? MB_TASKMODAL : 0);
  const int pressed = MessageBoxA(owner, text.c_str(), kMessageTitle, flags);
  // The OK styles report kOk whatever MessageBoxA returned, even on failure; only kYesNo tells
  // IDYES apart, and every other result counts as No.
  if (style != MessageStyle::kYesNo) return MessageAnswer::kOk;
  return pressed == IDYES ? MessageAnswer::kYes : MessageAnswer::kNo;
}

Win32Windows::Win32Windows() = default;
Win32Windows::~Win32Windows() = default;

MessageAnswer Win32Windows::ShowMessage(const std::string& text, MessageStyle style) {
  return ShowMessageBox(text, style);
}

ProgressWindow& Win32Windows::Progress() {
  // A window made here gets whatever stop_ holds now, which may still be empty; a handler set
  // later reaches it through OnStopAsked.
  if (!progress_) {
    progress_ = std::make_unique<ProgressWindow>();
    progress_->OnStopAsked(stop_);
  }
  return *progress_;
}

void Win32Windows::ShowProgress() {
  Progress().ShowPainted();
  eventsPace_ = {};  // the work's first yield lets through what waits
}

void Win32Windows::SetProgressMin(float value) {
  Progress().SetMinimum(value);
}

void Win32Windows::SetProgressMax(float value) {
  Progress().SetMaximum(value);
}

void Win32Windows::SetProgressValue(float value) {
  Progress().SetValue(value);
}

float Win32Windows::ProgressValue() const {
  // Reading the value never creates the window, so it is 0 before ShowProgress and after
  // CloseProgress. AdvanceProgress would then set 1 on the window that SetProgressValue creates.
  return progress_ ? progress_->Value() : 0.0f;
}

void Win32Windows::RefreshProgressBar() {
  Progress().RefreshBar();
}

void Win32Windows::SetStatusText(const std::string& text) {
  Progress().SetStatus(text);
}

void Win32Windows::RefreshStatusText() {
  Progress().RefreshStatus();
}

void Win32Windows::CloseProgress() {
  // Destroying the window drops its minimum, maximum, value and status, so the next progress call
  // starts from the design texts again.
  progress_.reset();
}

void Win32Windows::ClearAircraftList() {
  // lines_ is emptied even when there is no list box yet; the box is cleared only once one is set.
  lines_.Clear();
  if (list_ != nullptr) ClearLines(list_);
}

void Win32Windows::AddAircraftLine(const std::string& line) {
  // Without a list box the line is not even recorded in lines_. With one, the box gets the line
  // only when lines_.Add returns true.
  if (list_ != nullptr && lines_.Add(line)) AddLine(list_, line);
}

void Win32Windows::ReplaceAircraftLines(std::size_t first, std::size_t count,
                                        const std::vector<std::string>& lines) {
  if (list_ == nullptr) return;
  // Replace turns the range of list lines into box rows. The box drops change.removed rows at
  // change.first and inserts change.added there in order, so rows outside the range are not
  // touched.
  const FilteredList::Change change = lines_.Replace(first, count, lines);
  const int at = static_cast<int>(change.first);
  DeleteLines(list_, at, static_cast<int>(change.removed));
  for (std::size_t i = 0; i < change.added.size(); ++i)
    InsertLine(list_, at + static_cast<int>(i), change.added[i]);
}

void Win32Windows::FilterAircraftList(const std::string& filter) {
  if (list_ == nullptr || filter == lines_.filter()) return;
  // The selection and the caret are taken as list lines before SetFilter, because the rows they
  // have now stand for other lines once the shown set changes.
  const std::vector<int> selected = SelectedLines();
  const std::vector<int> focused =
      lines_.ListLines({static_cast<int>(SendMessageA(list_, LB_GETCARETINDEX, 0, 0))});
  lines_.SetFilter(filter);
  // Redraw stays off while the box is rebuilt line by line, then is turned back on and the whole
  // box is invalidated once.
  SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
  ClearLines(list_);
  for (std::size_t i = 0; i < lines_.ShownCount(); ++i) AddLine(list_, lines_.ShownLine(i));
  for (const int row : lines_.ShownLines(selected))
    SendMessageA(list_, LB_SETSEL, TRUE, static_cast<LPARAM>(row));
  const std::vector<int> focusedRow = lines_.ShownLines(focused);
  // When the new filter hides the focused line, the caret is left as the rebuilt box has it.
  if (!focusedRow.empty())
    SendMessageA(list_, LB_SETCARETINDEX, static_cast<WPARAM>(focusedRow.front()), FALSE);
  SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

std::vector<int> Win32Windows::SelectedRows() const {
  if (list_ == nullptr) return {};
  const LRESULT count = SendMessageA(list_, LB_GETSELCOUNT, 0, 0);
  // LB_ERR, which a single-selection box gives, and a count of zero both mean no rows.
  if (count == LB_ERR || count <= 0) return {};
  std::vector<int> rows(static_cast<std::size_t>(count));
  const LRESULT got = SendMessageA(list_, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                   reinterpret_cast<LPARAM>(rows.data()));
  // The vector is trimmed to the number of rows LB_GETSELITEMS actually wrote.
  rows.resize(got == LB_ERR ? 0 : static_cast<std::size_t>(got));
  return rows;
}

void Win32Windows::ProcessEvents() {
  // A load yields once per folder; under Wine each look at the queue is a round trip to the
  // Wine server, which in a large tree cost as much as the walk itself.
  if (eventsPace_.Due()) ProcessPendingMessages();
}

void Win32Windows::ShowSearchProgress(std::size_t folders, std::size_t found) {
  if (progress_ && searchPace_.Due()) progress_->SetFiles(SearchProgressText(folders, found));
}

void Win32Windows::OnStopAsked(std::function<void()> stop) {
  stop_ = std::move(stop);
  // An existing window gets the new handler at once; one made later gets it in Progress().
  if (progress_) progress_->OnStopAsked(stop_);
}

void Win32Windows::ShowFileProgress(std::size_t done, std::size_t total, std::uint64_t bytes) {
  if (!progress_ || !filesPace_.Due()) return;
  progress_->SetFiles(FileProgressText(done, total, bytes));
  progress_->TakeInput();
}

}  // namespace qm::win32

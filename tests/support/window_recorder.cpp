/*
 * Stands in for the window in tests: each call is recorded as an event string, the aircraft list
 * is kept as the window would show it, and Yes/No questions take answers from a queued script.
 * value_ and status_ mirror the last progress value and status text so ProcessEvents can record
 * them at each yield.
 */
#include "support/window_recorder.h"

#include <cmath>

namespace qm::test {

MessageAnswer WindowRecorder::ShowMessage(const std::string& text, MessageStyle style) {
  // The style is recorded as its number.
  events.push_back("ShowMessage " + std::to_string(static_cast<int>(style)) + ": " + text);
  if (style != MessageStyle::kYesNo) return MessageAnswer::kOk;
  // Other styles answer Ok without using an answer; an exhausted script answers No.
  if (answers.empty()) return MessageAnswer::kNo;
  const MessageAnswer answer = answers.front();
  answers.pop_front();
  return answer;
}

void WindowRecorder::SetProgressValue(float value) {
  value_ = value;
  Record("Progress.Value", value);
}

void WindowRecorder::SetStatusText(const std::string& text) {
  status_ = text;
  events.push_back("Status " + text);
}

void WindowRecorder::ClearAircraftList() {
  listLines.clear();
  events.push_back("List.Clear");
}

void WindowRecorder::ReplaceAircraftLines(std::size_t first, std::size_t count,
                                          const std::vector<std::string>& lines) {
  // Replaces lines [first, first + count) with `lines`, whose number may differ: first 2, count 1
  // and three lines turn a five-line list into seven. first + count must lie within the list.
  const auto at = listLines.erase(listLines.begin() + static_cast<std::ptrdiff_t>(first),
                                  listLines.begin() + static_cast<std::ptrdiff_t>(first + count));
  listLines.insert(at, lines.begin(), lines.end());
  events.push_back("List.Replace " + std::to_string(first) + " " + std::to_string(count) + " " +
                   std::to_string(lines.size()));
}

void WindowRecorder::Record(const char* what, float value) {
  // Whole values print with no decimals, 2.0 as "Progress.Max 2"; others through std::to_string,
  // 0.5 as "0.500000".
  const bool whole = std::floor(value) == value;
  events.push_back(std::string(what) + " " +
                   (whole ? std::to_string(static_cast<long>(value)) : std::to_string(value)));
}

}  // namespace qm::test

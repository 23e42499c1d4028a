#include "support/window_recorder.h"

#include <cmath>

namespace qm::test {

MessageAnswer WindowRecorder::ShowMessage(const std::string& text, MessageStyle style) {
  events.push_back("ShowMessage " + std::to_string(static_cast<int>(style)) + ": " + text);
  if (style != MessageStyle::kYesNo) return MessageAnswer::kOk;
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

void WindowRecorder::Record(const char* what, float value) {
  const bool whole = std::floor(value) == value;
  events.push_back(std::string(what) + " " +
                   (whole ? std::to_string(static_cast<long>(value)) : std::to_string(value)));
}

}  // namespace qm::test

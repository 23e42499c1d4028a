#pragma once

#include <string>

#include "view/window_interface.h"

namespace qm {

// An answer given beforehand (the command line's flags), or one to ask the user for.
enum class Answer { kAsk, kYes, kNo };

// Yes to `question`: given, or the user's.
inline bool Agrees(Answer answer, const std::string& question, WindowInterface& windows) {
  if (answer != Answer::kAsk) return answer == Answer::kYes;
  return windows.ShowMessage(question, MessageStyle::kYesNo) == MessageAnswer::kYes;
}

}  // namespace qm

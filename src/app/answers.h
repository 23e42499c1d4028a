#pragma once

#include <string>

#include "view/window_interface.h"

namespace qm {

// An answer given beforehand (the command line's flags), or one to ask the user for.
enum class Answer { kAsk, kYes, kNo };

// Yes to `question`: given, or the user's. A given answer is said where the question would
// have been asked when `givenBy` says what gave it ("answered by --yes"), so that a warning in
// the question is read all the same.
inline bool Agrees(Answer answer, const std::string& question, WindowInterface& windows,
                   const std::string& givenBy = "") {
  if (answer == Answer::kAsk)
    return windows.ShowMessage(question, MessageStyle::kYesNo) == MessageAnswer::kYes;
  const bool yes = answer == Answer::kYes;
  if (!givenBy.empty())
    windows.ShowMessage(question + (yes ? " Yes" : " No") + " (" + givenBy + ")",
                        MessageStyle::kOkInformation);
  return yes;
}

}  // namespace qm

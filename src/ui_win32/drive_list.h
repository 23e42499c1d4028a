#pragma once

#include <windows.h>

#include <string>

namespace qm::win32 {

// The drives of the Windows view in a drop-down list, the current one selected.
class DriveList {
 public:
  explicit DriveList(HWND combo);

  std::string Drive() const;                   // "C:", which the folder list takes as a path
  void SelectDrive(const std::string& drive);  // quietly: no change is reported

 private:
  HWND combo_;
};

}  // namespace qm::win32

/*
 * Fills a drop-down list with the drives from platform::ListDrives, each as a letter and a colon,
 * and selects the drive the current directory lies on. Drive reads the selected entry back, and
 * SelectDrive moves the selection.
 */
#include "ui_win32/drive_list.h"

#include "platform/ansi.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"

namespace qm::win32 {

DriveList::DriveList(HWND combo) : combo_(combo) {
  for (const char letter : platform::ListDrives()) {
    const std::string drive{letter, ':'};
    SendMessageA(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive.c_str()));
  }
  SendMessageA(combo_, CB_SETCURSEL, 0, 0);
  try {
    // The first two characters of the current directory name its drive: "C:\FS2002" gives "C:".
    // When no entry matches, the first drive stays selected.
    SelectDrive(platform::CurrentDirectory().substr(0, 2));
  } catch (const platform::FsError&) {
    // A current directory on no drive: the first drive stays selected.
  }
}

std::string DriveList::Drive() const {
  const LRESULT index = SendMessageA(combo_, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return "";
  char text[8] = {};
  // An entry of eight or more characters would not fit the buffer with its terminator, so it reads
  // as empty.
  if (SendMessageA(combo_, CB_GETLBTEXTLEN, index, 0) >= LRESULT(sizeof text)) return "";
  SendMessageA(combo_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
  return text;
}

void DriveList::SelectDrive(const std::string& drive) {
  // CB_FINDSTRINGEXACT ignores letter case.
  const LRESULT index =
      SendMessageA(combo_, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(drive.c_str()));
  if (index != CB_ERR) SendMessageA(combo_, CB_SETCURSEL, index, 0);
}

}  // namespace qm::win32

#pragma once

#include <windows.h>

#include <string>

// The lines of a list box, as ANSI text. A line wider than the list can be scrolled to.
namespace qm::win32 {

void AddLine(HWND list, const std::string& line);
void ClearLines(HWND list);

}  // namespace qm::win32

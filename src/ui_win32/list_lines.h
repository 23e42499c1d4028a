#pragma once

#include <windows.h>

#include <string>

// The lines of a list box, as ANSI text. A line wider than the list can be scrolled to.
namespace qm::win32 {

void AddLine(HWND list, const std::string& line);
void InsertLine(HWND list, int at, const std::string& line);
// The lines stay scrollable as wide as before: the widest of the rest is not looked for.
void DeleteLines(HWND list, int first, int count);
void ClearLines(HWND list);

}  // namespace qm::win32

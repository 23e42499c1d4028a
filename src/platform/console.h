#pragma once

#include <optional>
#include <string>

// What a command-line program needs of its host's terminal.
namespace qm::platform {

// Sets the process's output up: standard output binary (no line end is changed, so JSON and
// lists come out as written); on Windows, text written through std::cout and std::cerr to a
// console is shown in the console's own characters, and to a file or pipe stays ANSI.
void SetUpConsole();

// Calls `handler` (which may only set a flag) on the first Ctrl-C; a second one ends the
// program at once.
void StopOnCtrlC(void (*handler)());

bool StandardErrorIsTerminal();
bool StandardInputIsTerminal();

// What takes the progress line's place: the cursor back at its start, the line blank.
std::string ClearedProgressLine();

// A folder named on the command line as the host names it (not a Windows path with a drive
// letter), as its full Windows path; nothing when no Windows path names it.
std::optional<std::string> WindowsPathOfHostFolder(const std::string& argument);

}  // namespace qm::platform

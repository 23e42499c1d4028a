#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "view/version.h"

namespace qm {

// What the window program answers to --help and --version, before any window opens (so they
// work on a console with no display); nothing when neither is asked for.
inline std::optional<std::string> InformationAnswer(int argc, char** argv) {
  constexpr std::string_view kHelp =
      "Usage: quillmoor [--help | --version]\n"
      "Removes one add-on aircraft variation from Microsoft Flight Simulator 98, 2000 or 2002: "
      "its section of aircraft.cfg and the files and folders only it uses, each copied into a "
      "backup folder first. It opens its windows and works in the current directory, where its "
      "settings file (quilmo_set.cfg) and its backup folder (Temp_Path) are; it takes no other "
      "arguments.\n"
      "\n"
      "Options:\n"
      "  --help      Print this help and exit\n"
      "  --version   Print the version and exit\n";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h" || argument == "/?") return std::string(kHelp);
    if (argument == "--version") return std::string("quillmoor ") + kVersion + "\n";
  }
  return std::nullopt;
}

}  // namespace qm

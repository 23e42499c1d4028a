#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Drive letters map to host folders the way Wine maps them: the links "c:", "d:", ... in
// the prefix's dosdevices folder, plus Z: for "/" when no drive maps the host's root.
namespace qm::platform {

struct Drive {
  char letter;                 // upper case
  std::filesystem::path root;  // canonical host folder
};

class DriveMap {
 public:
  // Reads prefix/dosdevices; a missing folder gives Z: alone.
  static DriveMap FromWinePrefix(const std::filesystem::path& prefix);

  // The map of $WINEPREFIX, or of ~/.wine when it is not set; read once per prefix.
  static const DriveMap& Current();

  const std::vector<Drive>& drives() const { return drives_; }
  std::optional<std::filesystem::path> HostRoot(char letter) const;

  // "C:\" for a drive root, "C:\dir\sub" below it (ANSI); nothing when no drive maps the path
  // or a component has no Windows name (host_path.h).
  std::optional<std::string> ToWindowsPath(const std::filesystem::path& host) const;

 private:
  std::vector<Drive> drives_;  // ordered by letter
};

}  // namespace qm::platform

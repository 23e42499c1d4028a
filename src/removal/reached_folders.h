#pragma once

#include <map>
#include <string>
#include <vector>

#include "catalogue/records.h"

namespace qm {

class FileActions;

// The folders other aircraft reach from their own files: a panel.cfg that holds only
// "alias=Other\panel", a sound\sound.cfg with "alias=Other\sound", a texture folder whose
// texture.cfg falls back to another ("fallback.1=..\..\Other\texture"). A variation's item
// folder that another aircraft reaches this way must stay, as a shared item does. Aliases are
// relative to the Aircraft folder, fallbacks to the texture folder that names them; a value
// that climbs out of the Aircraft folder reaches nothing of it.
class ReachedFolders {
 public:
  // Reads the references of every variation of the catalogue but `except` (its own files go
  // with it) and of every panel. A file or folder that cannot be read may reach anything: it
  // is noted, and the caller keeps what it might reach.
  ReachedFolders(const Catalogue& catalogue, std::size_t except, const std::string& aircraftPath,
                 FileActions& actions);

  // Who reaches `folder` ("the aircraft "TITLE" (panel alias)"), or empty text. A panel folder
  // that goes with the removal (`goingPanel`) reaches nothing.
  std::string UserOf(const std::string& folder, const std::string& goingPanel = "") const;

  // What could not be read while the references were gathered: "PATH: why".
  const std::vector<std::string>& unread() const { return unread_; }

 private:
  struct Reach {
    std::string user;
    std::string panel;  // lower-cased panel folder whose alias it is, or empty text
  };

  void Add(const std::string& base, const std::string& value, const std::string& user,
           const std::string& panel = "");

  std::string aircraftPath_;
  std::map<std::string, std::vector<Reach>> reaches_;  // lower-cased folder -> who reaches it
  std::vector<std::string> unread_;
};

}  // namespace qm

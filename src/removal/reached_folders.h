#pragma once

#include <map>
#include <string>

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
  // with it) and of every panel; a file that cannot be read reaches nothing.
  ReachedFolders(const Catalogue& catalogue, std::size_t except, const std::string& aircraftPath,
                 FileActions& actions);

  // Who reaches `folder` ("the aircraft "TITLE" (panel alias)"), or empty text.
  std::string UserOf(const std::string& folder) const;

 private:
  void Add(const std::string& base, const std::string& value, const std::string& user);

  std::string aircraftPath_;
  std::map<std::string, std::string> users_;  // lower-cased folder -> who reaches it
};

}  // namespace qm

#pragma once

#include <string>

// The folders Windows keeps for its user and its programs, where a simulator keeps its own
// configuration. On Linux they are the Wine prefix's, as Wine sets %APPDATA%, %PROGRAMDATA%
// and the Documents folder.
namespace qm::platform {

// Windows paths (ANSI), no trailing backslash; empty text for one that is not known.
struct UserFolders {
  std::string appData;      // %APPDATA%: C:\Users\NAME\AppData\Roaming
  std::string programData;  // %PROGRAMDATA%: C:\ProgramData
  std::string documents;    // the user's Documents folder
};

// The current user's folders: asked of Windows; on Linux read from the Wine prefix's
// registry (its "Shell Folders"), else the folders Wine makes, where they are there.
UserFolders CurrentUserFolders();

}  // namespace qm::platform

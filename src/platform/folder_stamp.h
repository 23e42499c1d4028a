#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native_handle.h"

namespace qm::platform {

// What changes whenever an entry is added to a folder, taken out of it or renamed in it: the
// folder's identity, its modification time, and the time the host last changed it, which no
// program can set back (an unpacker sets the modification time of the folders it fills). A
// listing taken after the stamp stays true for as long as the folder's stamp is the same,
// provided that its modification time lay far enough in the past when the stamp was taken for
// no later change to fall within the same tick of the file system's clock
// (OpenFolder::SettledStamp).
struct FolderStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t modified = 0;  // nanoseconds since 1970
  std::int64_t changed = 0;   // nanoseconds since 1970

  bool operator==(const FolderStamp&) const = default;
};

// The stamp of the folder `windowsPath` names as spelled on disk (as a walk spells it), through
// links; nothing when no folder is there by that spelling, or where stamps are not kept: on
// Windows, whose own matching of names without regard to letter case needs no listing, and whose
// FAT volumes do not keep a folder's time.
std::optional<FolderStamp> StampOf(std::string_view windowsPath);

// Stamps of many folders below one folder, as StampOf gives them: each is looked up from the
// folder, opened once, so the path down to it is not looked up again for every one.
class FolderStamper {
 public:
  explicit FolderStamper(std::string_view windowsFolder);
  FolderStamper(const FolderStamper&) = delete;
  FolderStamper& operator=(const FolderStamper&) = delete;
  ~FolderStamper();

  // Each path's, in turn; many are taken on several processors at once. A path that is not
  // below the folder as spelled is stamped as StampOf does.
  std::vector<std::optional<FolderStamp>> StampsOf(
      const std::vector<std::string>& windowsPaths) const;

 private:
  // Nothing in the outer optional for a path that is to be stamped as StampOf does.
  std::optional<std::optional<FolderStamp>> StampBelow(std::string_view windowsPath) const;

  std::string below_;  // the folder's path and a backslash
  NativeHandle handle_ = kNoHandle;
};

}  // namespace qm::platform

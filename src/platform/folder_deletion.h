#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/filesystem.h"
#include "platform/native_handle.h"

namespace qm::platform {

// A folder opened for deleting what it holds. Every operation works relative to the open
// folder, never through a link and never into another volume, so a folder swapped for a link
// while a deletion runs cannot redirect it. Failures throw FsError.
class FolderUnderDeletion {
 public:
  // Nothing when no folder has the path; a link, even to a folder, is refused.
  static std::optional<FolderUnderDeletion> Open(std::string_view windowsPath);

  FolderUnderDeletion(FolderUnderDeletion&& other) noexcept;
  FolderUnderDeletion& operator=(FolderUnderDeletion&&) = delete;
  FolderUnderDeletion(const FolderUnderDeletion&) = delete;
  ~FolderUnderDeletion();

  const std::string& windowsPath() const { return windowsPath_; }

  // In the order of ListFolder, with the same filters.
  std::vector<ListedEntry> List(ListFilter filter) const;
  // A file, read-only or not, or a link to a file; only the folder's permission is needed.
  void RemoveFile(const std::string& name) const;
  // A sub-folder of the same volume; a link or a mount point is refused.
  FolderUnderDeletion OpenSubfolder(const std::string& name) const;
  // An empty sub-folder, or a link (the link only).
  void RemoveSubfolder(const std::string& name) const;

 private:
  FolderUnderDeletion(NativeHandle fd, unsigned long long volume, std::string windowsPath);
  std::string PathOf(const std::string& name) const;

  NativeHandle fd_;
  unsigned long long volume_;
  std::string windowsPath_;
};

}  // namespace qm::platform

/*
 * Sums the file sizes below a folder recursively through FileActions and skips links. A failure to
 * list a folder or size a file ends that folder's count with what it has gathered so far, and the
 * parent folder goes on counting.
 */
#include "check/folder_size.h"

#include "platform/fs_error.h"
#include "removal/file_actions.h"

namespace qm {

std::uint64_t FolderSize(const std::string& folder, FileActions& disk) {
  std::uint64_t bytes = 0;
  try {
    for (const platform::ListedEntry& entry :
         disk.ListFolder(folder, platform::ListFilter::kEverything)) {
      const std::string path = folder + "\\" + entry.name;
      if (entry.isLink) continue;
      bytes += entry.isFolder ? FolderSize(path, disk) : disk.FileSize(path);
    }
  } catch (const platform::FsError&) {
  }
  return bytes;
}

}  // namespace qm

#include "fsops/delete_folder_tree.h"

#include <vector>

#include "platform/filesystem.h"

namespace qm {
namespace {

using platform::ListFilter;

void DeleteFiles(const std::string& folder, ListFilter filter) {
  for (const std::string& name : platform::ListFolder(folder, filter))
    platform::RemoveFileEvenIfReadOnly(folder + name);
}

}  // namespace

void DeleteFolderTree(std::string folder) {
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  DeleteFiles(folder, ListFilter::kNormal);
  DeleteFiles(folder, ListFilter::kNormalOrHidden);
  std::vector<platform::ListedEntry> subfolders;
  for (platform::ListedEntry& entry :
       platform::ListFolderEntries(folder, ListFilter::kNormalOrDirectory).entries) {
    if (entry.isFolder) subfolders.push_back(std::move(entry));
  }
  for (const platform::ListedEntry& subfolder : subfolders) {
    if (!subfolder.isLink) DeleteFolderTree(folder + subfolder.name + "\\");
    platform::RemoveFolder(folder + subfolder.name);
  }
}

}  // namespace qm

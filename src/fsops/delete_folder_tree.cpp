#include "fsops/delete_folder_tree.h"

#include "platform/folder_deletion.h"

namespace qm {
namespace {

using platform::FolderUnderDeletion;
using platform::ListFilter;

void DeleteFiles(const FolderUnderDeletion& folder, ListFilter filter) {
  for (const platform::ListedEntry& file : folder.List(filter)) folder.RemoveFile(file.name);
}

void DeleteContents(const FolderUnderDeletion& folder) {
  DeleteFiles(folder, ListFilter::kNormal);
  DeleteFiles(folder, ListFilter::kNormalOrHidden);
  for (const platform::ListedEntry& entry : folder.List(ListFilter::kNormalOrDirectory)) {
    if (!entry.isFolder) continue;
    if (!entry.isLink) DeleteContents(folder.OpenSubfolder(entry.name));
    folder.RemoveSubfolder(entry.name);
  }
}

}  // namespace

void DeleteFolderTree(const std::string& folder) {
  if (const auto open = FolderUnderDeletion::Open(folder)) DeleteContents(*open);
}

}  // namespace qm

#include "fsops/delete_folder_tree.h"

#include <vector>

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

void DeleteEntryBelow(const std::string& folder, const std::string& entry, bool isFolder,
                      bool isLink) {
  auto root = FolderUnderDeletion::Open(folder);
  if (!root) return;                     // nothing there to delete
  std::vector<FolderUnderDeletion> way;  // each level held open while the next is opened
  way.push_back(std::move(*root));
  std::size_t start = 0;
  for (std::size_t end; (end = entry.find('\\', start)) != std::string::npos; start = end + 1)
    way.push_back(way.back().OpenSubfolder(entry.substr(start, end - start)));
  const std::string name = entry.substr(start);
  if (!isFolder) {
    way.back().RemoveFile(name);
    return;
  }
  if (!isLink) DeleteContents(way.back().OpenSubfolder(name));
  way.back().RemoveSubfolder(name);
}

}  // namespace qm

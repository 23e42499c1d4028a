/*
 * Builds the lines of the setup window's folder list around one folder. A bare drive is first
 * turned into a folder, and the path as spelled on disk must be a directory. The folder's entries
 * are listed, then the tree gets one open line for each level from the root "C:\" down to the
 * folder, followed by one closed line for each entry the listing marks as a folder. currentLine is
 * the last open line, the folder itself.
 */
#include "app/folder_tree.h"

#include "platform/ansi.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"

namespace qm {
namespace {

// "C:" as the folder it stands for.
std::string FolderOfDrive(const std::string& drive) {
  // If the current directory cannot be read, the code falls back to the drive's root instead of
  // throwing.
  try {
    const std::string current = platform::CurrentDirectory();
    // Only the drive letter and colon are compared, both upper-cased, so a current directory of
    // "c:\FS" matches "C:".
    if (platform::AnsiUpper(current.substr(0, 2)) == platform::AnsiUpper(drive)) return current;
  } catch (const platform::FsError&) {
  }
  // For example, "D:" while the current directory is on C: gives "D:\".
  return drive + "\\";
}

}  // namespace

FolderTree FolderTreeAround(const std::string& requested) {
  // Only a two-character request counts as a drive alone; "C:\" has three characters and is taken
  // as it stands.
  const std::string wanted = requested.size() == 2 ? FolderOfDrive(requested) : requested;
  const auto spelled = platform::SpelledOnDisk(wanted);
  if (!spelled || !(platform::GetAttributes(*spelled) & platform::kDirectory))
    throw platform::FsError("open folder", wanted, "there is no such folder");
  const platform::FolderListing listing =
      platform::ListFolderEntries(*spelled, platform::ListFilter::kNormalOrDirectory);

  FolderTree tree;
  tree.path = *spelled;
  const std::string& path = tree.path;
  std::string level = path.substr(0, 3);
  int depth = 0;
  tree.lines.push_back({level, level, depth, true});
  // Walks the parts after the root, so "C:\FS2002\Aircraft" gives "FS2002" at depth 1 (path
  // "C:\FS2002") and then "Aircraft" at depth 2; for a bare root "C:\" the loop never runs.
  for (std::size_t start = 3; start < path.size();) {
    std::size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    level = path.substr(0, end);
    tree.lines.push_back({path.substr(start, end - start), level, ++depth, true});
    start = end + 1;
  }
  tree.currentLine = tree.lines.size() - 1;
  // A root already ends in a backslash; adding another would make children like "C:\\name".
  const std::string parent = path.back() == '\\' ? path : path + "\\";
  for (const platform::ListedEntry& entry : listing.entries) {
    if (entry.isFolder) tree.lines.push_back({entry.name, parent + entry.name, depth + 1, false});
  }
  return tree;
}

}  // namespace qm

/*
 * Stands in for the removal's file operations during a dry run: each operation prints a line.
 * Those that change what would exist record the path, lower-cased, in made_ or gone_, so a later
 * Exists answers as the disk would after the earlier operations.
 */
#include "cli/dry_run_actions.h"

#include <cerrno>
#include <cstring>

#include "platform/ansi.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"

namespace qm::cli {

using platform::AnsiLower;

// A path that would have been made counts as present first; a path that would be gone is absent
// even while it is still on disk; only otherwise does the real disk answer.
bool DryRunActions::Exists(const std::string& path) {
  const std::string key = AnsiLower(path);
  if (made_.contains(key)) return true;
  return !gone_.contains(key) && platform::Exists(path);
}

void DryRunActions::MakeFolder(const std::string& path) {
  // The throw comes before anything is recorded, so a refused make-folder leaves both sets
  // unchanged.
  if (Exists(path)) throw platform::FsError("make folder", path, std::strerror(EEXIST));
  made_.insert(AnsiLower(path));
  gone_.erase(AnsiLower(path));
  Print("make-folder", path);
}

void DryRunActions::CopyFile(const std::string& source, const std::string& destination) {
  out_ << "copy " << platform::AnsiToUtf8(source) << " -> " << platform::AnsiToUtf8(destination)
       << '\n';
}

void DryRunActions::DeleteFile(const std::string& path) {
  gone_.insert(AnsiLower(path));
  Print("delete", path);
}

void DryRunActions::WriteAircraftCfg(const std::string& path, std::string_view) {
  gone_.erase(AnsiLower(path));
  Print("write", path);
}

void DryRunActions::RemoveFolder(const std::string& path) {
  gone_.insert(AnsiLower(path));
  Print("remove-folder", path);
}

void DryRunActions::DeleteFolderTree(const std::string& path) {
  Print("delete-tree", path);
}

void DryRunActions::Print(const std::string& operation, const std::string& path) {
  out_ << operation << ' ' << platform::AnsiToUtf8(path) << '\n';
}

}  // namespace qm::cli

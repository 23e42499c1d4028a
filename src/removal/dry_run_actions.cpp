#include "removal/dry_run_actions.h"

#include <cerrno>
#include <cstring>

#include "platform/ansi.h"
#include "platform/fs_error.h"

namespace qm {

using platform::AnsiLower;

bool DryRunActions::Gone(const std::string& path) const {
  return gone_.contains(AnsiLower(path));
}

bool DryRunActions::Exists(const std::string& path) {
  if (made_.contains(AnsiLower(path))) return true;
  return !Gone(path) && DiskActions::Exists(path);
}

std::string DryRunActions::Lookup(const std::string& path, platform::LookupFilter filter) {
  return Gone(path) ? "" : DiskActions::Lookup(path, filter);
}

std::vector<std::string> DryRunActions::ListFiles(const std::string& folder) {
  std::vector<std::string> files = DiskActions::ListFiles(folder);
  std::erase_if(files, [&](const std::string& name) { return Gone(folder + "\\" + name); });
  return files;
}

void DryRunActions::MakeFolder(const std::string& path) {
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

}  // namespace qm

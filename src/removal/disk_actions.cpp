#include "removal/disk_actions.h"

#include "fsops/aircraft_cfg_writer.h"
#include "fsops/delete_folder_tree.h"
#include "platform/filesystem.h"

namespace qm {

bool DiskActions::Exists(const std::string& path) {
  return platform::Exists(path);
}

void DiskActions::MakeFolder(const std::string& path) {
  platform::MakeFolder(path);
}

void DiskActions::CopyFile(const std::string& source, const std::string& destination) {
  platform::CopyRegularFile(source, destination);
}

void DiskActions::DeleteFile(const std::string& path) {
  platform::RemoveFile(path);
}

void DiskActions::WriteAircraftCfg(const std::string& path, std::string_view text) {
  qm::WriteAircraftCfg(path, text);
}

void DiskActions::RemoveFolder(const std::string& path) {
  platform::RemoveFolder(path);
}

void DiskActions::DeleteFolderTree(const std::string& path) {
  qm::DeleteFolderTree(path);
}

}  // namespace qm

#include "removal/disk_actions.h"

#include "catalogue/config_text.h"
#include "fsops/aircraft_cfg_writer.h"
#include "fsops/delete_folder_tree.h"

namespace qm {

bool DiskActions::Exists(const std::string& path) {
  return platform::Exists(path);
}

std::string DiskActions::Lookup(const std::string& path, platform::LookupFilter filter) {
  return platform::Lookup(path, filter);
}

unsigned DiskActions::Attributes(const std::string& path) {
  return platform::GetAttributes(path);
}

std::vector<std::string> DiskActions::ListFiles(const std::string& folder) {
  return platform::ListFolder(folder, platform::ListFilter::kNormal);
}

std::string DiskActions::ReadConfigText(const std::string& path) {
  return qm::ReadConfigText(path);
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

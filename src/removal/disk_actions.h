#pragma once

#include "removal/file_actions.h"

namespace qm {

// The removal's operations carried out on the disk.
class DiskActions : public FileActions {
 public:
  bool Exists(const std::string& path) override;
  std::string Lookup(const std::string& path, platform::LookupFilter filter) override;
  unsigned Attributes(const std::string& path) override;
  std::vector<std::string> ListFiles(const std::string& folder) override;
  std::string ReadConfigText(const std::string& path) override;

  void MakeFolder(const std::string& path) override;
  void CopyFile(const std::string& source, const std::string& destination) override;
  void DeleteFile(const std::string& path) override;
  void WriteAircraftCfg(const std::string& path, std::string_view text) override;
  void RemoveFolder(const std::string& path) override;
  void DeleteFolderTree(const std::string& path) override;
};

}  // namespace qm

#pragma once

#include <ostream>
#include <set>
#include <string>

#include "removal/disk_actions.h"

namespace qm {

// The removal's operations, printed one a line instead of carried out ("copy SRC -> DST",
// "delete PATH", "write PATH", "make-folder PATH", "remove-folder PATH", "delete-tree PATH").
// It reads the disk as DiskActions does, but as its own operations would have left it, so
// the removal decides as it would on the disk; making a folder that is there fails as it
// would.
class DryRunActions : public DiskActions {
 public:
  explicit DryRunActions(std::ostream& out) : out_(out) {}

  bool Exists(const std::string& path) override;
  std::string Lookup(const std::string& path, platform::LookupFilter filter) override;
  std::vector<std::string> ListFiles(const std::string& folder) override;

  void MakeFolder(const std::string& path) override;
  void CopyFile(const std::string& source, const std::string& destination) override;
  void DeleteFile(const std::string& path) override;
  void WriteAircraftCfg(const std::string& path, std::string_view text) override;
  void RemoveFolder(const std::string& path) override;
  void DeleteFolderTree(const std::string& path) override;

 private:
  bool Gone(const std::string& path) const;
  void Print(const std::string& operation, const std::string& path);

  std::ostream& out_;
  std::set<std::string> made_;  // lower-cased paths
  std::set<std::string> gone_;  // lower-cased paths
};

}  // namespace qm

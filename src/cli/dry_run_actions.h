#pragma once

#include <ostream>
#include <set>
#include <string>

#include "removal/file_actions.h"

namespace qm::cli {

// The removal's operations, printed one a line instead of carried out ("copy SRC -> DST",
// "delete PATH", "write PATH", "make-folder PATH", "remove-folder PATH", "delete-tree PATH").
// What they would have made or deleted is remembered, so the removal decides as it would on
// the disk; making a folder that is there fails as it would.
class DryRunActions : public FileActions {
 public:
  explicit DryRunActions(std::ostream& out) : out_(out) {}

  bool Exists(const std::string& path) override;
  void MakeFolder(const std::string& path) override;
  void CopyFile(const std::string& source, const std::string& destination) override;
  void DeleteFile(const std::string& path) override;
  void WriteAircraftCfg(const std::string& path, std::string_view text) override;
  void RemoveFolder(const std::string& path) override;
  void DeleteFolderTree(const std::string& path) override;

 private:
  void Print(const std::string& operation, const std::string& path);

  std::ostream& out_;
  std::set<std::string> made_;  // lower-cased paths
  std::set<std::string> gone_;  // lower-cased paths
};

}  // namespace qm::cli

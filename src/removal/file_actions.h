#pragma once

#include <string>
#include <string_view>

namespace qm {

// The operations by which a removal changes the disk. The removal decides what to do from
// what it reads; these carry it out (DiskActions), or only say what they would do (the
// command line's dry run), so both follow the same decisions. Each throws
// platform::FsError when it fails.
class FileActions {
 public:
  virtual ~FileActions() = default;

  // Whether the path names an entry, as these operations have left the disk.
  virtual bool Exists(const std::string& path) = 0;

  virtual void MakeFolder(const std::string& path) = 0;  // one level; fails when it exists
  virtual void CopyFile(const std::string& source, const std::string& destination) = 0;
  virtual void DeleteFile(const std::string& path) = 0;
  virtual void WriteAircraftCfg(const std::string& path, std::string_view text) = 0;
  virtual void RemoveFolder(const std::string& path) = 0;
  virtual void DeleteFolderTree(const std::string& path) = 0;
};

}  // namespace qm

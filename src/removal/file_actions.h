#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/filesystem.h"

namespace qm {

// The removal's one way to the disk: what it reads to decide, and the operations by which
// it changes the disk. DiskActions carries them out; DryRunActions only says what it would
// do, and answers what it reads as the disk would be after its operations; tests give their
// own. Each throws platform::FsError when it fails.
class FileActions {
 public:
  virtual ~FileActions() = default;

  // Whether the path names an entry, as these operations have left the disk.
  virtual bool Exists(const std::string& path) = 0;
  // The last component as spelled on disk, or empty text (platform::Lookup).
  virtual std::string Lookup(const std::string& path, platform::LookupFilter filter) = 0;
  virtual unsigned Attributes(const std::string& path) = 0;
  // The folder's files that are neither hidden nor system, in listing order.
  virtual std::vector<std::string> ListFiles(const std::string& folder) = 0;
  // A configuration file as one text (lines joined by CR LF).
  virtual std::string ReadConfigText(const std::string& path) = 0;

  virtual void MakeFolder(const std::string& path) = 0;  // one level; fails when it exists
  virtual void CopyFile(const std::string& source, const std::string& destination) = 0;
  virtual void DeleteFile(const std::string& path) = 0;
  virtual void WriteAircraftCfg(const std::string& path, std::string_view text) = 0;
  virtual void RemoveFolder(const std::string& path) = 0;
  virtual void DeleteFolderTree(const std::string& path) = 0;
};

}  // namespace qm

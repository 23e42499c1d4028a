#pragma once

#include <memory>

#include "platform/safe_writes.h"
#include "removal/file_actions.h"

namespace qm {

// The removal's operations carried out on the disk. Files that go into the backup folder
// one after another from the same folder are moved with that folder and their backup folder
// held open, as a removal moves the thousands of files of an item folder.
class DiskActions : public FileActions {
 public:
  DiskActions();
  ~DiskActions() override;

  bool Exists(const std::string& path) override;
  std::string Lookup(const std::string& path, platform::LookupFilter filter) override;
  unsigned Attributes(const std::string& path) override;
  std::vector<platform::ListedEntry> ListFolder(const std::string& folder,
                                                platform::ListFilter filter) override;
  std::string ReadFileBytes(const std::string& path) override;
  std::uint64_t FileSize(const std::string& path) override;
  std::optional<platform::VolumeRoom> RoomOf(const std::string& folder) override;
  std::unique_ptr<platform::FileLock> LockFile(const std::string& path) override;

  void MakeFolder(const std::string& path) override;
  void CopyToBackup(const std::string& file, const std::string& backupCopy) override;
  std::uint64_t MoveToBackup(const std::string& file, const std::string& backupCopy) override;
  void MoveAllToBackup(const std::string& folder, const std::string& backupFolder,
                       const std::vector<platform::NamedMove>& moves,
                       platform::MoveObserver& observer) override;
  std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes) override;
  void RemoveFolder(const std::string& path) override;
  void DiscardBackupCopy(const std::string& backupCopy) override;
  void CreateRecord(const std::string& path, std::string_view text) override;
  void AppendToRecord(const std::string& path, std::string_view text, bool flush) override;
  void WriteOverRecord(const std::string& path, std::uint64_t offset,
                       std::string_view text) override;
  void MoveBack(const std::string& backupCopy, const std::string& place) override;

 private:
  // The mover from `source` into `destination` (into the backup folder, or back out of it), or
  // nothing when one cannot be had (a folder that is not there): then files are moved by their
  // full paths. Throws platform::FsError when either folder is a link.
  platform::FolderMover* MoverFor(const std::string& source, const std::string& destination);

  std::unique_ptr<platform::FolderMover> mover_;
};

}  // namespace qm

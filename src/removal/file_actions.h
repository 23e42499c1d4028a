#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/filesystem.h"
#include "platform/folder_stamp.h"
#include "platform/safe_writes.h"

namespace qm {

// The removal's one way to the disk: what it reads to decide, and the operations by which
// it changes the disk. DiskActions carries them out; DryRunActions only says what it would
// do, and answers what it reads as the disk would be after its operations; tests give their
// own. Each throws platform::FsError when it fails, and then has changed nothing.
class FileActions {
 public:
  virtual ~FileActions() = default;

  // Whether the path names an entry, as these operations have left the disk.
  virtual bool Exists(const std::string& path) = 0;
  // The last component as spelled on disk, or empty text (platform::Lookup).
  virtual std::string Lookup(const std::string& path, platform::LookupFilter filter) = 0;
  virtual unsigned Attributes(const std::string& path) = 0;
  virtual std::vector<platform::ListedEntry> ListFolder(const std::string& folder,
                                                        platform::ListFilter filter) = 0;
  virtual std::string ReadFileBytes(const std::string& path) = 0;
  // A file's size; 0 for a link, or when it cannot be told.
  virtual std::uint64_t FileSize(const std::string& path) = 0;
  // The folders' stamps (platform::StampOf), as `stamper` takes them, many at a time: while a
  // folder's stamp is the one it had, its entries are the ones it had.
  virtual std::vector<std::optional<platform::FolderStamp>> StampsOf(
      const platform::FolderStamper& stamper, const std::vector<std::string>& folders) {
    return stamper.StampsOf(folders);
  }
  // Whether `path` is `folder` or lies inside it where the two really are on the disk
  // (platform::LiesWithinOnDisk).
  virtual bool LiesWithin(const std::string& path, const std::string& folder) {
    return platform::LiesWithinOnDisk(path, folder);
  }
  // A lock two Quillmoor processes cannot both hold on one folder or file (platform::FileLock):
  // nothing when another holds it.
  virtual std::unique_ptr<platform::FileLock> LockFile(const std::string& path) = 0;
  // The volume a folder's files are written to, and its room (platform::RoomOf).
  virtual std::optional<platform::VolumeRoom> RoomOf(const std::string& folder) = 0;

  virtual void MakeFolder(const std::string& path) = 0;  // one level; fails when it exists
  // A flushed copy into the backup folder, under a name no entry has (matched exactly).
  virtual void CopyToBackup(const std::string& file, const std::string& backupCopy) = 0;
  // The file goes into the backup folder (by rename where it can): afterwards it is either
  // there and gone from its place, or still in its place.
  // Gives the bytes of the file moved (0 when not known).
  virtual std::uint64_t MoveToBackup(const std::string& file, const std::string& backupCopy) = 0;
  // Files of one folder go into one backup folder, each as MoveToBackup moves it, the
  // observer told of each in turn (platform::FolderMover::MoveAll). Here one by one, through
  // MoveToBackup; the disk's own lets one flush serve many copies.
  virtual void MoveAllToBackup(const std::string& folder, const std::string& backupFolder,
                               const std::vector<platform::NamedMove>& moves,
                               platform::MoveObserver& observer) {
    platform::MoveEachInTurn(moves, observer, [&](const platform::NamedMove& move) {
      return MoveToBackup(folder + "\\" + move.name, backupFolder + "\\" + move.copyName);
    });
  }
  // The file's new content, written beside it and renamed over it.
  // Gives what the replaced file held at the rename, where the disk can tell.
  virtual std::optional<std::string> ReplaceFile(const std::string& path,
                                                 std::string_view bytes) = 0;
  // An empty folder, or a link to a folder (the link only).
  virtual void RemoveFolder(const std::string& path) = 0;
  // A copy this removal made in the backup folder and no longer needs.
  virtual void DiscardBackupCopy(const std::string& backupCopy) = 0;

  // The removal's record in its backup folder: made new (never replacing a file) with its
  // first lines flushed, then appended to, each append in the file once it returns (so a
  // killed removal leaves every line it wrote), flushed to the disk when asked.
  virtual void CreateRecord(const std::string& path, std::string_view text) = 0;
  virtual void AppendToRecord(const std::string& path, std::string_view text, bool flush) = 0;
  // Text written over the record's own bytes from `offset`, flushed (platform::WriteOverFile):
  // it needs no room the record does not hold already.
  virtual void WriteOverRecord(const std::string& path, std::uint64_t offset,
                               std::string_view text) = 0;

  // False for a dry run, which only says what it would do: its end says "would".
  virtual bool ChangesTheDisk() const { return true; }

  // A restore: a file of the backup folder goes back to its place, as MoveToBackup moves it
  // (never replacing a file that is there).
  virtual void MoveBack(const std::string& backupCopy, const std::string& place) = 0;
};

}  // namespace qm

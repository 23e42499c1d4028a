/*
 * Carries out the removal's file operations on the disk, most of them by handing each call
 * straight to the platform layer. The one piece of state is a single FolderMover that holds a
 * source folder and a destination folder open. MoveToBackup, MoveAllToBackup and MoveBack reuse it
 * while their folder pair stays the same, and replace it when the pair changes. Exists also asks
 * the mover, so a name it holds counts as present. RemoveFolder drops the mover first when it is
 * about to remove either of the mover's folders.
 */
#include "removal/disk_actions.h"

#include <filesystem>

#include "platform/fs_error.h"
#include "platform/safe_writes.h"
#include "platform/text_file.h"

namespace qm {

namespace {

// The folder and the name of a path ("C:\\A\\b.bmp" -> "C:\\A", "b.bmp").
std::pair<std::string, std::string> FolderAndName(const std::string& path) {
  // Only a backslash counts as a separator. A path with none gives an empty folder, so "b.bmp"
  // becomes "" and "b.bmp".
  const std::size_t separator = path.rfind('\\');
  if (separator == std::string::npos) return {"", path};
  return {path.substr(0, separator), path.substr(separator + 1)};
}

// Gives 0 when the host cannot take the path, when the path is a link (its target's size is never
// taken), or when the size cannot be read. Failures go into `error`, so nothing is thrown.
std::uint64_t SizeOf(const std::string& file) {
  std::error_code error;
  const auto host = platform::ToHostPath(file);
  if (!host || std::filesystem::is_symlink(*host, error)) return 0;
  const std::uint64_t bytes = std::filesystem::file_size(*host, error);
  return error ? 0 : bytes;
}

}  // namespace

bool DiskActions::Exists(const std::string& path) {
  const auto [folder, name] = FolderAndName(path);
  // Folders are compared as exact strings. If the open mover's source is "C:\\A" and it holds
  // "b.bmp", then "C:\\A\\b.bmp" is there without asking the disk.
  if (mover_ && mover_->sourceFolder() == folder && mover_->Holds(name)) return true;
  return platform::Exists(path);
}

std::string DiskActions::Lookup(const std::string& path, platform::LookupFilter filter) {
  return platform::Lookup(path, filter);
}

unsigned DiskActions::Attributes(const std::string& path) {
  return platform::GetAttributes(path);
}

std::vector<platform::ListedEntry> DiskActions::ListFolder(const std::string& folder,
                                                           platform::ListFilter filter) {
  return platform::ListFolderEntries(folder, filter).entries;
}

std::string DiskActions::ReadFileBytes(const std::string& path) {
  return platform::ReadFileBytes(path);
}

std::uint64_t DiskActions::FileSize(const std::string& path) {
  return SizeOf(path);
}

std::unique_ptr<platform::FileLock> DiskActions::LockFile(const std::string& path) {
  return platform::FileLock::TryTake(path);
}

std::optional<platform::VolumeRoom> DiskActions::RoomOf(const std::string& folder) {
  return platform::RoomOf(folder);
}

void DiskActions::MakeFolder(const std::string& path) {
  platform::MakeFolder(path);
}

void DiskActions::CopyToBackup(const std::string& file, const std::string& backupCopy) {
  platform::CopyFileExclusively(file, backupCopy);
}

DiskActions::DiskActions() = default;
DiskActions::~DiskActions() = default;

platform::FolderMover* DiskActions::MoverFor(const std::string& source,
                                             const std::string& destination) {
  // The mover is reused only when both folders match exactly. Any other spelling of the same
  // folders makes a new mover.
  if (mover_ && mover_->sourceFolder() == source && mover_->destinationFolder() == destination)
    return mover_.get();
  // The old mover is let go before a new one is made, so at most one is open. If making the new
  // one fails, mover_ stays empty and the caller gets null.
  mover_.reset();
  try {
    mover_ = std::make_unique<platform::FolderMover>(source, destination);
  } catch (const platform::FsError& error) {
    // A folder swapped for a link since it was listed leads elsewhere: nothing is moved
    // through it. Otherwise the full paths say what is wrong, as a move by them finds it.
    if (error.reason() == platform::kIsALinkReason) throw;
  }
  // Null here sends callers to moves by full path.
  return mover_.get();
}

std::uint64_t DiskActions::MoveToBackup(const std::string& file, const std::string& backupCopy) {
  platform::FolderMover* mover =
      MoverFor(FolderAndName(file).first, FolderAndName(backupCopy).first);
  const std::string name = FolderAndName(file).second;
  // A name spelled otherwise than on disk (a gauge named in a panel) is found by its path.
  if (mover && mover->Holds(name)) return mover->Move(name, FolderAndName(backupCopy).second);
  // The size is taken before the move, because afterwards nothing is left at `file`.
  const std::uint64_t bytes = SizeOf(file);
  platform::MoveFileExclusively(file, backupCopy);
  return bytes;
}

void DiskActions::MoveAllToBackup(const std::string& folder, const std::string& backupFolder,
                                  const std::vector<platform::NamedMove>& moves,
                                  platform::MoveObserver& observer) {
  if (platform::FolderMover* mover = MoverFor(folder, backupFolder)) {
    mover->MoveAll(moves, observer);
  } else {
    // The base version moves the files one by one through MoveToBackup, and each of those calls
    // tries MoverFor again.
    FileActions::MoveAllToBackup(folder, backupFolder, moves, observer);
  }
}

std::optional<std::string> DiskActions::ReplaceFile(const std::string& path,
                                                    std::string_view bytes) {
  return platform::ReplaceFileContent(path, bytes);
}

void DiskActions::RemoveFolder(const std::string& path) {
  // The mover holds this folder open, so it is released before the folder is removed.
  if (mover_ && (mover_->sourceFolder() == path || mover_->destinationFolder() == path))
    mover_.reset();
  platform::RemoveFolder(path);
}

void DiskActions::DiscardBackupCopy(const std::string& backupCopy) {
  platform::RemoveFileEvenIfReadOnly(backupCopy);
}

void DiskActions::CreateRecord(const std::string& path, std::string_view text) {
  platform::CreateFileExclusively(path, text);
}

void DiskActions::AppendToRecord(const std::string& path, std::string_view text, bool flush) {
  platform::AppendToFile(path, text, flush);
}

void DiskActions::WriteOverRecord(const std::string& path, std::uint64_t offset,
                                  std::string_view text) {
  platform::WriteOverFile(path, offset, text);
}

void DiskActions::MoveBack(const std::string& backupCopy, const std::string& place) {
  // As files go into the backup folder: with both folders held open, so that the place's
  // folder, swapped for a link once restore has looked at it, is never written through.
  const auto [copyFolder, copyName] = FolderAndName(backupCopy);
  // This mover runs out of the backup folder. It replaces any mover that was moving into the
  // backup folder.
  platform::FolderMover* mover = MoverFor(copyFolder, FolderAndName(place).first);
  if (mover && mover->Holds(copyName)) {
    mover->Move(copyName, FolderAndName(place).second);
    return;
  }
  platform::MoveFileExclusively(backupCopy, place);
}

}  // namespace qm

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs_error.h"
#include "platform/native_handle.h"

// Writes that keep the program's promise: a file is never lost and never half-written. A
// crash at any moment leaves each file either as it was or as it was meant to be; a failure
// (a full disk, a read-only file, a folder that cannot be written) leaves it as it was and
// leaves nothing behind at the destination. A destination is named exactly: its folder is
// found as any path is (letter case aside), but its own name must match byte for byte, so a
// name that differs only in letter case is another file, and an existing entry is never
// replaced. Failures throw FsError (fs_error.h).
//
// Where the work is done but the flush that follows it fails (the new name is given, then its
// folder cannot be put on the disk), they throw NotFlushed, an FsError of its own: the new file
// is in place and readable, though a crash may still take its name away. A caller must never
// take that for "nothing happened": the old content is gone from the path, and any copy of it
// is the only one left. A folder whose file system cannot flush folders at all counts as
// flushed. On Windows the rename itself writes through, and NotFlushed is never thrown.
namespace qm::platform {

// Writes `bytes` into a new file beside `path`, flushes it and renames it over `path`, which
// keeps its permissions. The old content is never removed first. A read-only file is refused,
// as Windows refuses to replace one. NotFlushed: `path` holds the new bytes.
// Gives what the replaced file held when the new one took its name, so that a caller can tell
// whether another program wrote to it meanwhile. (On Windows, which replaces no file held open,
// what it held an instant before: writers are kept out from the read to just before the
// rename.)
std::optional<std::string> ReplaceFileContent(std::string_view path, std::string_view bytes);

// A complete, flushed copy of `source` at `destination`, written under a temporary name in
// the destination's folder and then given its name. A link is copied as a link. NotFlushed:
// the copy is complete at `destination`, but deleting `source` would not yet be safe.
void CopyFileExclusively(std::string_view source, std::string_view destination);

// Moves `source` to `destination`: by a rename when both lie on one volume (a read-only file
// moves like any other), else by a flushed copy as CopyFileExclusively makes it, after which
// the original is deleted. Either the file is gone and whole at `destination`, or it is still
// in place and nothing is at `destination` (a copy whose name could not be flushed is deleted
// again, so a move never throws NotFlushed).
enum class MoveKind { kRenamed, kCopied };
MoveKind MoveFileExclusively(std::string_view source, std::string_view destination);

// Told of each file of a MoveAll in turn.
class MoveObserver {
 public:
  virtual ~MoveObserver() = default;
  enum class Decision { kTake, kLeave, kStop };
  // Asked before the file at `index` is taken: kLeave leaves it alone, kStop it and the files
  // after it.
  virtual Decision Next(std::size_t index) = 0;
  // The file at `index` is gone from its folder and whole at its copy name.
  virtual void Moved(std::size_t index, std::uint64_t bytes) = 0;
  // It could not go: it is still in its folder, and nothing is at its copy name.
  virtual void Failed(std::size_t index, const FsError& error) = 0;
};

// A file's name in a FolderMover's source folder, and the name of its copy in the destination.
struct NamedMove {
  std::string name;
  std::string copyName;
};

// The observer told of each move in turn, where each file goes on its own: `moveOne(move)`
// moves it and gives its bytes, or throws FsError and has left it in place.
template <typename MoveOne>
void MoveEachInTurn(const std::vector<NamedMove>& moves, MoveObserver& observer,
                    MoveOne&& moveOne) {
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const MoveObserver::Decision decision = observer.Next(i);
    if (decision == MoveObserver::Decision::kStop) break;
    if (decision == MoveObserver::Decision::kLeave) continue;
    try {
      observer.Moved(i, moveOne(moves[i]));
    } catch (const FsError& error) {
      observer.Failed(i, error);
    }
  }
}

// Moves files of one folder into another, both found once and held open: what
// MoveFileExclusively does for each file, without finding the two folders again for every
// file (a removal moves thousands from one item folder), and never through a link that
// appears on the way once they are open. Names are exact.
class FolderMover {
 public:
  // Throws FsError when either folder is missing, not a folder, or a link.
  FolderMover(std::string_view sourceFolder, std::string_view destinationFolder);
  ~FolderMover();
  FolderMover(const FolderMover&) = delete;
  FolderMover& operator=(const FolderMover&) = delete;

  const std::string& sourceFolder() const;
  const std::string& destinationFolder() const;

  // Whether the source folder holds an entry of exactly this name.
  bool Holds(const std::string& name) const;
  // sourceFolder\name goes to destinationFolder\copyName, as MoveFileExclusively moves it;
  // the bytes it holds.
  std::uint64_t Move(const std::string& name, const std::string& copyName);
  // Each file goes as Move moves it, in order. Where they are copied (to another volume), the
  // copies of a batch are flushed together under temporary names, then named, then their
  // folder is flushed once, before their originals are deleted: two flushes serve many files,
  // and still no original goes before its copy and its copy's name are on the disk.
  void MoveAll(const std::vector<NamedMove>& moves, MoveObserver& observer);

 private:
  struct Folders;
  std::unique_ptr<Folders> folders_;
};

// A new file at `destination` holding `bytes`: written and flushed under a temporary name in
// its folder, then given its name, never replacing an entry. NotFlushed: the file is there,
// whole.
void CreateFileExclusively(std::string_view destination, std::string_view bytes);

// Appends `bytes` to a regular file that is there (never through a link): once it returns,
// they are in the file even if the program is killed; `flush` puts them on the disk as well.
void AppendToFile(std::string_view path, std::string_view bytes, bool flush);

// Writes `bytes` over the file's own from byte `offset`, and flushes them: never past its end,
// so that it needs no room the file does not hold already (a full disk takes it as well).
void WriteOverFile(std::string_view path, std::uint64_t offset, std::string_view bytes);

// Whether what is written in `folder` is lost at a restart: it lies on a file system held only
// in memory (tmpfs or ramfs on Linux, a RAM disk on Windows). A folder yet to be made counts
// as on the volume of its nearest existing parent, where it would be made; a link is followed,
// as writes through it would be. False where it cannot tell; throws FsError when the path
// names no drive.
bool IsOnVolatileFileSystem(std::string_view folder);

// A lock on one folder (or file) that two Quillmoor processes cannot both hold, whatever their
// current directories (other programs do not see it): so that they never change one aircraft
// folder, or one backup folder, at once. A folder's lock lasts while files in it are replaced
// and the folder is emptied and removed; a file's would end with a rename over it. One process
// cannot take a lock it holds twice. Taken without waiting: nothing when another holds it.
// Throws FsError when it cannot be asked for (an entry that is not there).
class FileLock {
 public:
  static std::unique_ptr<FileLock> TryTake(std::string_view path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  explicit FileLock(NativeHandle handle) : handle_(handle) {}
  NativeHandle handle_;
};

// Where a folder's files would be written: its volume, and the room there for this user. A
// folder yet to be made counts as on its nearest existing parent's volume. Nothing where it
// cannot tell.
struct VolumeRoom {
  std::string volume;  // names the volume: equal for two folders on the same one
  std::uint64_t free = 0;
};
std::optional<VolumeRoom> RoomOf(std::string_view folder);

}  // namespace qm::platform

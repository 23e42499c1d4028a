#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/filesystem.h"
#include "platform/folder_stamp.h"
#include "platform/native_handle.h"

// Folders and files reached by a walk. A walk opens each sub-folder relative to its parent's
// open folder and reads each file relative to its folder, so no full path is resolved again
// for every entry. Paths that come from outside (settings, arguments, the removal) still go
// through the full resolution of filesystem.h.
namespace qm::platform {

// A file of a walked folder: where the host keeps it, and the Windows path that names it.
struct FoundFile {
  std::string hostPath;
  std::string windowsPath;
};

class OpenFolder {
 public:
  // Nothing when the path names no folder; throws FsError when the folder cannot be opened.
  static std::optional<OpenFolder> Open(std::string_view windowsPath);

  OpenFolder(OpenFolder&& other) noexcept;
  OpenFolder& operator=(OpenFolder&& other) noexcept;
  OpenFolder(const OpenFolder&) = delete;
  ~OpenFolder();

  const std::string& windowsPath() const { return windowsPath_; }  // no trailing backslash
  FolderId id() const { return id_; }

  // As ListFolderEntries gives it, once per opened folder. Throws FsError when the folder
  // cannot be read.
  FolderListing List(ListFilter filter) const;

  // What a walk needs of the folder, as List(kNormalOrDirectory) would give it but without
  // the files that are not named one of `loweredFileNames` (ASCII, lower case; letter case
  // of the entries ignored): the passed-over files are neither converted nor sorted, only
  // counted among the unnamable entries when no Windows path can name them.
  FolderListing ListForWalk(const std::vector<std::string>& loweredFileNames) const;

  // A sub-folder as a listing of this folder gave it; nothing when it is gone or no longer a
  // folder; throws FsError when it cannot be opened. Its identity comes from the listing
  // where that is sure to be the host's (a plain folder on a local file system with no mount
  // point below the folder the walk started from), and from the host otherwise.
  std::optional<OpenFolder> OpenSubfolder(const ListedEntry& entry) const;

  FoundFile Find(const std::string& name) const;

  // The folder's stamp, taken before it is listed, when its time lies far enough in the past
  // that any later change of its entries alters it; nothing when it does not (a folder changed
  // a moment ago), once the handle is released, or where stamps are not kept (folder_stamp.h).
  std::optional<FolderStamp> SettledStamp() const;

  // Closes the host's handle of the folder while keeping what it needs to open sub-folders
  // by their paths: a deep walk must not hold a handle for every level.
  void ReleaseHandle();

  NativeHandle handle() const { return fd_; }  // kNoHandle once released

 private:
  OpenFolder(NativeHandle fd, FolderId id, std::string hostPath, std::string windowsPath);
  // Every file the filter passes, or with `wantedFiles` only those named one of them.
  FolderListing ListEntries(ListFilter filter, const std::vector<std::string>* wantedFiles) const;

  // Whether the identities of plain sub-folders can be taken from the listing; decided for
  // a walk's first folder when it is opened, and passed down.
  enum class Identity { kUndecided, kFromListing, kFromHost };
  Identity SubfolderIdentity() const;

  NativeHandle fd_;
  FolderId id_;
  mutable Identity identity_ = Identity::kUndecided;
  std::string hostPath_;
  std::string windowsPath_;
};

}  // namespace qm::platform

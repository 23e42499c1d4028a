#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The file system as Windows gives it to an ANSI program: full Windows paths in and out
// ("C:\FS2002\Aircraft"), names matched without regard to letter case, a run of separators
// as one, hidden entries, read-only files. Every failure throws FsError (fs_error.h).
// The POSIX back end maps drives through Wine's dosdevices (drives.h).
namespace qm::platform {

// Attribute bits, with the values Windows gives them.
enum Attribute : unsigned {
  kNormal = 0,
  kReadOnly = 1,
  kHidden = 2,
  kSystem = 4,
  kDirectory = 16,
  kReparsePoint = 1024,  // a symbolic link; with kDirectory, a link to a folder
};

enum class LookupFilter {
  kFoldersToo,  // folders and ordinary files
  kPlainFiles,  // ordinary files only
};

enum class ListFilter {
  kNormal,             // files that are neither hidden, system nor folders
  kNormalOrHidden,     // the same, hidden files included
  kNormalOrDirectory,  // normal files and folders that are not hidden
  kEverything,         // every entry, hidden and system ones too
};

// Why a listing passes over an entry, in words true on this system: on Windows its name has no
// form in the ANSI code page; elsewhere no Windows path can hold it (it holds "\", or has no
// Windows-1252 form).
const char* WhyANameIsPassedOver();

// The process's current directory: "C:\" for a drive root, no trailing backslash otherwise.
std::string CurrentDirectory();

// The last component of `path` as spelled on disk, or empty text when no entry matches.
// Hidden and system entries never match.
std::string Lookup(std::string_view path, LookupFilter filter);

// Names only, "." and ".." never among them, in the order NTFS keeps (listing_order.h).
// An entry that no Windows path can name (its name holds "\\", or has no ANSI form) is never
// listed. A folder that does not exist lists as empty; one that cannot be read throws.
std::vector<std::string> ListFolder(std::string_view folder, ListFilter filter);

// Identifies the real folder behind a path (through links), so a walk can enter each once.
using FolderId = std::pair<std::uint64_t, std::uint64_t>;

// The same listing with each entry's kind, as the listing itself learns it, and the listed
// folder's identity: a walk needs no further look at the disk.
struct ListedEntry {
  std::string name;
  bool isFolder = false;          // a folder, or a link to one
  bool isLink = false;            // a symbolic link, to a folder, a file or nothing
  std::uint64_t folderInode = 0;  // a plain folder's inode as the listing gives it; 0 when not
};
struct FolderListing {
  std::optional<FolderId> folderId;  // nothing when the folder does not exist
  std::vector<ListedEntry> entries;
  std::vector<std::string> unnamable;  // host names (UTF-8, in byte order) no Windows path names
};
FolderListing ListFolderEntries(std::string_view folder, ListFilter filter);

// The full path of an existing entry as Windows gives it: drive letter in upper case,
// separators as "\\", "." and ".." applied, each component as spelled on disk ("C:\\" for a
// drive root). Nothing when the entry does not exist.
std::optional<std::string> SpelledOnDisk(std::string_view path);

// Whether `path` is `folder` or lies inside it where the two really are, whichever drive
// letter, link or mount point either is reached through: each existing folder on the way to
// `path` is compared with `folder` by identity. False when `folder` is not there.
bool LiesWithinOnDisk(std::string_view path, std::string_view folder);

// True when the path names an entry of any kind, hidden ones and links (even dangling) too.
bool Exists(std::string_view path);

// A link's attributes are its own: it is never read-only, whatever it points to.
unsigned GetAttributes(std::string_view path);

// One level; fails when the entry exists or its parent is missing. The new folder is on the
// disk in its parent once it returns, so files put into it can be relied on; throws NotFlushed
// (fs_error.h) when it was made but that flush failed.
void MakeFolder(std::string_view path);
// An empty folder; a link to a folder is removed itself, never what it points to.
void RemoveFolder(std::string_view path);
// Deletes a file, read-only or not, or a link (never what it points to). Where the host
// needs only the folder's permission for it, no mode is changed, so another name of the same
// file keeps its own.
void RemoveFileEvenIfReadOnly(std::string_view path);

// The drive letters, upper case, in order.
std::vector<char> ListDrives();

// Conversions at the edges: a host path as the Windows path that names it, and back.
std::optional<std::string> ToWindowsPath(const std::filesystem::path& host);
std::optional<std::filesystem::path> ToHostPath(std::string_view windowsPath);

}  // namespace qm::platform

/*
 * Builds a throwaway Wine prefix below the temporary folder: a drive_c folder, a dosdevices link
 * c: to it, WINEPREFIX set to it and the current folder moved into its work folder. The destructor
 * restores both and deletes the tree; MapDrive adds more drive links, and MakeSpecialFile makes
 * entries that block or never end when read.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <stdexcept>

#include "support/wine_prefix.h"

namespace qm::test {
namespace fs = std::filesystem;

WinePrefix::WinePrefix() : oldDirectory_(fs::current_path()) {
  std::string pattern = (fs::temp_directory_path() / "quillmoor-test-XXXXXX").string();
  // mkdtemp replaces the six X in place with a unique name, hence the writable buffer.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  // canonical resolves links in the temporary path, so paths built from root_ match resolved
  // paths.
  root_ = fs::canonical(pattern);
  driveC_ = root_ / "prefix" / "drive_c";
  fs::create_directories(root_ / "prefix" / "dosdevices");
  fs::create_directories(work());
  // The target is relative to dosdevices, so c: resolves to prefix/drive_c wherever the tree lies.
  fs::create_symlink("../drive_c", root_ / "prefix" / "dosdevices" / "c:");
  if (const char* old = std::getenv("WINEPREFIX")) {
    hadPrefix_ = true;
    oldPrefix_ = old;
  }
  setenv("WINEPREFIX", (root_ / "prefix").c_str(), 1);
  fs::current_path(work());
}

WinePrefix::~WinePrefix() {
  std::error_code ec;
  // The error_code overloads keep the destructor from throwing when the old folder or the tree is
  // gone.
  fs::current_path(oldDirectory_, ec);
  if (hadPrefix_) {
    setenv("WINEPREFIX", oldPrefix_.c_str(), 1);
  } else {
    unsetenv("WINEPREFIX");
  }
  // Read-only entries must not keep the tree from going.
  for (auto it = fs::recursive_directory_iterator(root_, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_symlink())
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(root_, ec);
}

void WinePrefix::MapDrive(char letter, const fs::path& target) const {
  // The letter is used as given: 'd' makes dosdevices/d:.
  fs::create_symlink(target, root_ / "prefix" / "dosdevices" / (std::string{letter} + ":"));
}

void MakeSpecialFile(const fs::path& path, SpecialFile kind) {
  fs::create_directories(path.parent_path());
  switch (kind) {
    case SpecialFile::kFifo:
      if (mkfifo(path.c_str(), 0666) != 0) throw std::runtime_error("mkfifo failed");
      return;
    case SpecialFile::kLinkToDevZero:
      fs::create_symlink("/dev/zero", path);
      return;
    case SpecialFile::kLinkToDevUrandom:
      fs::create_symlink("/dev/urandom", path);
      return;
  }
}

const char* NameOf(SpecialFile kind) {
  switch (kind) {
    case SpecialFile::kFifo:
      return "FIFO";
    case SpecialFile::kLinkToDevZero:
      return "link to /dev/zero";
    case SpecialFile::kLinkToDevUrandom:
      return "link to /dev/urandom";
  }
  // Reached only for a value outside the listed kinds.
  return "";
}

}  // namespace qm::test

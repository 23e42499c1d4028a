/*
 * Mounts a tmpfs or ramfs on a folder for the object's lifetime and can fill it to leave a chosen
 * amount free. Mounting is tried only when running as root; mounted_ records success and decides
 * whether the destructor unmounts.
 */
#include "support/tmpfs_mount.h"

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace qm::test {

TmpfsMount::TmpfsMount(const std::filesystem::path& folder, std::size_t bytes, Kind kind)
    : folder_(folder) {
  std::filesystem::create_directories(folder);
  const char* type = kind == Kind::kTmpfs ? "tmpfs" : "ramfs";
  // ramfs takes no size option, so its option string stays empty.
  const std::string options = kind == Kind::kTmpfs ? "size=" + std::to_string(bytes) : "";
  mounted_ = geteuid() == 0 && mount(type, folder.c_str(), type, 0, options.c_str()) == 0;
}

TmpfsMount::~TmpfsMount() {
  // MNT_DETACH lets the unmount go through even while files on the volume are still open.
  if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
}

void TmpfsMount::FillUpTo(std::size_t bytes) const {
  const std::string block(4096, 'f');
  std::ofstream filler(folder_ / ".filler", std::ios::binary);
  for (;;) {
    struct statvfs st {};
    if (statvfs(folder_.c_str(), &st) != 0) return;
    // Free space is f_bavail blocks of f_frsize bytes; filling stops once that is at most `bytes`,
    // or when a write fails on the full volume.
    if (st.f_bavail * st.f_frsize <= bytes) return;
    if (!filler.write(block.data(), static_cast<std::streamsize>(block.size())).flush()) return;
  }
}

}  // namespace qm::test

#include "platform/folder_stamp.h"

#include <sys/stat.h>

#include <chrono>

#include "platform/folder_walk.h"
#include "platform/posix/host_path.h"

namespace qm::platform {
namespace {

// The coarsest clock a folder's time may be kept by: a FAT volume counts in two seconds.
constexpr std::chrono::seconds kCoarsestTick{2};

std::int64_t Nanoseconds(const timespec& time) {
  return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

FolderStamp StampFrom(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

}  // namespace

std::optional<FolderStamp> StampOf(std::string_view windowsPath) {
  const auto host = HostPathAsSpelled(windowsPath);
  struct stat st {};
  if (!host || stat(host->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return StampFrom(st);
}

std::optional<FolderStamp> OpenFolder::SettledStamp() const {
  struct stat st {};
  if (handle() == kNoHandle || fstat(handle(), &st) != 0) return std::nullopt;
  const FolderStamp stamp = StampFrom(st);
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // Any later change sets both times to its own: the modification time, long past, tells it.
  if (stamp.modified > (now - kCoarsestTick).count()) return std::nullopt;
  return stamp;
}

}  // namespace qm::platform

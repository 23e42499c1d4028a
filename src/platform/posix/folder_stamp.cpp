#include "platform/folder_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#include "platform/ansi.h"
#include "platform/folder_walk.h"
#include "platform/posix/host_path.h"

namespace qm::platform {
namespace {

// The coarsest clock a folder's time may be kept by: a FAT volume counts in two seconds.
constexpr std::chrono::seconds kCoarsestTick{2};
// Stamps a thread takes at the least: fewer are taken sooner than a thread starts.
constexpr std::size_t kStampsPerThread = 2048;

std::int64_t Nanoseconds(const timespec& time) {
  return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

FolderStamp StampFrom(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

// What a stat gave: nothing when it failed or found no folder.
std::optional<FolderStamp> StampFrom(int status, const struct stat& st) {
  if (status != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return StampFrom(st);
}

// A path below a folder as plain components, each "." or ".." or empty one left to the full
// resolution of StampOf.
bool IsPlainRelativePath(std::string_view path) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(path.find_first_of("\\/", start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == path.size()) return true;
    start = end + 1;
  }
}

}  // namespace

std::optional<FolderStamp> StampOf(std::string_view windowsPath) {
  const auto host = HostPathAsSpelled(windowsPath);
  struct stat st {};
  if (!host) return std::nullopt;
  return StampFrom(stat(host->c_str(), &st), st);
}

FolderStamper::FolderStamper(std::string_view windowsFolder) {
  while (windowsFolder.ends_with('\\')) windowsFolder.remove_suffix(1);
  below_ = std::string(windowsFolder) + "\\";
  if (const auto host = HostPathAsSpelled(windowsFolder))
    handle_ = open(host->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

FolderStamper::~FolderStamper() {
  if (handle_ >= 0) close(handle_);
}

std::optional<std::optional<FolderStamp>> FolderStamper::StampBelow(
    std::string_view windowsPath) const {
  if (handle_ < 0 || !windowsPath.starts_with(below_)) return std::nullopt;
  const std::string_view relative = windowsPath.substr(below_.size());
  if (!IsPlainRelativePath(relative)) return std::nullopt;
  std::string host = AnsiToUtf8(relative);
  std::replace(host.begin(), host.end(), '\\', '/');
  struct stat st {};
  return StampFrom(fstatat(handle_, host.c_str(), &st, 0), st);
}

std::vector<std::optional<FolderStamp>> FolderStamper::StampsOf(
    const std::vector<std::string>& windowsPaths) const {
  // Each stamp is a system call: those below the folder are shared out among the processors.
  // The others resolve the whole path, on this thread alone.
  std::vector<std::optional<std::optional<FolderStamp>>> below(windowsPaths.size());
  const auto stampShare = [&](std::size_t share, std::size_t shares) {
    for (std::size_t i = share; i < windowsPaths.size(); i += shares)
      below[i] = StampBelow(windowsPaths[i]);
  };
  const std::size_t shares = std::clamp<std::size_t>(
      windowsPaths.size() / kStampsPerThread, 1, std::max(1U, std::thread::hardware_concurrency()));
  std::vector<std::thread> helpers;
  for (std::size_t share = 1; share < shares; ++share) {
    try {
      helpers.emplace_back(stampShare, share, shares);
    } catch (const std::system_error&) {
      break;  // no more threads: this one takes the rest
    }
  }
  for (std::size_t share = helpers.size() + 1; share < shares; ++share) stampShare(share, shares);
  stampShare(0, shares);
  for (std::thread& helper : helpers) helper.join();

  std::vector<std::optional<FolderStamp>> stamps;
  stamps.reserve(windowsPaths.size());
  for (std::size_t i = 0; i < windowsPaths.size(); ++i)
    stamps.push_back(below[i] ? *below[i] : platform::StampOf(windowsPaths[i]));
  return stamps;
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

/*
 * Records, in order, the file system calls a test program makes below one root, and makes chosen
 * ones fail. The linker routes each wrapped call to a __wrap_ function, which hands Through a
 * describe lambda that builds the call's line and a pass lambda that calls __real_. Through, under
 * one global mutex, looks the line up in the active Log's failures and either fakes the failure
 * through errno or passes the call on and appends the line. A Log is active only from a
 * SystemCallLog's construction to its destruction; with none, every call is passed on unlogged.
 */
#include "support/system_call_log.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>

namespace qm::test {
namespace {
namespace fs = std::filesystem;

struct Log {
  fs::path root;
  std::vector<std::string> lines;
  struct Failure {
    int error;
    int timesLeft;  // SystemCallLog::kEveryTime: no end
  };
  std::map<std::string, Failure> failures;
  // Numbers are given as size() + 1 at first insertion, so names get 1, 2, 3 in the order first
  // seen.
  std::map<std::string, std::size_t> temporaryNumbers;  // in the order they were first seen
};

std::mutex mutex;
std::unique_ptr<Log> active;  // constant-initialised: the wrappers run before main too

// readlink on the /proc/self/fd entry gives the descriptor's path without a terminating NUL, hence
// the length n; on failure the empty path falls outside the root in Shown.
fs::path PathOf(int fd) {
  char target[PATH_MAX];
  const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, PATH_MAX);
  return n < 0 ? fs::path() : fs::path(std::string(target, static_cast<std::size_t>(n)));
}

// Mirrors the *at calls: an absolute name stands alone, a relative one is joined to the current
// folder or to the path of the folder descriptor.
fs::path PathAt(int folder, const char* name) {
  if (name[0] == '/') return name;
  return (folder == AT_FDCWD ? fs::current_path() : PathOf(folder)) / name;
}

// `path` as the log shows it, or nothing when it lies outside the root.
std::optional<std::string> Shown(const fs::path& path) {
  // An empty result means the paths cannot be related (for example the empty path from PathOf); a
  // leading ".." means outside the root: root /t gives "a/b" for /t/a/b and "../u" for /u, which
  // is not logged.
  const fs::path relative = path.lexically_relative(active->root);
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  static const std::regex kTemporaryName(R"(\.quillmoor-\d+-\d+\.tmp)");
  const std::string shown = relative.generic_string();
  std::smatch temporary;
  // Only the first temporary name in a path is replaced: "Aircraft/.quillmoor-12-3.tmp" first seen
  // shows as "Aircraft/<tmp1>", and try_emplace gives the same name the same number again later.
  if (!std::regex_search(shown, temporary, kTemporaryName)) return shown;
  const auto [number, _] =
      active->temporaryNumbers.try_emplace(temporary.str(), active->temporaryNumbers.size() + 1);
  return temporary.prefix().str() + "<tmp" + std::to_string(number->second) + ">" +
         temporary.suffix().str();
}

std::optional<std::string> Line(const char* what, const fs::path& path) {
  const auto shown = Shown(path);
  if (!shown) return std::nullopt;
  return std::string(what) + " " + *shown;
}

std::optional<std::string> NameLine(const fs::path& from, const fs::path& to) {
  const auto shownFrom = Shown(from);
  const auto shownTo = Shown(to);
  if (!shownFrom || !shownTo) return std::nullopt;
  return "name " + *shownFrom + " -> " + *shownTo;
}

// fstat decides between a file flush and a folder flush; a descriptor fstat rejects gives no line.
std::optional<std::string> FlushLine(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return std::nullopt;
  return Line(S_ISDIR(st.st_mode) ? "flush-folder" : "flush", PathOf(fd));
}

std::optional<std::string> WriteLine(int fd) {
  struct stat st {};
  // Writes to anything but a regular file (a pipe, a terminal) are not logged.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return Line("write", PathOf(fd));
}

// kOnlyFailed lets a test fail a call whose successes would crowd the log.
enum class Logged { kYes, kOnlyFailed };

// Passes the call on, unless a test made its line fail; logs it when it took effect.
// `describe` gives its line, or nothing for a call the log does not see.
template <typename Describe, typename Pass>
auto Through(Describe&& describe, Pass&& pass, Logged logged = Logged::kYes) {
  // Taken for every wrapped call, logged or not, so describe can use the shared Log and numbering
  // without races.
  const std::lock_guard lock(mutex);
  // describe runs only with a log active, since Shown reads active->root.
  const std::optional<std::string> line = active ? describe() : std::nullopt;
  if (!line) return pass();
  if (const auto failure = active->failures.find(*line);
      failure != active->failures.end() && failure->second.timesLeft != 0) {
    if (failure->second.timesLeft > 0) --failure->second.timesLeft;
    active->lines.push_back(*line + " failed");
    errno = failure->second.error;
    // The fake result is -1 of the call's own return type (int or ssize_t), the way these calls
    // report failure.
    return decltype(pass())(-1);
  }
  const auto result = pass();
  // errno is saved because building and storing the line may change it, and the caller must see
  // the real call's error.
  const int error = errno;
  // Calls that failed on their own (result < 0) leave no line, and a repeat of the last line is
  // dropped: a file written by three write calls gives one "write P".
  if (result >= 0 && logged == Logged::kYes &&
      (active->lines.empty() || active->lines.back() != *line))
    active->lines.push_back(*line);
  errno = error;
  return result;
}

}  // namespace

SystemCallLog::SystemCallLog(const fs::path& root) {
  const std::lock_guard lock(mutex);
  // weakly_canonical resolves links and relative parts so the root compares with the resolved
  // paths from /proc; any earlier log is discarded.
  active = std::make_unique<Log>(Log{fs::weakly_canonical(root), {}, {}, {}});
}

SystemCallLog::~SystemCallLog() {
  const std::lock_guard lock(mutex);
  active.reset();
}

std::vector<std::string> SystemCallLog::Lines() const {
  const std::lock_guard lock(mutex);
  return active->lines;
}

void SystemCallLog::Fail(const std::string& line, int error, int times) {
  const std::lock_guard lock(mutex);
  // Fail again for the same line replaces the earlier error and count.
  active->failures[line] = {error, times};
}

}  // namespace qm::test

using qm::test::FlushLine;
using qm::test::Line;
using qm::test::Logged;
using qm::test::NameLine;
using qm::test::PathAt;
using qm::test::PathOf;
using qm::test::Through;
using qm::test::WriteLine;

// The wrapped calls: the linker sends the program's calls of `f` to __wrap_f, and __real_f is
// the C library's own.
extern "C" {
int __real_fsync(int fd);
int __real_fdatasync(int fd);
int __real_syncfs(int fd);
ssize_t __real_write(int fd, const void* bytes, size_t count);
ssize_t __real_copy_file_range(int in, off64_t* inOffset, int out, off64_t* outOffset, size_t count,
                               unsigned flags);
int __real_rename(const char* from, const char* to);
int __real_renameat(int fromFolder, const char* from, int toFolder, const char* to);
int __real_renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                     unsigned flags);
int __real_link(const char* from, const char* to);
int __real_linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags);
int __real_unlink(const char* path);
int __real_unlinkat(int folder, const char* path, int flags);
int __real_mkdir(const char* path, mode_t mode);
int __real_open(const char* path, int flags, ...);

int __wrap_fsync(int fd) {
  return Through([&] { return FlushLine(fd); }, [&] { return __real_fsync(fd); });
}

int __wrap_fdatasync(int fd) {
  return Through([&] { return FlushLine(fd); }, [&] { return __real_fdatasync(fd); });
}

int __wrap_syncfs(int fd) {
  // syncfs flushes the volume through any descriptor on it, so the line names that descriptor's
  // path.
  return Through([&] { return Line("flush-volume", PathOf(fd)); },
                 [&] { return __real_syncfs(fd); });
}

ssize_t __wrap_write(int fd, const void* bytes, size_t count) {
  return Through([&] { return WriteLine(fd); }, [&] { return __real_write(fd, bytes, count); });
}

ssize_t __wrap_copy_file_range(int in, off64_t* inOffset, int out, off64_t* outOffset, size_t count,
                               unsigned flags) {
  return Through(
      [&] { return WriteLine(out); },
      [&] { return __real_copy_file_range(in, inOffset, out, outOffset, count, flags); });
}

int __wrap_rename(const char* from, const char* to) {
  return Through([&] { return NameLine(PathAt(AT_FDCWD, from), PathAt(AT_FDCWD, to)); },
                 [&] { return __real_rename(from, to); });
}

int __wrap_renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  return Through([&] { return NameLine(PathAt(fromFolder, from), PathAt(toFolder, to)); },
                 [&] { return __real_renameat(fromFolder, from, toFolder, to); });
}

int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                     unsigned flags) {
  return Through([&] { return NameLine(PathAt(fromFolder, from), PathAt(toFolder, to)); },
                 [&] { return __real_renameat2(fromFolder, from, toFolder, to, flags); });
}

int __wrap_link(const char* from, const char* to) {
  return Through([&] { return NameLine(PathAt(AT_FDCWD, from), PathAt(AT_FDCWD, to)); },
                 [&] { return __real_link(from, to); });
}

int __wrap_linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  return Through([&] { return NameLine(PathAt(fromFolder, from), PathAt(toFolder, to)); },
                 [&] { return __real_linkat(fromFolder, from, toFolder, to, flags); });
}

int __wrap_unlink(const char* path) {
  return Through([&] { return Line("delete", PathAt(AT_FDCWD, path)); },
                 [&] { return __real_unlink(path); });
}

int __wrap_unlinkat(int folder, const char* path, int flags) {
  return Through([&] { return Line("delete", PathAt(folder, path)); },
                 [&] { return __real_unlinkat(folder, path, flags); });
}

int __wrap_mkdir(const char* path, mode_t mode) {
  return Through([&] { return Line("make-folder", PathAt(AT_FDCWD, path)); },
                 [&] { return __real_mkdir(path, mode); });
}

int __wrap_open(const char* path, int flags, ...) {
  mode_t mode = 0;
  // The mode argument exists only with O_CREAT or O_TMPFILE; O_TMPFILE includes the O_DIRECTORY
  // bit, hence the full-mask comparison.
  if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = va_arg(arguments, mode_t);
    va_end(arguments);
  }
  const auto describe = [&]() -> std::optional<std::string> {
    // An O_TMPFILE open also carries the O_DIRECTORY bit but makes an unnamed file, so it is not
    // taken for a folder open.
    if (!(flags & O_DIRECTORY) || (flags & O_TMPFILE) == O_TMPFILE) return std::nullopt;
    return Line("open-folder", PathAt(AT_FDCWD, path));
  };
  return Through(
      describe, [&] { return __real_open(path, flags, mode); }, Logged::kOnlyFailed);
}
}

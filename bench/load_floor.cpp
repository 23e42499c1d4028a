// The least work a catalogue load can do, for the load benchmark to measure against: list
// every folder below FOLDER once, read every aircraft.cfg and panel.cfg (any letter case)
// once in one read, and pass over their bytes once. Prints what it saw.
//
//   load-floor FOLDER
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "floor_walk.h"

namespace {

void ReadConfig(int folder, const char* name, Seen& seen) {
  const int fd = openat(folder, name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (fstat(fd, &st) == 0) {
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    const ssize_t n = read(fd, bytes.data(), bytes.size());
    if (n > 0) seen.lines += std::count(bytes.begin(), bytes.begin() + n, '\n');
    ++seen.files;
  }
  close(fd);
}

void Walk(int folder, Seen& seen) {
  ++seen.folders;
  alignas(dirent64) char buffer[32 * 1024];
  for (;;) {
    const ssize_t n = getdents64(folder, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      const std::string_view name = entry->d_name;
      if (name.front() == '.') continue;
      if (entry->d_type == DT_DIR) {
        const int sub = openat(folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (sub < 0) continue;
        Walk(sub, seen);
        close(sub);
      } else if (IsConfigName(name)) {
        ReadConfig(folder, entry->d_name, seen);
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: load-floor FOLDER\n");
    return 2;
  }
  const int root = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) {
    std::perror(argv[1]);
    return 1;
  }
  Seen seen;
  Walk(root, seen);
  close(root);
  std::printf("%zu folders, %zu files, %zu lines\n", seen.folders, seen.files, seen.lines);
  return 0;
}

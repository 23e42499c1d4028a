#include "platform/posix/drives.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "platform/ansi.h"
#include "platform/posix/host_path.h"

namespace qm::platform {
namespace fs = std::filesystem;

namespace {

std::string DefaultPrefix() {
  if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) return prefix;
  const char* home = std::getenv("HOME");
  return (fs::path(home ? home : "/") / ".wine").string();
}

// True when `path` is `root` or lies below it.
bool IsWithin(const fs::path& path, const fs::path& root) {
  return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

}  // namespace

DriveMap DriveMap::FromWinePrefix(const fs::path& prefix) {
  DriveMap map;
  const fs::path dosdevices = prefix / "dosdevices";
  std::error_code ec;
  for (fs::directory_iterator it(dosdevices, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != 2 || name[1] != ':' || !std::isalpha(static_cast<unsigned char>(name[0])))
      continue;
    std::error_code linkError;
    const fs::path root = fs::canonical(it->path(), linkError);
    if (linkError || !fs::is_directory(root, linkError)) continue;
    map.drives_.push_back({static_cast<char>(std::toupper(name[0])), root});
  }
  const bool rootMapped = std::any_of(map.drives_.begin(), map.drives_.end(),
                                      [](const Drive& d) { return d.root == "/"; });
  const bool zTaken = std::any_of(map.drives_.begin(), map.drives_.end(),
                                  [](const Drive& d) { return d.letter == 'Z'; });
  if (!rootMapped && !zTaken) map.drives_.push_back({'Z', "/"});
  std::sort(map.drives_.begin(), map.drives_.end(),
            [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
  return map;
}

const DriveMap& DriveMap::Current() {
  // By the prefix as named: every path resolved asks for the map.
  static std::map<std::string, DriveMap> maps;
  const std::string prefix = DefaultPrefix();
  auto it = maps.find(prefix);
  if (it == maps.end()) it = maps.emplace(prefix, FromWinePrefix(prefix)).first;
  return it->second;
}

std::optional<fs::path> DriveMap::HostRoot(char letter) const {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (const Drive& d : drives_) {
    if (d.letter == upper) return d.root;
  }
  return std::nullopt;
}

std::optional<std::string> DriveMap::ToWindowsPath(const fs::path& host) const {
  std::error_code ec;
  fs::path path = fs::weakly_canonical(fs::absolute(host, ec), ec);
  if (ec) path = fs::absolute(host).lexically_normal();
  const Drive* best = nullptr;
  for (const Drive& d : drives_) {
    if (IsWithin(path, d.root) &&
        (!best || std::distance(d.root.begin(), d.root.end()) >
                      std::distance(best->root.begin(), best->root.end())))
      best = &d;
  }
  if (!best) return std::nullopt;
  std::string out{best->letter, ':'};
  for (const fs::path& part : path.lexically_relative(best->root)) {
    if (part.empty() || part == ".") continue;
    const auto name = WindowsNameOf(part.string());
    if (!name) return std::nullopt;
    out += '\\';
    out += *name;
  }
  if (out.size() == 2) out += '\\';
  return out;
}

}  // namespace qm::platform

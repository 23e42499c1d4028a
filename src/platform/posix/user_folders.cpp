#include "platform/user_folders.h"

#include <cstdlib>
#include <map>
#include <optional>

#include "platform/ansi.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "platform/text_file.h"

namespace qm::platform {
namespace {

std::filesystem::path PrefixFolder() {
  if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) return prefix;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : "/") / ".wine";
}

// The values of the key "...\Explorer\Shell Folders" in a registry file Wine writes
// (user.reg, system.reg): "Name"="C:\\path", with backslashes doubled. Nothing when the file
// cannot be read.
std::map<std::string, std::string> ShellFoldersIn(const std::filesystem::path& registryFile) {
  std::map<std::string, std::string> values;
  const std::optional<std::string> windowsPath = ToWindowsPath(registryFile);
  if (!windowsPath) return values;
  std::string text;
  try {
    text = ReadFileBytes(*windowsPath);
  } catch (const FsError&) {
    return values;
  }
  bool inKey = false;
  std::size_t lineStart = 0;
  while (lineStart < text.size()) {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    std::string_view line(text.data() + lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with('[')) {
      inKey = AnsiLower(line).starts_with(
          "[software\\\\microsoft\\\\windows\\\\currentversion\\\\explorer\\\\shell folders]");
      continue;
    }
    if (!inKey || !line.starts_with('"')) continue;
    const std::size_t nameEnd = line.find("\"=\"", 1);
    if (nameEnd == std::string_view::npos || !line.ends_with('"')) continue;
    const std::string_view escaped = line.substr(nameEnd + 3, line.size() - nameEnd - 4);
    std::string value;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
      if (escaped[i] == '\\' && i + 1 < escaped.size()) ++i;
      value += escaped[i];
    }
    // Wine writes what is not ASCII as \x escapes of UTF-16; such a folder is left unknown.
    if (value.find("\\x") != std::string::npos) continue;
    values[AnsiLower(line.substr(1, nameEnd - 1))] = value;
  }
  return values;
}

std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

// The first of `candidates` that is a folder, as spelled on disk; else empty text.
std::string FirstFolder(std::initializer_list<std::string> candidates) {
  for (const std::string& candidate : candidates) {
    const std::optional<std::string> spelled = SpelledOnDisk(candidate);
    if (spelled && (GetAttributes(*spelled) & kDirectory))
      return WithoutTrailingSeparator(*spelled);
  }
  return "";
}

// Wine names the user's folder after the host's user.
std::string UserProfile() {
  const char* user = std::getenv("USER");
  const std::string named = FirstFolder({std::string("C:\\users\\") + (user ? user : "")});
  if (!named.empty() && user && *user) return named;
  try {
    for (const std::string& name : ListFolder("C:\\users", ListFilter::kNormalOrDirectory)) {
      if (!EqualsIgnoringCase(name, "public")) return "C:\\users\\" + name;
    }
  } catch (const FsError&) {
    // No drive C:, or one that cannot be read: no user folder is known.
  }
  return "";
}

}  // namespace

UserFolders CurrentUserFolders() {
  const std::filesystem::path prefix = PrefixFolder();
  const auto user = ShellFoldersIn(prefix / "user.reg");
  const auto system = ShellFoldersIn(prefix / "system.reg");
  const auto value = [](const std::map<std::string, std::string>& values, const char* name) {
    const auto it = values.find(name);
    return it == values.end() ? std::string() : WithoutTrailingSeparator(it->second);
  };
  UserFolders folders{value(user, "appdata"), value(system, "common appdata"),
                      value(user, "personal")};
  const std::string profile = UserProfile();
  if (folders.appData.empty() && !profile.empty())
    folders.appData = FirstFolder({profile + "\\AppData\\Roaming", profile + "\\Application Data"});
  if (folders.documents.empty() && !profile.empty())
    folders.documents = FirstFolder({profile + "\\Documents", profile + "\\My Documents"});
  if (folders.programData.empty())
    folders.programData = FirstFolder({"C:\\ProgramData", "C:\\users\\Public\\Application Data",
                                       "C:\\users\\All Users\\Application Data"});
  return folders;
}

}  // namespace qm::platform

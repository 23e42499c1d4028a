/*
 * Reads and writes the two-line settings file and gives the paths of it and of the backup folder
 * in the current directory. Loading parses both lines into locals first and changes the settings
 * only when both succeed, then derives the folders from them.
 */
#include "app/settings_file.h"

#include <charconv>

#include "platform/filesystem.h"
#include "platform/fs_error.h"
#include "platform/text_file.h"

namespace qm {
namespace {

std::string TrimSpaces(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  // Only spaces are trimmed, not tabs: "  C:\FS  " gives "C:\FS".
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool ParseVersion(const std::string& text, std::uint8_t& version) {
  const char* end = text.data() + text.size();
  unsigned value = 0;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first non-digit, so "9a" leaves stop short and fails; "256" parses but
  // exceeds a byte; a leading '+' or '-' does not parse for an unsigned value.
  if (text.empty() || error != std::errc() || stop != end || value > 255) return false;
  version = static_cast<std::uint8_t>(value);
  return true;
}

}  // namespace

std::string SettingsFilePath() {
  return platform::CurrentDirectory() + "\\" + kSettingsFileName;
}

std::string BackupFolderPath() {
  return platform::CurrentDirectory() + "\\" + kBackupFolderName;
}

bool LoadSettingsFile(const std::string& path, Settings& settings) {
  std::string fsPath;
  std::uint8_t version = 0;
  try {
    platform::TextFileReader reader(path);
    if (reader.AtEnd()) return false;
    fsPath = TrimSpaces(reader.ReadLine());
    // A file with a single line, or with a second line such as "x", returns false before any
    // setting is touched.
    if (reader.AtEnd() || !ParseVersion(TrimSpaces(reader.ReadLine()), version)) return false;
  } catch (const platform::FsError&) {
    return false;
  }
  settings.fsPath = fsPath;
  settings.fsVersion = version;  // before the folders: it tells where the aircraft are
  DeriveSimFolders(settings);
  return true;
}

void WriteSettingsFile(const std::string& path, const Settings& settings) {
  // fsVersion goes through to_string as a number, not as a character: version 5 writes the digit
  // "5", with no line end after it.
  platform::WriteFileBytes(
      path, settings.fsPath + std::string(platform::kCrLf) + std::to_string(settings.fsVersion));
}

}  // namespace qm

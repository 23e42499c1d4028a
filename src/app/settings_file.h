#pragma once

#include <string>

#include "app/settings.h"

// The settings file "quilmo_set.cfg" and the backup folder "Temp_Path", both in the current
// directory. The file holds fsPath, CR LF, and fsVersion in decimal digits: one byte per
// character, nothing else, no line end after the digits.
namespace qm {

inline constexpr const char* kSettingsFileName = "quilmo_set.cfg";
inline constexpr const char* kBackupFolderName = "Temp_Path";

std::string SettingsFilePath();  // the settings file in the current directory
// The folder Temp_Path in the current directory; read once, into Settings::backupFolder.
std::string BackupFolderPath();

// Reads the first two lines into fsPath (spaces trimmed, then DeriveSimFolders) and
// fsVersion. A file that cannot be read, ends before its second line, or whose second line
// is not a number from 0 to 255 cannot be used: false, and the settings stay unchanged.
bool LoadSettingsFile(const std::string& path, Settings& settings);

// Throws platform::FsError when the file cannot be written.
void WriteSettingsFile(const std::string& path, const Settings& settings);

}  // namespace qm

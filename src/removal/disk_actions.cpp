#include "removal/disk_actions.h"

#include <filesystem>

#include "platform/safe_writes.h"
#include "platform/text_file.h"

namespace qm {

bool DiskActions::Exists(const std::string& path) {
  return platform::Exists(path);
}

std::string DiskActions::Lookup(const std::string& path, platform::LookupFilter filter) {
  return platform::Lookup(path, filter);
}

unsigned DiskActions::Attributes(const std::string& path) {
  return platform::GetAttributes(path);
}

std::vector<platform::ListedEntry> DiskActions::ListFolder(const std::string& folder,
                                                           platform::ListFilter filter) {
  return platform::ListFolderEntries(folder, filter).entries;
}

std::string DiskActions::ReadFileBytes(const std::string& path) {
  return platform::ReadFileBytes(path);
}

void DiskActions::MakeFolder(const std::string& path) {
  platform::MakeFolder(path);
}

void DiskActions::CopyToBackup(const std::string& file, const std::string& backupCopy) {
  platform::CopyFileExclusively(file, backupCopy);
}

std::uint64_t DiskActions::MoveToBackup(const std::string& file, const std::string& backupCopy) {
  std::uint64_t bytes = 0;
  if (const auto host = platform::ToHostPath(file)) {
    std::error_code error;
    if (!std::filesystem::is_symlink(*host, error))
      bytes = std::filesystem::file_size(*host, error);
    if (error) bytes = 0;
  }
  platform::MoveFileExclusively(file, backupCopy);
  return bytes;
}

void DiskActions::ReplaceFile(const std::string& path, std::string_view bytes) {
  platform::ReplaceFileContent(path, bytes);
}

void DiskActions::RemoveFolder(const std::string& path) {
  platform::RemoveFolder(path);
}

void DiskActions::DiscardBackupCopy(const std::string& backupCopy) {
  platform::RemoveFileEvenIfReadOnly(backupCopy);
}

void DiskActions::CreateRecord(const std::string& path, std::string_view text) {
  platform::CreateFileExclusively(path, text);
}

void DiskActions::AppendToRecord(const std::string& path, std::string_view text, bool flush) {
  platform::AppendToFile(path, text, flush);
}

void DiskActions::MoveBack(const std::string& backupCopy, const std::string& place) {
  platform::MoveFileExclusively(backupCopy, place);
}

}  // namespace qm

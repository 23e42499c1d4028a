#include "removal/disk_actions.h"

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

void DiskActions::MoveToBackup(const std::string& file, const std::string& backupCopy) {
  platform::MoveFileExclusively(file, backupCopy);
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

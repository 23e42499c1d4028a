/*
 * Answers what the restore reads from the disk, corrected by two sets of lower-cased paths: made_
 * for paths its printed operations would have created, and gone_ for paths they would have
 * removed. Exists checks made_ first, so a path that was removed and later made again counts as
 * there. Record appends and overwrites are neither printed nor tracked, and ReplaceFile reports
 * nothing about the replaced content. AnsiLower folds case, so "C172" and "c172" are the same
 * entry.
 */
#include "removal/dry_run_actions.h"

#include <cerrno>
#include <cstring>

#include "platform/ansi.h"
#include "platform/fs_error.h"

namespace qm {

using platform::AnsiLower;

bool DryRunActions::Gone(const std::string& path) const {
  // Only the exact full path matches. A file inside a removed folder is not gone unless it was
  // removed itself.
  return gone_.contains(AnsiLower(path));
}

bool DryRunActions::Exists(const std::string& path) {
  if (made_.contains(AnsiLower(path))) return true;
  return !Gone(path) && DiskActions::Exists(path);
}

std::string DryRunActions::Lookup(const std::string& path, platform::LookupFilter filter) {
  // An empty result, as platform::Lookup gives when there is no entry.
  return Gone(path) ? "" : DiskActions::Lookup(path, filter);
}

std::vector<platform::ListedEntry> DryRunActions::ListFolder(const std::string& folder,
                                                             platform::ListFilter filter) {
  std::vector<platform::ListedEntry> entries = DiskActions::ListFolder(folder, filter);
  std::erase_if(entries, [&](const platform::ListedEntry& entry) {
    // Only hides entries. Anything in made_ is never added, so a folder made in the dry run lists
    // only what the disk holds.
    return Gone(folder + "\\" + entry.name);
  });
  return entries;
}

void DryRunActions::MakeFolder(const std::string& path) {
  // Fails as the disk would, with the EEXIST text as its reason.
  if (Exists(path)) throw platform::FsError("make folder", path, std::strerror(EEXIST));
  made_.insert(AnsiLower(path));
  // Taken out of gone_, so a folder removed and then made again is no longer hidden.
  gone_.erase(AnsiLower(path));
  Print("make-folder", path);
}

void DryRunActions::CopyToBackup(const std::string& file, const std::string& backupCopy) {
  made_.insert(AnsiLower(backupCopy));
  Print("copy", file, backupCopy);
}

std::uint64_t DryRunActions::MoveToBackup(const std::string& file, const std::string& backupCopy) {
  gone_.insert(AnsiLower(file));
  made_.insert(AnsiLower(backupCopy));
  Print("move", file, backupCopy);
  // 0 bytes, meaning "not known", as the interface allows.
  return 0;
}

std::optional<std::string> DryRunActions::ReplaceFile(const std::string& path, std::string_view) {
  Print("replace", path);
  return std::nullopt;
}

void DryRunActions::RemoveFolder(const std::string& path) {
  gone_.insert(AnsiLower(path));
  Print("remove-folder", path);
}

void DryRunActions::DiscardBackupCopy(const std::string& backupCopy) {
  // Only dropped from made_, not added to gone_.
  made_.erase(AnsiLower(backupCopy));
  Print("discard", backupCopy);
}

void DryRunActions::CreateRecord(const std::string& path, std::string_view) {
  if (Exists(path)) throw platform::FsError("create file", path, std::strerror(EEXIST));
  made_.insert(AnsiLower(path));
  Print("record", path);
}

// Record lines are not printed.
void DryRunActions::AppendToRecord(const std::string&, std::string_view, bool) {}

void DryRunActions::WriteOverRecord(const std::string&, std::uint64_t, std::string_view) {}

void DryRunActions::MoveBack(const std::string& backupCopy, const std::string& place) {
  gone_.insert(AnsiLower(backupCopy));
  made_.insert(AnsiLower(place));
  Print("move-back", backupCopy, place);
}

void DryRunActions::Print(const std::string& operation, const std::string& path) {
  out_ << operation << " \"" << platform::AnsiToTerminal(path) << "\"\n";
}

void DryRunActions::Print(const std::string& operation, const std::string& from,
                          const std::string& to) {
  out_ << operation << " \"" << platform::AnsiToTerminal(from) << "\" -> \""
       << platform::AnsiToTerminal(to) << "\"\n";
}

}  // namespace qm

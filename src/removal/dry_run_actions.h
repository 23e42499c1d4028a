#pragma once

#include <ostream>
#include <set>
#include <string>

#include "removal/disk_actions.h"

namespace qm {

// The restore's operations, printed one a line instead of carried out ("copy SRC -> DST",
// "move SRC -> DST", "replace PATH", "make-folder PATH", "remove-folder PATH", "discard PATH",
// "record PATH" when a record is made (its lines are not printed), "move-back SRC -> DST"). It
// reads the disk as DiskActions does, but as its own operations would have left it, so the
// restore decides as it would on the disk; making a folder that is there fails as it would.
class DryRunActions : public DiskActions {
 public:
  explicit DryRunActions(std::ostream& out) : out_(out) {}

  bool Exists(const std::string& path) override;
  std::string Lookup(const std::string& path, platform::LookupFilter filter) override;
  std::vector<platform::ListedEntry> ListFolder(const std::string& folder,
                                                platform::ListFilter filter) override;

  void MakeFolder(const std::string& path) override;
  void CopyToBackup(const std::string& file, const std::string& backupCopy) override;
  std::uint64_t MoveToBackup(const std::string& file, const std::string& backupCopy) override;
  // Each move said on its own, as MoveToBackup says it; never the disk's.
  void MoveAllToBackup(const std::string& folder, const std::string& backupFolder,
                       const std::vector<platform::NamedMove>& moves,
                       platform::MoveObserver& observer) override {
    FileActions::MoveAllToBackup(folder, backupFolder, moves, observer);
  }
  std::optional<std::string> ReplaceFile(const std::string& path, std::string_view bytes) override;
  void RemoveFolder(const std::string& path) override;
  void DiscardBackupCopy(const std::string& backupCopy) override;
  void CreateRecord(const std::string& path, std::string_view text) override;
  void AppendToRecord(const std::string& path, std::string_view text, bool flush) override;
  void WriteOverRecord(const std::string& path, std::uint64_t offset,
                       std::string_view text) override;
  void MoveBack(const std::string& backupCopy, const std::string& place) override;
  bool ChangesTheDisk() const override { return false; }

 private:
  bool Gone(const std::string& path) const;
  void Print(const std::string& operation, const std::string& path);
  void Print(const std::string& operation, const std::string& from, const std::string& to);

  std::ostream& out_;
  std::set<std::string> made_;  // lower-cased paths
  std::set<std::string> gone_;  // lower-cased paths
};

}  // namespace qm

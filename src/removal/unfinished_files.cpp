/*
 * Recognises the program's unfinished temporary files by their name alone and deletes those lying
 * directly in given folders. IsUnfinishedFile accepts only ".quillmoor-", digits, a dash, digits,
 * ".tmp". DeleteUnfinishedFiles lists each folder through FileActions and skips sub-folders,
 * links, other names and any path the caller's callback flags. It discards the rest through the
 * same FileActions and gathers the error text of each file that would not go. A folder that cannot
 * be listed is passed over without a message.
 */
#include "removal/unfinished_files.h"

#include <string_view>

#include "platform/fs_error.h"
#include "removal/file_actions.h"

namespace qm {
namespace {

// Empty text counts as no digits, so a name whose number part is empty fails the match.
bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

bool IsUnfinishedFile(const std::string& name) {
  constexpr std::string_view kStart = ".quillmoor-";
  constexpr std::string_view kEnd = ".tmp";
  // The name must be longer than both ends together (11 + 4 = 15 characters), so at least one
  // character lies between them; ".quillmoor-12-3.tmp" leaves "12-3".
  if (name.size() <= kStart.size() + kEnd.size() || !name.starts_with(kStart) ||
      !name.ends_with(kEnd))
    return false;
  const std::string_view numbers =
      std::string_view(name).substr(kStart.size(), name.size() - kStart.size() - kEnd.size());
  // Only the first dash splits: "1-2-3" gives "1" and "2-3", and the second part fails AllDigits.
  const std::size_t dash = numbers.find('-');
  return dash != std::string_view::npos && AllDigits(numbers.substr(0, dash)) &&
         AllDigits(numbers.substr(dash + 1));
}

std::vector<std::string> DeleteUnfinishedFiles(
    const std::vector<std::string>& folders,
    const std::function<bool(const std::string& path)>& behindALink, FileActions& actions) {
  std::vector<std::string> staying;
  for (const std::string& folder : folders) {
    std::vector<platform::ListedEntry> entries;
    try {
      entries = actions.ListFolder(folder, platform::ListFilter::kEverything);
    } catch (const platform::FsError&) {
      continue;  // not there: nothing left in it
    }
    for (const platform::ListedEntry& entry : entries) {
      const std::string path = folder + "\\" + entry.name;
      if (entry.isFolder || entry.isLink || !IsUnfinishedFile(entry.name) || behindALink(path))
        continue;
      try {
        actions.DiscardBackupCopy(path);  // a file of the program's own it no longer needs
      } catch (const platform::FsError& error) {
        // The failing file's reason is kept and the loop goes on, so one stubborn file stops no
        // other deletion.
        staying.push_back(error.what());
      }
    }
  }
  return staying;
}

}  // namespace qm

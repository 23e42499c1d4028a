#include "platform/folder_stamp.h"

#include "platform/folder_walk.h"

// Windows matches a name without regard to letter case in one call, with no listing to
// spare, so no stamp is kept here (folder_stamp.h).
namespace qm::platform {

std::optional<FolderStamp> StampOf(std::string_view) {
  return std::nullopt;
}

FolderStamper::FolderStamper(std::string_view) {}

FolderStamper::~FolderStamper() = default;

std::vector<std::optional<FolderStamp>> FolderStamper::StampsOf(
    const std::vector<std::string>& windowsPaths) const {
  return std::vector<std::optional<FolderStamp>>(windowsPaths.size());
}

std::optional<FolderStamp> OpenFolder::SettledStamp() const {
  return std::nullopt;
}

}  // namespace qm::platform

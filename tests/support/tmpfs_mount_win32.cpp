#include "support/tmpfs_mount.h"

// Windows has no tmpfs to mount: mounted() is false, and what needs a volume of its own (a
// full disk, a move across volumes) is skipped there.
namespace qm::test {

TmpfsMount::TmpfsMount(const std::filesystem::path& folder, std::size_t, Kind) : folder_(folder) {
  std::filesystem::create_directories(folder);
}

TmpfsMount::~TmpfsMount() = default;

void TmpfsMount::FillUpTo(std::size_t) const {}

}  // namespace qm::test

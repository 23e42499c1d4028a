#pragma once

#include <cstddef>
#include <filesystem>

namespace qm::test {

// A small tmpfs mounted on `folder` (made when missing) for as long as it lives: a volume of
// its own, to fill or to move across. Mounting needs root; where it fails, mounted() is false
// and the caller skips what needs it. A ramfs instead has no size, and cannot be filled.
class TmpfsMount {
 public:
  enum class Kind { kTmpfs, kRamfs };
  TmpfsMount(const std::filesystem::path& folder, std::size_t bytes, Kind kind = Kind::kTmpfs);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool mounted() const { return mounted_; }

  // Writes filler into the volume until at most `bytes` are free.
  void FillUpTo(std::size_t bytes) const;

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

}  // namespace qm::test

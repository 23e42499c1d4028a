#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qm::test {

// A temporary folder holding a Wine prefix whose C: drive is `driveC()`. While it lives,
// WINEPREFIX names it and the current directory is its `work` folder (on C:), so tests use
// the literal Windows paths the program builds ("C:\FS2002\Aircraft\..."). Everything is
// removed again at the end.
// On Windows the tests share the real drive C: (of the Wine prefix they run in), one test at
// a time: driveC() is "C:\", which a new prefix finds as the first one found it (what an
// enclosing one added is set aside until the new one ends), and what a test adds to it is
// removed at its end.
class WinePrefix {
 public:
  WinePrefix();
  ~WinePrefix();
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;

  const std::filesystem::path& root() const { return root_; }
  const std::filesystem::path& driveC() const { return driveC_; }
  std::filesystem::path work() const { return driveC() / "work"; }

  // The host path of a C: path, spelled exactly as given ("C:\FS2002" -> drive_c/FS2002).
  std::filesystem::path Host(std::string_view windowsPath) const;

  // Maps another drive letter to a host folder (Linux only: Windows has no Wine drive map).
  void MapDrive(char letter, const std::filesystem::path& target) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path driveC_;
  std::filesystem::path oldDirectory_;
  std::string oldPrefix_;
  bool hadPrefix_ = false;
};

// Entries that are not regular files but open like them: reading one would block forever or
// never end. Linux only: Windows has neither FIFOs nor device files in its folders.
enum class SpecialFile { kFifo, kLinkToDevZero, kLinkToDevUrandom };
inline constexpr SpecialFile kSpecialFiles[] = {SpecialFile::kFifo, SpecialFile::kLinkToDevZero,
                                                SpecialFile::kLinkToDevUrandom};
void MakeSpecialFile(const std::filesystem::path& path, SpecialFile kind);
const char* NameOf(SpecialFile kind);

// Gives a file Windows' hidden and system attributes, as Explorer gives its Thumbs.db (Windows
// only: Linux has no such attributes).
void MakeHiddenAndSystem(const std::filesystem::path& path);

// Writes a file (bytes as given), making its parent folders.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace qm::test

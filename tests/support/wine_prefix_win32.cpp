#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "support/wine_prefix.h"

namespace qm::test {
namespace fs = std::filesystem;
namespace {

const fs::path kDriveC = L"C:\\";

// What drive C: held before the first prefix of this process, and how many prefixes live.
std::vector<fs::path> baseline;
int depth = 0;

std::vector<fs::path> AddedToDriveC() {
  std::vector<fs::path> added;
  for (const auto& entry : fs::directory_iterator(kDriveC)) {
    if (std::find(baseline.begin(), baseline.end(), entry.path()) == baseline.end())
      added.push_back(entry.path());
  }
  return added;
}

std::wstring Long(const fs::path& path) {
  return L"\\\\?\\" + path.wstring();
}

// Deletes a tree through the wide API on "\\?\" paths: a test's tree may hold read-only files
// and paths longer than MAX_PATH, which the C library's calls cannot reach.
void RemoveTree(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    DeleteFileW(path.c_str());
    return;
  }
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    WIN32_FIND_DATAW data{};
    const HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..") RemoveTree(path + L"\\" + name);
      } while (FindNextFileW(find, &data));
      FindClose(find);
    }
  }
  RemoveDirectoryW(path.c_str());
}

void MoveAll(const std::vector<fs::path>& entries, const fs::path& to) {
  for (const fs::path& entry : entries) {
    if (!MoveFileExW(Long(entry).c_str(), Long(to / entry.filename()).c_str(), 0))
      throw std::runtime_error("cannot set " + entry.string() + " aside");
  }
}

}  // namespace

WinePrefix::WinePrefix() : oldDirectory_(fs::current_path()) {
  if (depth == 0) baseline = std::vector<fs::path>(fs::directory_iterator(kDriveC), {});
  wchar_t temp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, temp);
  root_ = fs::path(temp) /
          ("quillmoor-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(depth));
  driveC_ = kDriveC;
  fs::create_directories(root_ / "set-aside");
  fs::current_path(root_);                        // Windows cannot move the current folder away
  MoveAll(AddedToDriveC(), root_ / "set-aside");  // an enclosing prefix's, until this one ends
  ++depth;
  fs::create_directories(work());
  fs::current_path(work());
}

WinePrefix::~WinePrefix() {
  std::error_code ec;
  fs::current_path(root_, ec);
  for (const fs::path& entry : AddedToDriveC()) RemoveTree(Long(entry));
  --depth;
  try {
    MoveAll(std::vector<fs::path>(fs::directory_iterator(root_ / "set-aside"), {}), kDriveC);
  } catch (const std::exception&) {
  }
  fs::current_path(oldDirectory_, ec);
  RemoveTree(Long(root_));
}

void MakeHiddenAndSystem(const fs::path& path) {
  if (!SetFileAttributesW(Long(path).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
    throw std::runtime_error("cannot set the attributes of " + path.string());
}

}  // namespace qm::test

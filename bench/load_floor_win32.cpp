// The least work a catalogue load can do on Windows, for the Windows load benchmark to measure
// against: list every folder below FOLDER once with FindFirstFileW and FindNextFileW, read
// every aircraft.cfg and panel.cfg (any letter case) once with CreateFileW and one ReadFile,
// and pass over their bytes once. Prints what it saw.
//
//   load-floor.exe FOLDER
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "floor_walk.h"

namespace {

void ReadConfig(const std::wstring& path, DWORD size, Seen& seen) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
  DWORD read = 0;
  if (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
    seen.lines += std::count(bytes.begin(), bytes.begin() + read, '\n');
    ++seen.files;
  }
  CloseHandle(file);
}

// `folder` is a "\\?\" path with no backslash at its end.
void Walk(std::wstring& folder, Seen& seen) {
  ++seen.folders;
  WIN32_FIND_DATAW data{};
  const std::size_t length = folder.size();
  folder += L"\\*";
  const HANDLE find = FindFirstFileW(folder.c_str(), &data);
  folder.resize(length);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring_view name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    const bool isFolder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    if (!isFolder && !IsConfigName(name)) continue;
    folder += L'\\';
    folder += name;
    if (!isFolder) {
      ReadConfig(folder, data.nFileSizeLow, seen);
    } else if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      Walk(folder, seen);
    }
    folder.resize(length);
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: load-floor FOLDER\n");
    return 2;
  }
  const std::string_view ansi = argv[1];
  std::wstring folder(static_cast<std::size_t>(MultiByteToWideChar(
                          CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0)),
                      L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), folder.data(),
                      static_cast<int>(folder.size()));
  while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  folder.insert(0, L"\\\\?\\");
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    std::fprintf(stderr, "load-floor: %s is no folder\n", argv[1]);
    return 1;
  }
  Seen seen;
  Walk(folder, seen);
  std::printf("%zu folders, %zu files, %zu lines\n", seen.folders, seen.files, seen.lines);
  return 0;
}

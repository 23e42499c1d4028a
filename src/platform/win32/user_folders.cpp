#include "platform/user_folders.h"

#include <windows.h>

#include "platform/win32/wide_path.h"

namespace qm::platform {
namespace {

// CSIDL values of SHGetFolderPathW (shlobj.h).
constexpr int kAppData = 0x001a;
constexpr int kCommonAppData = 0x0023;
constexpr int kPersonal = 0x0005;

using GetFolderPath = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);

// shell32 is loaded here, not imported: the programs import nothing else of it.
GetFolderPath FolderPathFunction() {
  static const GetFolderPath function = [] {
    const HMODULE shell = LoadLibraryW(L"shell32.dll");
    return shell ? reinterpret_cast<GetFolderPath>(
                       reinterpret_cast<void (*)()>(GetProcAddress(shell, "SHGetFolderPathW")))
                 : nullptr;
  }();
  return function;
}

std::string FolderOf(GetFolderPath getFolderPath, int folder) {
  wchar_t path[MAX_PATH] = {};
  if (!getFolderPath || FAILED(getFolderPath(nullptr, folder, nullptr, 0, path))) return "";
  std::string ansi = WideToAnsi(path);
  // A folder whose name has no ANSI form cannot be named by the program's paths.
  if (ansi.find('?') != std::string::npos) return "";
  while (ansi.size() > 3 && ansi.back() == '\\') ansi.pop_back();
  return ansi;
}

}  // namespace

UserFolders CurrentUserFolders() {
  const GetFolderPath getFolderPath = FolderPathFunction();
  return {FolderOf(getFolderPath, kAppData), FolderOf(getFolderPath, kCommonAppData),
          FolderOf(getFolderPath, kPersonal)};
}

}  // namespace qm::platform

#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// The edge of the Windows back end: the program's ANSI Windows paths become wide "\\?\" paths
// (no MAX_PATH limit, and names such as "CON" or "a." are files like any other), and what
// Windows gives back becomes ANSI again. Internal to the Windows back end.
namespace qm::platform {

std::wstring AnsiToWide(std::string_view ansi);
// Characters without a form in the ANSI code page become '?'.
std::string WideToAnsi(std::wstring_view wide);
// A name no ANSI path can name: it has no form in the ANSI code page, or it comes back as
// another name (so a path could name the wrong entry).
bool HasAnsiForm(std::wstring_view wide);
std::string WideToUtf8(std::wstring_view wide);
std::wstring Utf8ToWide(std::string_view utf8);

// The long form of a full Windows path ("\\?\C:\a\b", "\\?\C:\" for a root); throws FsError
// for `operation` when the path is not a full path with a drive letter.
std::wstring LongPathOrThrow(const char* operation, std::string_view windowsPath);
// Nothing for a path that is not full.
std::optional<std::wstring> LongPath(std::string_view windowsPath);

// `folder` (a long path) and one name below it.
std::wstring Below(const std::wstring& folder, std::string_view name);

// Windows' text for `error` (a GetLastError value), without its closing full stop.
std::string WindowsReason(DWORD error);
// FsError for `operation` with Windows' reason for `error`.
[[noreturn]] void ThrowWindowsError(const char* operation, std::string_view windowsPath,
                                    DWORD error);
[[noreturn]] void ThrowLastError(const char* operation, std::string_view windowsPath);

// What Windows knows of one entry, without following a link; nothing when it is missing.
// Wildcards in the last component never match anything.
std::optional<WIN32_FIND_DATAW> FindEntry(const std::wstring& longPath);

// Closes the handle it holds when it goes.
class Handle {
 public:
  explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
  ~Handle() { Reset(); }
  Handle(Handle&& other) noexcept : h_(other.Release()) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Reset();
      h_ = other.Release();
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE get() const { return h_; }
  HANDLE Release() {
    HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return h;
  }
  void Reset() {
    if (valid()) CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE h_;
};

// Every process may read, write, rename and delete what this one holds open.
inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A folder opened for what a walk or a deletion needs: its listing and identity. Opened with
// FILE_FLAG_OPEN_REPARSE_POINT when `followLinks` is false, so a link is opened itself.
Handle OpenFolderHandle(const std::wstring& longPath, bool followLinks, bool shareDelete);

// The attributes of an entry as the program gives them (filesystem.h): Windows' own bits of
// read-only, hidden, system, directory and reparse point.
unsigned ProgramAttributes(DWORD windowsAttributes);

// The attributes SetFileAttributesW takes back of `windowsAttributes`, with read-only as
// `readOnly` says.
DWORD SettableAttributes(DWORD windowsAttributes, bool readOnly);

}  // namespace qm::platform

#include "platform/text_file.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/folder_walk.h"
#include "platform/fs_error.h"
#include "platform/win32/file_reading.h"
#include "platform/win32/wide_path.h"

namespace qm::platform {
namespace {

constexpr DWORD kBlockSize = 1 << 16;

// Opens a file for reading; a folder is refused.
Handle OpenForReading(const char* operation, const std::wstring& longPath,
                      const std::string& path) {
  Handle file(CreateFileW(longPath.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                          FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) {
    const DWORD error = GetLastError();
    // A folder opens as "access denied": say what it is.
    const auto entry = error == ERROR_ACCESS_DENIED ? FindEntry(longPath) : std::nullopt;
    if (entry && (entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      throw FsError(operation, path, "it is not a regular file");
    ThrowWindowsError(operation, path, error);
  }
  return file;
}

// The size of an open file; a device or a pipe is refused. (A folder never gets this far: it
// does not open for reading.) Not GetFileInformationByHandle: under Wine its volume serial
// number is asked of the mount manager, a service in another process, for every file.
std::size_t RegularFileSize(const char* operation, const Handle& file, const std::string& path) {
  LARGE_INTEGER size{};
  if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size))
    throw FsError(operation, path, "it is not a regular file");
  return static_cast<std::size_t>(size.QuadPart);
}

// Opens a regular file for reading; a folder, a device or a pipe is refused. Gives the file
// and its size.
std::pair<Handle, std::size_t> OpenRegularFile(const char* operation, const std::wstring& longPath,
                                               const std::string& path) {
  Handle file = OpenForReading(operation, longPath, path);
  const std::size_t size = RegularFileSize(operation, file, path);
  return {std::move(file), size};
}

// Reads the open file to its end into `buffer` from its start; gives how many bytes it holds.
// The buffer only ever grows: its room is kept for the next file. One byte more than the size
// is asked for, so that a short read shows the end without a second read.
std::size_t ReadAll(const Handle& file, std::size_t size, std::string& buffer,
                    const std::string& path) {
  if (buffer.size() < size + 1) buffer.resize(size + 1);
  std::size_t filled = 0;
  for (;;) {
    const DWORD wanted =
        static_cast<DWORD>(std::min<std::size_t>(buffer.size() - filled, 1u << 30));
    DWORD read = 0;
    if (!ReadFile(file.get(), buffer.data() + filled, wanted, &read, nullptr))
      ThrowLastError("read", path);
    filled += read;
    if (read == 0) break;
    if (filled == buffer.size()) buffer.resize(buffer.size() * 2);  // it grew since it was opened
  }
  return filled;
}

std::size_t ReadAt(const std::wstring& longPath, const std::string& windowsPath,
                   std::string& buffer) {
  auto [file, size] = OpenRegularFile("open for reading", longPath, windowsPath);
  return ReadAll(file, size, buffer, windowsPath);
}

void WriteAllTo(HANDLE file, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) ThrowLastError("write", path);
    bytes.remove_prefix(written);
  }
}

}  // namespace

TextFileReader::TextFileReader(std::string_view path) : path_(path) {
  const char* operation = "open for reading";
  fd_ = OpenRegularFile(operation, LongPathOrThrow(operation, path), path_).first.Release();
}

TextFileReader::~TextFileReader() {
  if (fd_ != kNoHandle) CloseHandle(fd_);
}

bool TextFileReader::Fill() {
  buffer_.erase(0, pos_);
  pos_ = 0;
  char block[kBlockSize];
  DWORD read = 0;
  if (!ReadFile(fd_, block, kBlockSize, &read, nullptr)) ThrowLastError("read", path_);
  buffer_.append(block, read);
  return read > 0;
}

std::string ReadToEnd(const Handle& file, const std::string& path) {
  const char* operation = "read";
  std::string bytes;
  bytes.resize(ReadAll(file, RegularFileSize(operation, file, path), bytes, path));
  return bytes;
}

std::string ReadFileBytes(std::string_view path) {
  const std::string windowsPath(path);
  std::string bytes;
  bytes.resize(ReadAt(LongPathOrThrow("open for reading", path), windowsPath, bytes));
  return bytes;
}

FileToRead::FileToRead(const OpenFolder& folder, const std::string& name) {
  const FoundFile file = folder.Find(name);
  windowsPath_ = file.windowsPath;
  fd_ = OpenForReading("open for reading", Utf8ToWide(file.hostPath), windowsPath_).Release();
}

FileToRead::FileToRead(FileToRead&& other) noexcept
    : fd_(std::exchange(other.fd_, kNoHandle)), windowsPath_(std::move(other.windowsPath_)) {}

FileToRead& FileToRead::operator=(FileToRead&& other) noexcept {
  if (fd_ != kNoHandle) CloseHandle(fd_);
  fd_ = std::exchange(other.fd_, kNoHandle);
  windowsPath_ = std::move(other.windowsPath_);
  return *this;
}

FileToRead::~FileToRead() {
  if (fd_ != kNoHandle) CloseHandle(fd_);
}

std::string_view FileToRead::ReadInto(std::string& buffer) {
  const Handle file(std::exchange(fd_, kNoHandle));  // closed below whatever happens
  const std::size_t size = RegularFileSize("open for reading", file, windowsPath_);
  return std::string_view(buffer.data(), ReadAll(file, size, buffer, windowsPath_));
}

BinaryFileWriter::BinaryFileWriter(std::string_view path) : path_(path) {
  const char* operation = "open for writing";
  const std::wstring longPath = LongPathOrThrow(operation, path);
  if (const auto entry = FindEntry(longPath);
      entry && !(entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
      (entry->dwFileAttributes & FILE_ATTRIBUTE_READONLY))
    throw FsError(operation, path_, "it is read-only");
  // Opened, then cut: CREATE_ALWAYS would refuse a hidden file.
  Handle file(CreateFileW(longPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                          nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) ThrowLastError(operation, path);
  if (!SetEndOfFile(file.get())) ThrowLastError(operation, path);
  fd_ = file.Release();
}

BinaryFileWriter::~BinaryFileWriter() {
  if (fd_ != kNoHandle) CloseHandle(fd_);
}

void BinaryFileWriter::Write(std::string_view bytes) {
  WriteAllTo(fd_, bytes, path_);
}

void BinaryFileWriter::Close() {
  HANDLE file = fd_;
  fd_ = kNoHandle;
  if (file != kNoHandle && !CloseHandle(file)) ThrowLastError("close", path_);
}

void WriteFileBytes(std::string_view path, std::string_view bytes) {
  BinaryFileWriter writer(path);
  writer.Write(bytes);
  writer.Close();
}

}  // namespace qm::platform

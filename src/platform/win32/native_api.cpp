/*
 * Wraps two ntdll calls found at run time, each looked up once on first use. QueryFileInformation
 * reports whether NtQueryInformationFile returned a non-negative status. QueryDirectory fetches
 * one batch of FILE_DIRECTORY_INFORMATION records into the caller's buffer. It turns the
 * end-of-listing statuses into an empty result with no error, and turns other failures into Win32
 * codes through RtlNtStatusToDosError.
 */
#include "platform/win32/native_api.h"

#include "platform/win32/later_windows.h"

namespace qm::platform {
namespace {

using QueryInformationFileFunction = NTSTATUS(NTAPI*)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG,
                                                      FILE_INFORMATION_CLASS);
using QueryDirectoryFileFunction = NTSTATUS(NTAPI*)(HANDLE, HANDLE, PIO_APC_ROUTINE, PVOID,
                                                    PIO_STATUS_BLOCK, PVOID, ULONG,
                                                    FILE_INFORMATION_CLASS, BOOLEAN,
                                                    PUNICODE_STRING, BOOLEAN);
using StatusToErrorFunction = ULONG(NTAPI*)(NTSTATUS);

constexpr NTSTATUS kNoMoreFiles = static_cast<NTSTATUS>(0x80000006);
constexpr NTSTATUS kNoSuchFile = static_cast<NTSTATUS>(0xC000000F);  // a first query, of none

}  // namespace

bool QueryFileInformation(HANDLE file, FILE_INFORMATION_CLASS kind, void* information, ULONG size) {
  static const auto query =
      SystemFunction<QueryInformationFileFunction>(L"ntdll.dll", "NtQueryInformationFile");
  IO_STATUS_BLOCK status{};
  // A missing function or a negative status gives false; the status block is filled but not read.
  return query && query(file, &status, information, size, kind) >= 0;
}

std::optional<ULONG> QueryDirectory(HANDLE folder, void* buffer, ULONG size, bool restart,
                                    DWORD& error) {
  static const auto query =
      SystemFunction<QueryDirectoryFileFunction>(L"ntdll.dll", "NtQueryDirectoryFile");
  static const auto toError =
      SystemFunction<StatusToErrorFunction>(L"ntdll.dll", "RtlNtStatusToDosError");
  // Reset first, so both success and the end of the listing leave ERROR_SUCCESS.
  error = ERROR_SUCCESS;
  // Both functions are required; without the translator, no failure could be reported.
  if (!query || !toError) {
    error = ERROR_CALL_NOT_IMPLEMENTED;
    return std::nullopt;
  }
  IO_STATUS_BLOCK status{};
  // Synchronous call with no event or APC routine; FALSE asks for as many records as fit, and the
  // null mask matches every name.
  const NTSTATUS result = query(folder, nullptr, nullptr, nullptr, &status, buffer, size,
                                FileDirectoryInformation, FALSE, nullptr, restart);
  // Tested before the sign test: both end statuses are negative as NTSTATUS and would otherwise
  // come back as errors.
  if (result == kNoMoreFiles || result == kNoSuchFile) return std::nullopt;
  if (result < 0) {
    error = toError(result);
    return std::nullopt;
  }
  // Information holds the number of bytes written into the buffer.
  return static_cast<ULONG>(status.Information);
}

}  // namespace qm::platform

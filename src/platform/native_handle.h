#pragma once

namespace qm::platform {

// The host's handle of an open file or folder, as the back ends keep it: a descriptor on
// POSIX, a HANDLE (a pointer) on Windows, so that no header needs the host's own headers.
#ifdef _WIN32
using NativeHandle = void*;
inline constexpr NativeHandle kNoHandle = nullptr;
#else
using NativeHandle = int;
inline constexpr NativeHandle kNoHandle = -1;
#endif

}  // namespace qm::platform

// The thread runtime (winpthreads) calls GetTickCount64, which Windows has from Vista on: an
// import XP's kernel32 lacks stops the program before it starts. This file holds the import's
// own pointer, so the linker takes it instead of kernel32's: it calls GetTickCount64 where
// Windows has it and counts with the performance counter (XP has it) where it does not.
#include "platform/win32/later_windows.h"

namespace {

// Looked up at every call: the runtime may wait on a timeout before this file's variables
// are set up, and the two clocks must never mix.
ULONGLONG WINAPI TickCount64() {
  const auto system =
      qm::platform::SystemFunction<ULONGLONG(WINAPI*)()>(L"kernel32.dll", "GetTickCount64");
  if (system) return system();
  LARGE_INTEGER frequency{};
  LARGE_INTEGER counter{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  const ULONGLONG perSecond = frequency.QuadPart;
  const ULONGLONG ticks = counter.QuadPart;
  return ticks / perSecond * 1000 + ticks % perSecond * 1000 / perSecond;
}

}  // namespace

// The name a 32-bit import of GetTickCount64 is called through.
extern "C" ULONGLONG(WINAPI* const quillmoorTickCount64)() asm("__imp__GetTickCount64@0") =
    TickCount64;

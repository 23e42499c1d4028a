/*
 * Reports the calling thread's processor, and steers the thread off one processor by narrowing its
 * affinity to the process's other allowed processors.
 */
#include "platform/thread_placement.h"

#include <windows.h>

#include "platform/win32/later_windows.h"

namespace qm::platform {

int CurrentProcessor() {
  return CurrentProcessorNumber();
}

void KeepCallingThreadOff(int processor) {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (processor < 0 || processor >= static_cast<int>(sizeof(DWORD_PTR) * 8) ||
      !GetProcessAffinityMask(GetCurrentProcess(), &process, &system))
    return;
  const DWORD_PTR others = process & ~(DWORD_PTR{1} << processor);
  // Zero means no other processor is left to run on; an unchanged mask means the processor was
  // never allowed anyway.
  if (others == 0 || others == process) return;
  SetThreadAffinityMask(GetCurrentThread(), others);  // a hint: where it fails, nothing is lost
}

}  // namespace qm::platform

#pragma once

namespace qm::platform {

// The processor the calling thread runs on now; -1 where the host does not say.
int CurrentProcessor();

// Keeps the calling thread off `processor` where it may run on others. A thread working
// beside another that does the slower part of a job is otherwise often woken on that one's
// processor, where it takes turns with it while another processor stands idle.
void KeepCallingThreadOff(int processor);

}  // namespace qm::platform

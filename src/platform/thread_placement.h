#pragma once

namespace qm::platform {

// The processor the calling thread runs on now; -1 where the host does not say.
int CurrentProcessor();

// Keeps the calling thread off `processor` where it may run on others: a thread working
// beside another that does the slower part of a job is otherwise often woken on that one's
// processor, and takes turns with it there while another processor stands idle.
void KeepCallingThreadOff(int processor);

}  // namespace qm::platform

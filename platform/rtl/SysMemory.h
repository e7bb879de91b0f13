#pragma once
// The process heap as a whole.

namespace vx {

// Gives the heap's free memory back to the system, so that the resident size
// follows what is in use after a large structure was freed piece by piece:
// the C library's allocator otherwise keeps freed memory for later requests,
// and whether it does so depends on its own thresholds. Nothing in use moves.
void ReleaseFreeHeapMemory();

}  // namespace vx

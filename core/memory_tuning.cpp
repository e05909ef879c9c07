#include "memory_tuning.h"

#include <malloc.h>

#include <climits>

namespace lumora {

void KeepFreedMemoryInProcess() {
  // Large blocks would otherwise be mapped afresh and unmapped on every picture.
  mallopt(M_MMAP_MAX, 0);
  // Freed memory at the top of the heap stays in the process.
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  // One heap for all threads: the per-thread heaps cannot hold blocks above 64 MiB without
  // mapping them, and a worker's blocks freed are then reused by whichever worker needs them.
  mallopt(M_ARENA_MAX, 1);
}

}  // namespace lumora

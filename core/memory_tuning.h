#pragma once

namespace lumora {

// Keeps the memory that libjpeg frees after each picture inside the process, so that the
// next picture reuses pages already touched instead of asking the kernel for fresh ones.
// Memory touched for the first time is expensive (a page fault per 4 KiB): for a large or
// progressive photo that costs more than decoding it. Call once at start-up, before any
// thread is started. Peak memory then stays at the high-water mark of one picture per
// worker, whatever the number of pictures.
void KeepFreedMemoryInProcess();

}  // namespace lumora

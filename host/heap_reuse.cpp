// SPDX-License-Identifier: MIT
#include "heap_reuse.h"

#include <malloc.h>

void keepFreedMemoryForReuse() {
    // Blocks up to 64 MiB come from the heap, not from a mapping of their own
    // that is unmapped when freed, and the heap's free top is given back only
    // past 256 MiB. Fixing either also stops the allocator from moving them.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

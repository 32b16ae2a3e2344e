// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/freed_memory.h"

#include <malloc.h>

void keepFreedMemoryForReuse() {
  // Blocks up to 8 MiB (a document of a few MiB) come from the heap, and up to 16 MiB free at its top
  // stays there: glibc's own ratio between the two bounds.
  mallopt(M_MMAP_THRESHOLD, 8 << 20);
  mallopt(M_TRIM_THRESHOLD, 16 << 20);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// glibc hands every freed block of 128 KiB or more back to the kernel (a bound it raises only as it sees
// larger blocks freed), and the next such block is faulted in afresh, page by page. A long document's
// text buffers are that large, and a whole new text (replace all, undo, reload) frees them and takes new
// ones at once: about 3 ms more for 1 MiB, or nothing, depending on which blocks the program freed
// before. Kept in the heap, the new text takes the pages the old one left. Called once at start.
void keepFreedMemoryForReuse();

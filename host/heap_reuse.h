// SPDX-License-Identifier: MIT
#pragma once

// Keeps the memory the program frees for its own reuse instead of handing it
// back to the kernel at once. Mesa's software renderer allocates and frees
// buffers of several megabytes every frame (vertices, bins, the picture read
// back for showing); returned each time, they come back as fresh pages that
// fault in one by one on the next frame, a third of a frame's cost in a
// module that draws many small shapes. The heap keeps at most its peak.
// Only the commands that draw frames ask for it.
void keepFreedMemoryForReuse();

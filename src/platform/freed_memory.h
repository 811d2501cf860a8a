// Memory the game has freed, handed back to the system.
#pragma once

namespace platform {

// Gives the pages of freed memory back to the system. Freed pictures leave holes in the heap
// that the allocator keeps resident (a play's second round of scenes holds 15–20 MB of them);
// called once a scene's left-over art has been freed. Costs a few milliseconds; does nothing
// where the allocator cannot.
void returnFreedMemory();

}  // namespace platform

#pragma once
// Giving the allocator's freed memory back to the system. The C library keeps what a
// program frees for its next allocations, and after a passing burst (a server that held
// hundreds of unconfirmed messages, or many slow connections, for a moment) the freed pages
// stay resident for the rest of the process's life, since the few blocks still in use lie
// scattered among them.

#include <cstddef>

namespace qor {

// The bytes the allocator holds freed, ready for the program's next allocations; 0 where
// the C library does not say.
size_t HeldFreeMemory();
// When the allocator holds at least `atLeast` bytes freed, hands every whole free page of
// them back to the system (what is in use stays where it is) and answers true. Costs a walk
// over the allocator's free lists: call it from a slow timer, not on every turn. Does nothing
// where the C library offers no such call.
bool ReturnFreeMemory(size_t atLeast);

}  // namespace qor

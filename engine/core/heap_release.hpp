// Hands the C heap's free pages back to the system. After a burst of frees (a fight's people and
// props gone) the allocator keeps the pages for reuse; a long session's resident size then only
// climbs. Cheap (a few ms): call it at a break in play, never every frame.
//   engine::release_free_heap();   // after the last fight's enemies were freed
#pragma once

namespace engine {

// Returns free heap memory to the system where the C library can (glibc); elsewhere nothing.
void release_free_heap();

}  // namespace engine

#include "engine/core/heap_release.hpp"

#include <cstdlib>  // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void release_free_heap() {
#if defined(__GLIBC__)
    // Trims every arena, not only the main one: the driver's raster threads have their own.
    malloc_trim(0);
#endif
}

}  // namespace engine

/*
 * Accumulates time in tick and, at each check, compares the heap's free bytes with the limit and
 * trims when they exceed it.
 */
#include "engine/core/idle_memory.hpp"

#if defined(__GLIBC__) && !defined(__EMSCRIPTEN__) && !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#define VESK_GLIBC_HEAP 1
#endif

#include <chrono>

namespace engine {

size_t idle_memory::idle_bytes() {
#ifdef VESK_GLIBC_HEAP
    const struct mallinfo2 m = mallinfo2();
    return m.fordblks;
#else
    return 0;
#endif
}

bool idle_memory::give_back() {
#ifdef VESK_GLIBC_HEAP
    return malloc_trim(0) != 0;
#else
    return false;
#endif
}

bool idle_memory::tick(double seconds) {
    since_check_ += seconds;
    if (since_check_ < CHECK_SECONDS) return false;
    // Reset before the limit test, so a check that finds too little also waits a full interval for
    // the next one.
    since_check_ = 0.0;
    if (idle_bytes() <= limit_) return false;
    const auto t0 = std::chrono::steady_clock::now();
    give_back();
    last_trim_ms_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++trims_;
    return true;
}

}  // namespace engine

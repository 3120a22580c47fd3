/*
 * Steps a 64-bit state and maps its 32-bit outputs to floats, doubles and bounded integers, so
 * equal seeds and call sequences give equal results.
 */
#include "engine/core/pcg32.hpp"

#include <chrono>
#include <utility>

namespace engine {

pcg32::pcg32(uint64_t s, uint64_t stream) { seed(s, stream); }

void pcg32::seed(uint64_t s, uint64_t stream) {
    state_ = 0;
    // The increment must be odd for the state to reach its full period.
    inc_ = (stream << 1u) | 1u;
    next_u32();
    state_ += s;
    next_u32();
}

uint32_t pcg32::next_u32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float pcg32::randf() { return static_cast<float>(next_u32() >> 8) * (1.0f / 16777216.0f); }

double pcg32::randd() {
    uint64_t hi = next_u32() >> 5;  // 27 bits
    uint64_t lo = next_u32() >> 6;  // 26 bits
    return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

float pcg32::randf_range(float from, float to) { return from + (to - from) * randf(); }

uint32_t pcg32::bounded(uint32_t bound) {
    if (bound == 0) return 0;
    // This is 2^32 mod bound. For bound 6 it is 4: draws 0 to 3 are rejected, and the remaining
    // 4294967292 divide evenly by 6.
    uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        uint32_t r = next_u32();
        if (r >= threshold) return r % bound;
    }
}

int32_t pcg32::randi_range(int32_t from, int32_t to) {
    if (from > to) std::swap(from, to);
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(to) - from) + 1;
    // The full int32 range spans 2^32, which bounded cannot take, so the raw draw is used.
    if (span > 0xffffffffULL) return static_cast<int32_t>(next_u32());
    return static_cast<int32_t>(from + static_cast<int64_t>(bounded(static_cast<uint32_t>(span))));
}

pcg32& global_random() {
    static pcg32 r(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return r;
}

}  // namespace engine

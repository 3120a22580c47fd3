// PCG32 random generator with our own mappings, so that desktop and web draw the same numbers.
//   engine::pcg32 r(3417);
//   float f = r.randf();            // [0, 1)
//   float g = r.randf_range(-2, 2); // [-2, 2)
//   int   i = r.randi_range(1, 6);  // 1..6 inclusive
// Never use the standard library's distributions for generated content: they differ by toolchain.
#pragma once
#include <cstdint>

namespace engine {

class pcg32 {
public:
    explicit pcg32(uint64_t seed = 0x853c49e6748fea9bULL, uint64_t stream = 0xda3e39cb94b95bdbULL);
    void seed(uint64_t seed, uint64_t stream = 0xda3e39cb94b95bdbULL);

    uint32_t next_u32();
    // Uniform in [0, 1): 24 random bits, exact in a float.
    float randf();
    // Uniform in [0, 1) with 53 bits.
    double randd();
    float randf_range(float from, float to);
    // Uniform whole number in [from, to], both ends included; from > to swaps them.
    int32_t randi_range(int32_t from, int32_t to);
    // Uniform in [0, bound) without modulo bias; bound 0 gives 0.
    uint32_t bounded(uint32_t bound);

    uint64_t state() const { return state_; }
    uint64_t increment() const { return inc_; }

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

// The game-wide unseeded source for draws outside the generated world.
pcg32& global_random();

}  // namespace engine

// A peak limiter for the master output: when many loud sounds land together it turns the
// whole mix down at once instead of letting samples clip, then lets the level come back over
// about a tenth of a second. Quiet mixes pass through untouched.
//   engine::limiter lim(48000);
//   lim.process(left, right, frames);   // in place; no sample ends above CEILING
#pragma once
#include <cstddef>

namespace engine {

class limiter {
public:
    static constexpr float CEILING = 0.98f;

    explicit limiter(int sample_rate, float release_seconds = 0.12f);
    void process(float* left, float* right, size_t frames);
    float gain() const { return gain_; }

private:
    float release_;  // per-sample step back towards unity
    float gain_ = 1.f;
};

}  // namespace engine

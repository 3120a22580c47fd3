#include "engine/audio/limiter.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

limiter::limiter(int sample_rate, float release_seconds)
    : release_(1.f - std::exp(-1.f / (std::max(release_seconds, 0.001f) * float(std::max(sample_rate, 1))))) {}

void limiter::process(float* left, float* right, size_t frames) {
    for (size_t i = 0; i < frames; ++i) {
        gain_ += (1.f - gain_) * release_;
        const float peak = std::max(std::fabs(left[i]), std::fabs(right[i]));
        // Instant attack: a sample that would pass the ceiling sets the gain that holds it there.
        if (peak * gain_ > CEILING) gain_ = CEILING / peak;
        left[i] *= gain_;
        right[i] *= gain_;
    }
}

}  // namespace engine

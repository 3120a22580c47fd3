// The one-pass small blur gives the same texel weights as the separable blur's bilinear taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/post_chain.hpp"

using namespace engine;

namespace {

constexpr int N = 15;
using row = std::array<float, N>;

// A bilinear fetch on one row, clamped at the edges as the sampler is.
float fetch(const row& r, float at) {
    const float lo = std::floor(at), f = at - lo;
    auto texel = [&](int i) { return r[size_t(std::clamp(i, 0, N - 1))]; };
    return texel(int(lo)) * (1.f - f) + texel(int(lo) + 1) * f;
}

// blur.frag.glsl's taps at one spread.
row separable(const row& r, float spread) {
    row out{};
    for (int i = 0; i < N; ++i) {
        const float x = float(i);
        out[size_t(i)] = fetch(r, x) * 0.227027f +
                         (fetch(r, x + 1.384615f * spread) + fetch(r, x - 1.384615f * spread)) * 0.316216f +
                         (fetch(r, x + 3.230769f * spread) + fetch(r, x - 3.230769f * spread)) * 0.070270f;
    }
    return out;
}

row three_fetches(const row& r, const post_chain::small_blur& b) {
    row out{};
    for (int i = 0; i < N; ++i) {
        const float x = float(i);
        out[size_t(i)] = fetch(r, x) * b.centre + (fetch(r, x - b.offset) + fetch(r, x + b.offset)) * b.side;
    }
    return out;
}

}  // namespace

TEST(post_chain, small_blur_matches_the_separable_taps) {
    // A spike in the middle and one at the edge, where clamping decides the weights.
    row r{};
    r[7] = 1.f;
    r[0] = 0.5f;
    r[1] = 0.25f;
    for (float spread : {0.1f, 0.25f, 0.4f, 0.6f}) {
        const post_chain::small_blur b = post_chain::small_blur_for(spread);
        EXPECT_NEAR(b.centre + 2.f * b.side, 1.f, 1e-5f) << spread;
        const row want = separable(r, spread), got = three_fetches(r, b);
        for (int i = 0; i < N; ++i) EXPECT_NEAR(got[size_t(i)], want[size_t(i)], 1e-5f) << spread << " at " << i;
    }
}

/*
 * Feeds generated sines in place through a limiter, and through a mixer, then looks at the peaks.
 * The first test keeps one limiter across three calls, because the gain pulled down by the loud
 * burst is the state the last check reads. The second plays several voices at once and judges only
 * their summed output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_buffer.hpp"
#include "engine/audio/limiter.hpp"
#include "engine/audio/mixer.hpp"

namespace {

std::vector<float> sinus(float amplitude, float hz, int frames, int rate = 48000) {
    std::vector<float> v(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) v[size_t(i)] = amplitude * std::sin(6.2831853f * hz * float(i) / float(rate));
    return v;
}

}  // namespace

TEST(limiter, quiet_signals_pass_untouched_and_loud_ones_never_pass_the_ceiling) {
    engine::limiter lim(48000);
    auto l = sinus(0.5f, 440.f, 4800), r = l;
    auto vorher = l;
    lim.process(l.data(), r.data(), l.size());
    EXPECT_EQ(l, vorher);

    auto laut_l = sinus(2.5f, 440.f, 4800), laut_r = sinus(2.5f, 440.f, 4800);
    lim.process(laut_l.data(), laut_r.data(), laut_l.size());
    float spitze = 0.f;
    for (float x : laut_l) spitze = std::max(spitze, std::fabs(x));
    EXPECT_LE(spitze, engine::limiter::CEILING + 1e-6f);
    EXPECT_GT(spitze, 0.9f);  // turned down, not crushed

    // After the burst the gain comes back within about half a second.
    auto still_l = sinus(0.5f, 440.f, 24000), still_r = still_l;
    // 24000 frames at 48000 Hz are the half second allowed for recovery.
    lim.process(still_l.data(), still_r.data(), still_l.size());
    EXPECT_GT(lim.gain(), 0.98f);
}

TEST(limiter, a_pile_of_loud_voices_does_not_clip_the_mixer_output) {
    engine::mixer mix;
    auto ton = engine::audio_buffer::from_mono(sinus(0.9f, 220.f, 48000), 48000);
    for (int i = 0; i < 6; ++i) mix.play(ton, {.volume_db = 0.f});
    auto out = mix.render_seconds(0.5);
    int voll = 0;
    // Six identical voices of 0.9 would add up to peaks of 5.4 if nothing held them back.
    for (float x : out) voll += std::fabs(x) >= 0.999f;
    EXPECT_EQ(voll, 0);
}

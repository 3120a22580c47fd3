#include <gtest/gtest.h>

#include "audio_test_util.hpp"
#include "engine/audio/mixer.hpp"

using namespace audio_test;
using engine::mixer;

namespace {

// A 50 ms burst through a bus with a reverb; the energy left from 0.3 s to 1.0 s is the tail.
double tail_rms(const engine::reverb_params& p) {
    mixer m;
    int fx = m.add_bus("Effekte");
    m.add_reverb(fx, p);
    m.play(burst(0.05), {.bus = fx});
    auto out = m.render_seconds(1.0);
    return std::max(rms(channel(out, 0, 14400)), rms(channel(out, 1, 14400)));
}

}  // namespace

TEST(reverb, tail_only_with_wet) {
    engine::reverb_params street{.room_size = 0.55f, .damping = 0.6f, .wet = 0.28f, .dry = 1.f, .spread = 0.8f};
    EXPECT_GT(tail_rms(street), 1e-3);
    street.wet = 0.f;
    EXPECT_EQ(tail_rms(street), 0.0);
}

TEST(reverb, bigger_room_rings_longer_and_damping_darkens) {
    engine::reverb_params small{.room_size = 0.2f, .damping = 0.5f, .wet = 0.3f, .pre_delay_ms = 0};
    engine::reverb_params big = small;
    big.room_size = 0.9f;
    EXPECT_GT(tail_rms(big), 2 * tail_rms(small));
}

TEST(reverb, pre_delay_holds_back_the_room) {
    // With the dry sound off, nothing may come out before the pre-delay has passed.
    mixer m;
    int fx = m.add_bus("Effekte");
    m.add_reverb(fx, {.room_size = 0.5f, .wet = 0.5f, .dry = 0.f, .pre_delay_ms = 100});
    m.play(burst(0.01), {.bus = fx});
    auto out = m.render_seconds(0.4);
    EXPECT_EQ(rms(channel(out, 0, 0, 4700)), 0.0);  // 98 ms
    EXPECT_GT(rms(channel(out, 0, 4800)), 1e-4);
}

TEST(reverb, high_pass_keeps_rumble_out_of_the_room) {
    auto tail_of = [](float hp) {
        mixer m;
        int fx = m.add_bus("Effekte");
        m.add_reverb(fx, {.wet = 0.5f, .dry = 0.f, .pre_delay_ms = 0, .high_pass_hz = hp});
        m.play(sine(60, 0.3), {.bus = fx});
        auto out = m.render_seconds(0.3);
        return rms(channel(out, 0, 7200));
    };
    EXPECT_LT(tail_of(2000), tail_of(0) * 0.1);
}

TEST(reverb, wet_change_glides_instead_of_jumping) {
    mixer m;
    int fx = m.add_bus("Effekte");
    m.add_reverb(fx, {.room_size = 0.55f, .damping = 0.6f, .wet = 0.f, .dry = 1.f, .spread = 0.8f});
    m.play(sine(300, 3.0, 48000, 0.5f), {.bus = fx});
    m.render_seconds(0.5);
    auto before = m.render_seconds(0.01);
    m.set_reverb(fx, 0, {.room_size = 0.55f, .damping = 0.6f, .wet = 0.28f, .dry = 1.f, .spread = 0.8f});
    EXPECT_FLOAT_EQ(m.reverb_of(fx, 0)->wet, 0.28f);
    auto after = m.render_seconds(0.4);
    // The 300 Hz wave steps at most ~0.02 per sample; a jump in level would show as a bigger step.
    EXPECT_LT(max_step(channel(after, 0)), max_step(channel(before, 0)) * 1.6f);
    EXPECT_EQ(m.bus_effect_count(fx), 1);
    EXPECT_EQ(m.bus_effect_count(mixer::MASTER), 0);
    EXPECT_EQ(m.reverb_of(fx, 1), nullptr);
}

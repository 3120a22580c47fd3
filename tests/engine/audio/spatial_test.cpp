/*
 * Checks how a mixer turns position, velocity and listener pose into level per ear and pitch. The
 * helpers build a fresh mixer for one source, render it, and reduce the sound to two rms values or
 * one frequency ratio, so their cases share no state. The last two tests keep a mixer of their
 * own, because they move a playing source or mix a broken one with a healthy one. With the default
 * pose the listener sits at the origin looking along -z, with +x on its right.
 */
#include <gtest/gtest.h>

#include "audio_test_util.hpp"
#include "engine/audio/mixer.hpp"

using namespace audio_test;
using engine::mixer;
using engine::spatial_params;

namespace {

struct stereo_level {
    double l, r;
};

// Leaves out the first 1200 frames, 25 ms, so only the settled level counts.
stereo_level level_at(const spatial_params& s, glm::vec3 fwd = {0, 0, -1}) {
    mixer m;
    m.set_listener({0, 0, 0}, fwd, {0, 1, 0});
    m.play_3d(sine(1000, 1.0), {}, s);
    auto out = m.render_seconds(0.3);
    return {rms(channel(out, 0, 1200)), rms(channel(out, 1, 1200))};
}

// Returns a ratio, not hertz: the tone is 1000 Hz, so 1.0 means no shift.
double pitch_heard(const spatial_params& s, glm::vec3 listener_velocity = {0, 0, 0}) {
    mixer m;
    m.set_listener({0, 0, 0}, {0, 0, -1}, {0, 1, 0}, listener_velocity);
    m.play_3d(sine(1000, 1.0), {}, s);
    return frequency(channel(m.render_seconds(0.5), 0, 480)) / 1000.0;
}

}  // namespace

TEST(spatial, inverse_distance_from_the_unit_size) {
    // The reference is the same tone played without a position, measured over the same frames as
    // level_at().
    const double centre = rms(channel(
        [] {
            mixer m;
            m.play(sine(1000, 1.0));
            return m.render_seconds(0.3);
        }(),
        0, 1200));
    struct row {
        float dist, unit, max;
        double want_db;
    };
    // Inside the unit size the level stays full; beyond it the gain is unit / dist. For 6 m and
    // unit 3 that is 0.5, or -6.02 dB. A max of 0 sets no limit. The last row, 20 m of 22, still
    // gets the plain 3/20 = -16.48 dB, so nearing the limit takes nothing extra away.
    for (row r : {row{1.5f, 3, 0, 0.0}, row{3, 3, 0, 0.0}, row{6, 3, 0, -6.02}, row{12, 3, 0, -12.04},
                  row{28, 14, 180, -6.02}, row{20, 3, 22, -16.48}}) {
        auto lv = level_at({.position = {0, 0, -r.dist}, .unit_size = r.unit, .max_distance = r.max});
        EXPECT_NEAR(db(lv.l / centre), r.want_db, 0.1) << r.dist << " m, unit " << r.unit;
        EXPECT_NEAR(lv.l, lv.r, 1e-6);  // straight ahead: both ears alike
    }
    // One metre beyond the maximum distance the source is cut to exact silence.
    EXPECT_EQ(level_at({.position = {0, 0, -23}, .unit_size = 3, .max_distance = 22}).l, 0.0);
}

TEST(spatial, pans_by_the_listener_orientation) {
    auto right = level_at({.position = {5, 0, 0}, .unit_size = 5});
    EXPECT_GT(right.r, 0.3);
    EXPECT_LT(right.l, 1e-4);
    auto left = level_at({.position = {-5, 0, 0}, .unit_size = 5});
    EXPECT_GT(left.l, 0.3);
    EXPECT_LT(left.r, 1e-4);
    // Turned round (facing +z), the same source is on the other side.
    auto turned = level_at({.position = {5, 0, 0}, .unit_size = 5}, {0, 0, 1});
    EXPECT_GT(turned.l, 0.3);
    // Half-way: equal power, so the two ears together keep the level of a centred source.
    auto diag = level_at({.position = {3, 0, -3}, .unit_size = 10});
    auto ahead = level_at({.position = {0, 0, -3}, .unit_size = 10});
    EXPECT_GT(diag.r, diag.l);
    // Both sources lie within the unit size of 10, at 4.24 m and 3 m, so distance changes neither
    // level and only the panning is compared.
    EXPECT_NEAR(diag.l * diag.l + diag.r * diag.r, ahead.l * ahead.l + ahead.r * ahead.r, 1e-3);
}

TEST(spatial, doppler_rises_coming_and_falls_going) {
    const float c = mixer::SPEED_OF_SOUND;
    // Source 50 m ahead moving at 30 m/s towards, then away from the listener.
    double coming = pitch_heard({.position = {0, 0, -50}, .velocity = {0, 0, 30}, .unit_size = 50});
    double going = pitch_heard({.position = {0, 0, -50}, .velocity = {0, 0, -30}, .unit_size = 50});
    // With a c of 343 m/s the two ratios would be about 1.096 and 0.920; the shift is not
    // symmetrical.
    EXPECT_NEAR(coming, c / (c - 30), 0.003);
    EXPECT_NEAR(going, c / (c + 30), 0.003);
    // Passing sideways: no shift.
    EXPECT_NEAR(pitch_heard({.position = {0, 0, -50}, .velocity = {30, 0, 0}, .unit_size = 50}), 1.0, 0.003);
    // The listener driving towards the source.
    EXPECT_NEAR(pitch_heard({.position = {0, 0, -50}, .unit_size = 50}, {0, 0, -30}), (c + 30) / c, 0.003);
    // Turned off.
    EXPECT_NEAR(pitch_heard({.position = {0, 0, -50}, .velocity = {0, 0, 30}, .unit_size = 50, .doppler = 0}), 1.0,
                0.003);
}

TEST(spatial, moving_source_is_followed) {
    mixer m;
    m.set_listener({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
    auto v = m.play_3d(sine(1000, 2.0, 48000, 0.5f, true), {.loop = true}, {.position = {0, 0, -2}, .unit_size = 2});
    double near = rms(channel(m.render_seconds(0.2), 0, 1200));
    m.set_spatial(v, {.position = {0, 0, -8}, .unit_size = 2});
    auto out = m.render_seconds(0.2);
    // From 2 m to 8 m with unit 2 the gain falls from 1 to 0.25, which is -12.04 dB.
    EXPECT_NEAR(db(rms(channel(out, 0, 1200)) / near), -12.04, 0.1);
    EXPECT_LT(max_step(channel(out, 0)), 0.07f);  // the level glides to the new distance
}

TEST(spatial, broken_position_is_silent_and_spares_the_rest) {
    mixer m;
    int fx = m.add_bus("Effekte");
    m.add_reverb(fx, {.wet = 0.3f});
    const float nan = std::nanf("");
    // Both voices share a bus with a reverb. A NaN that got into its feedback would stay there and
    // spoil the healthy voice too, so every output sample is tested.
    m.play_3d(sine(1000, 1.0), {.bus = fx}, {.position = {nan, 0, 0}, .velocity = {0, nan, 0}, .unit_size = nan});
    m.play(sine(500, 1.0), {.bus = fx});
    auto out = m.render_seconds(0.3);
    for (float v : out) ASSERT_TRUE(std::isfinite(v));
    EXPECT_NEAR(frequency(channel(out, 0, 2400)), 500, 1);
}

/*
 * Plays short synthetic sounds on a mixer and measures the samples it renders: level, frequency,
 * largest step between samples, and the state of the voices. Nothing runs in real time; a
 * render_seconds() call moves the voices on by that much, so the order and length of the renders
 * is the clock of a test. Levels are compared with a reference mixer playing the same tone.
 * Measurements often skip the first samples, so that ramps at the start or after a change do not
 * count.
 */
#include <gtest/gtest.h>

#include "audio_test_util.hpp"
#include "engine/audio/mixer.hpp"

using namespace audio_test;
using engine::mixer;

namespace {

// Renders even the part it skips, so the mixer moves on by the full `seconds`. The default skip of
// 0.05 s drops 2400 frames at 48 kHz.
double rendered_rms(mixer& m, double seconds, int ch = 0, double skip = 0.05) {
    auto out = m.render_seconds(seconds);
    return rms(channel(out, ch, size_t(skip * mixer::RATE)));
}

}  // namespace

TEST(mixer, gain_in_db_is_exact_on_both_channels) {
    auto tone = sine(1000, 1.0);
    mixer ref;
    ref.play(tone);
    double base = rendered_rms(ref, 0.5);
    // A silent reference would make the ratios below meaningless, so the test ends here if there
    // is no level to divide by.
    ASSERT_GT(base, 0.3);
    for (float want : {0.f, -3.f, -6.f, -12.f, -20.f, -40.f, 3.f}) {
        mixer m;
        m.play(tone, {.volume_db = want});
        auto out = m.render_seconds(0.5);
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR(db(rms(channel(out, ch, 2400)) / base), want, 0.1) << want << " dB, channel " << ch;
    }
}

TEST(mixer, pitch_scales_frequency_and_rate_is_converted) {
    struct row {
        double hz;
        int rate;
        float pitch;
        double want;
    };
    for (row r : {row{1000, 48000, 2.f, 2000}, row{1000, 48000, 0.5f, 500}, row{441, 22050, 1.f, 441},
                  row{441, 22050, 2.f, 882}, row{300, 44100, 1.5f, 450}}) {
        mixer m;
        m.play(sine(r.hz, 2.0, r.rate), {.pitch = r.pitch});
        auto out = m.render_seconds(0.5);
        // The tolerance is 0.2 percent of the wanted pitch, so 2000 Hz may be off by 4 Hz. The 441
        // Hz rows fail if the buffer's own rate of 22050 is ignored: read as 48 kHz they would
        // sound at 960 Hz.
        EXPECT_NEAR(frequency(channel(out, 0, 480)), r.want, r.want * 0.002)
            << r.hz << " Hz at " << r.rate << " x" << r.pitch;
    }
}

TEST(mixer, pitch_two_also_halves_the_duration) {
    mixer m;
    auto v = m.play(sine(1000, 1.0), {.pitch = 2.f});
    // One second at pitch 2 lasts 0.5 s, so the two checks sit at 0.45 s and 0.55 s, either side
    // of the end.
    m.render_seconds(0.45);
    EXPECT_TRUE(m.is_playing(v));
    m.render_seconds(0.1);
    EXPECT_FALSE(m.is_playing(v));
}

TEST(mixer, sound_ends_and_its_buffer_is_let_go) {
    mixer m;
    auto tone = sine(500, 0.1);
    auto v = m.play(tone);
    EXPECT_TRUE(m.is_playing(v));  // even before the audio side has seen it
    EXPECT_GT(tone.use_count(), 1);
    auto out = m.render_seconds(0.2);
    EXPECT_FALSE(m.is_playing(v));
    // The sound is 4800 frames long: frames up to 4000 lie inside it, and those from 5000 on must
    // be exactly zero.
    EXPECT_GT(rms(channel(out, 0, 0, 4000)), 0.1);
    EXPECT_EQ(rms(channel(out, 0, 5000)), 0.0);
    m.collect();
    // Only the test's own pointer is left. The count is taken after collect(), so nothing is
    // promised about the reference going any earlier.
    EXPECT_EQ(tone.use_count(), 1);
}

TEST(mixer, loop_keeps_playing_until_stopped) {
    mixer m;
    // A constant 0.25 instead of a wave makes a gap or a fade visible in the sample values
    // themselves. The buffer lasts 0.1 s, so one second of output needs ten passes.
    auto loop = engine::audio_buffer::from_mono(std::vector<float>(4800, 0.25f), 48000, true);
    auto v = m.play(loop, {.loop = true});
    auto out = m.render_seconds(1.0);
    EXPECT_TRUE(m.is_playing(v));
    EXPECT_NEAR(channel(out, 0).back(), 0.25f, 1e-6);
    m.stop(v);
    out = m.render_seconds(0.05);
    EXPECT_FALSE(m.is_playing(v));
    EXPECT_EQ(channel(out, 0).back(), 0.f);
    // The limit is 0.0025 per sample, while a hard cut would step by the whole 0.25.
    EXPECT_LT(max_step(channel(out, 0)), 0.25f / 100);  // faded out over a block, no click
}

TEST(mixer, start_offset_and_position) {
    mixer m;
    auto v = m.play(sine(500, 1.0), {.start_seconds = 0.5});
    m.render_seconds(0.25);
    EXPECT_NEAR(m.playback_position(v), 0.75, 0.01);
    // From 0.75 s another 0.3 s leads to 1.05 s, past the end of the one-second sound.
    m.render_seconds(0.3);
    EXPECT_FALSE(m.is_playing(v));
    EXPECT_EQ(m.play(sine(500, 1.0), {.start_seconds = 2.0}), 0u);  // past the end of a one-shot
    // A looped sound wraps a far start into its length.
    mixer n;
    // Only the range from 0 up to the length of 1 s is checked below, not the exact place the wrap
    // lands on.
    auto w = n.play(sine(500, 1.0, 48000, 0.5f, true), {.loop = true, .start_seconds = 1e12 + 0.25});
    n.render_seconds(0.01);
    EXPECT_TRUE(n.is_playing(w));
    EXPECT_GE(n.playback_position(w), 0.0);
    EXPECT_LT(n.playback_position(w), 1.0);
}

TEST(mixer, full_pool_takes_lowest_priority_then_oldest) {
    auto loop = sine(200, 0.5, 48000, 0.1f, true);
    mixer m(4);
    std::vector<engine::voice_id> v;
    // v[1] and v[2] tie for the lowest priority, so age decides between them. The fifth voice has
    // the same priority 0 and still gets in: being equal to the lowest is enough to take a place.
    for (int prio : {1, 0, 0, 1}) v.push_back(m.play(loop, {.loop = true, .priority = prio}));
    m.render_seconds(0.01);
    auto fifth = m.play(loop, {.loop = true, .priority = 0});
    m.render_seconds(0.01);
    EXPECT_TRUE(m.is_playing(v[0]));
    EXPECT_FALSE(m.is_playing(v[1]));  // oldest of the lowest priority
    EXPECT_TRUE(m.is_playing(v[2]));
    EXPECT_TRUE(m.is_playing(fifth));
    // A voice less important than everything playing does not start.
    for (int i = 0; i < 4; ++i) m.play(loop, {.loop = true, .priority = 5});
    auto low = m.play(loop, {.loop = true, .priority = 1});
    m.render_seconds(0.01);
    EXPECT_FALSE(m.is_playing(low));
    EXPECT_EQ(m.voices_playing(), 4);
}

TEST(mixer, bus_volume_mute_and_send_chain) {
    auto tone = sine(1000, 1.0);
    mixer ref;
    ref.play(tone);
    double base = rendered_rms(ref, 0.3);

    mixer m;
    int fx = m.add_bus("Effekte");
    int sub = m.add_bus("Unter", fx);
    EXPECT_EQ(m.bus_index("Effekte"), fx);
    EXPECT_EQ(m.bus_index("fehlt"), -1);
    EXPECT_EQ(m.bus_send(sub), fx);
    // sub already sends to fx, so accepting this would close a circle between the two buses.
    EXPECT_FALSE(m.set_bus_send(fx, sub));  // would run backwards
    m.set_bus_volume_db(fx, -6);
    m.set_bus_volume_db(sub, -6);
    m.play(tone, {.loop = false, .bus = sub});
    // The voice passes both buses, and their gains add up in decibels: -6 and -6 make -12.
    EXPECT_NEAR(db(rendered_rms(m, 0.3) / base), -12, 0.1);

    m.set_bus_mute(fx, true);
    auto out = m.render_seconds(0.1);
    // 600 samples, or 12.5 ms, are left for the ramp; after that the output must be exactly zero,
    // not just quiet.
    EXPECT_EQ(rms(channel(out, 0, 600)), 0.0);
    EXPECT_LT(max_step(channel(out, 0)), 0.05f);  // the mute ramps, it does not click
    m.set_bus_mute(fx, false);
    EXPECT_NEAR(db(rendered_rms(m, 0.2, 0, 0.01) / base), -12, 0.1);

    m.set_bus_mute(mixer::MASTER, true);
    // Only 0.7 s of the one-second tone have been rendered by now, so this silence comes from the
    // mute and not from the tone ending.
    EXPECT_EQ(rendered_rms(m, 0.1, 1, 0.02), 0.0);
}

TEST(mixer, unknown_bus_plays_on_master_and_bad_numbers_are_tamed) {
    auto tone = sine(1000, 1.0);
    mixer m;
    m.play(tone, {.volume_db = std::nanf(""), .pitch = std::nanf(""), .bus = 9});
    auto out = m.render_seconds(0.1);
    EXPECT_EQ(rms(channel(out, 0)), 0.0);  // NaN volume is silence, not noise
    mixer n;
    // The silent mixer above cannot show what a NaN pitch does. With the default volume the tone
    // is heard at its own 1000 Hz, so a NaN pitch acts like 1, and a missing bus 9 does not
    // swallow the voice.
    n.play(tone, {.pitch = std::nanf(""), .bus = 9});
    EXPECT_NEAR(frequency(channel(n.render_seconds(0.2), 0)), 1000, 2);
}

TEST(mixer, pause_holds_the_place_and_fades_both_ways) {
    mixer m;
    auto v = m.play(sine(1000, 2.0), {});
    m.render_seconds(0.1);
    m.set_paused(v, true);
    auto fading = channel(m.render_seconds(0.1), 0);
    // Read after the fade has finished, since the place may still move while the voice fades out.
    double at = m.playback_position(v);
    EXPECT_EQ(rms(std::vector<float>(fading.begin() + 512, fading.end())), 0.0);
    m.render_seconds(0.2);
    EXPECT_DOUBLE_EQ(m.playback_position(v), at);
    EXPECT_TRUE(m.is_playing(v));
    m.set_paused(v, false);
    auto back = channel(m.render_seconds(0.1), 0);
    EXPECT_GT(rms(back), 0.3);
    // A 1 kHz sine of 0.5 steps by up to 0.065 a sample; cutting or restarting would jump further.
    EXPECT_LT(max_step(fading), 0.07f);
    EXPECT_LT(max_step(back), 0.07f);
    EXPECT_NEAR(m.playback_position(v), at + 0.1, 0.01);
}

TEST(mixer, stereo_buffer_keeps_its_sides_unless_positional) {
    std::vector<float> st(48000 * 2);
    // Samples are interleaved left, right. Only the even indices are written, so the right side
    // keeps the zeros the vector started with.
    for (size_t i = 0; i < 48000; ++i) st[i * 2] = 0.5f * float(std::sin(2 * PI * 440 * double(i) / 48000));
    auto left_only = std::make_shared<const engine::audio_buffer>(std::move(st), 2, 48000);
    mixer m;
    m.play(left_only);
    auto out = m.render_seconds(0.2);
    EXPECT_GT(rms(channel(out, 0)), 0.3);
    EXPECT_EQ(rms(channel(out, 1)), 0.0);
    // A positional source is a point: both sides fold together and then pan.
    mixer p;
    p.play_3d(left_only, {}, {.position = {0, 0, -1}});
    out = p.render_seconds(0.2);
    EXPECT_NEAR(rms(channel(out, 0)), rms(channel(out, 1)), 1e-6);
    // Half of the left side's 0.5 reaches each ear: a sine of 0.25 has an rms of 0.177.
    EXPECT_NEAR(rms(channel(out, 1)), 0.25 / std::sqrt(2.0), 0.005);
}

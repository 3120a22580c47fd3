/*
 * Opens Ogg Vorbis files as streams, plays them on a mixer, and loads whole files into buffers. A
 * stream is set up first and then moved into the mixer, which hands back an id; from there on the
 * tests ask the mixer about it. Looping, resampling and crossfading are judged from the rendered
 * samples. The fixtures' known length, pitch and level provide the expected numbers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "audio_test_util.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/vorbis_stream.hpp"

using namespace audio_test;
using engine::mixer;
using engine::vorbis_stream;

namespace {
const std::string LOOP = std::string(VESK_FIXTURES) + "/audio/loop_480hz_mono.ogg";    // 0.5 s, 240 whole periods
const std::string TONE = std::string(VESK_FIXTURES) + "/audio/tone_330hz_stereo.ogg";  // 0.5 s at 44.1 kHz
}  // namespace

TEST(vorbis_stream, opens_and_reports_the_file) {
    auto s = vorbis_stream::open_file(LOOP);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->channels(), 1);
    EXPECT_EQ(s->sample_rate(), 48000);
    EXPECT_EQ(s->total_frames(), 24000u);
    auto t = vorbis_stream::open_file(TONE);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->channels(), 2);
    EXPECT_EQ(t->sample_rate(), 44100);
    EXPECT_FALSE(vorbis_stream::open_file(std::string(VESK_FIXTURES) + "/audio/none.ogg"));
    // A thousand equal bytes are no Ogg file. Junk, a missing file and a null pointer all have to
    // come back as an empty stream.
    auto junk = std::make_shared<const std::vector<uint8_t>>(1000, uint8_t(7));
    EXPECT_FALSE(vorbis_stream::open(junk));
    EXPECT_FALSE(vorbis_stream::open(nullptr));
}

TEST(vorbis_stream, looped_stream_has_no_click_at_the_seam) {
    auto s = vorbis_stream::open_file(LOOP);
    ASSERT_TRUE(s);
    s->set_loop(true);
    mixer m;
    auto id = m.play_stream(std::move(s));
    auto out = channel(m.render_seconds(1.6), 0);  // three seams
    EXPECT_TRUE(m.is_stream_playing(id));
    // A 480 Hz sine of 0.5 steps at most 0.0314 per sample; compare each seam with the middle.
    float inside = max_step(out, 6000, 18000);
    for (size_t seam : {24000u, 48000u, 72000u}) {
        // Looks at 200 samples on either side of the seam. With the middle near 0.0314 the limit
        // is about 0.039, which a break in the wave would exceed.
        EXPECT_LT(max_step(out, seam - 200, seam + 200), inside * 1.25f) << "seam at " << seam;
        // One period of 480 Hz is 100 samples, so the 2400 samples around the seam and in the
        // middle both hold 24 whole periods, and their rms does not depend on phase.
        EXPECT_NEAR(rms(std::vector<float>(out.begin() + long(seam) - 1200, out.begin() + long(seam) + 1200)),
                    rms(std::vector<float>(out.begin() + 6000, out.begin() + 8400)), 0.01);
    }
    EXPECT_NEAR(frequency(out), 480, 0.5);
}

TEST(vorbis_stream, ends_without_loop_and_is_resampled) {
    auto s = vorbis_stream::open_file(TONE);
    ASSERT_TRUE(s);
    mixer m;
    auto id = m.play_stream(std::move(s), {.volume_db = -6});
    auto out = m.render_seconds(0.45);
    EXPECT_NEAR(frequency(channel(out, 1, 2400)), 330, 0.5);
    // The tone has a peak of 0.3; at -6 dB its rms is 0.212 * 0.501 = 0.106.
    EXPECT_NEAR(rms(channel(out, 0, 2400)), 0.3 / std::sqrt(2.0) * 0.501, 0.01);
    // Takes the total to 0.55 s, past the end of the 0.5 s file.
    m.render_seconds(0.1);
    EXPECT_FALSE(m.is_stream_playing(id));
}

TEST(vorbis_stream, crossfade_trades_the_two_streams_with_equal_power) {
    auto a = vorbis_stream::open_file(LOOP);
    // The same file is opened twice because each stream is moved into the mixer and needs its own
    // reading place.
    auto b = vorbis_stream::open_file(LOOP);
    ASSERT_TRUE(a && b);
    a->set_loop(true);
    b->set_loop(true);
    mixer m;
    auto first = m.play_stream(std::move(a), {.volume_db = -6});
    m.render_seconds(0.2);
    auto second = m.crossfade(first, std::move(b), 1.0f, {.volume_db = -12});
    auto mid = m.render_seconds(0.5);
    EXPECT_TRUE(m.is_stream_playing(first));
    EXPECT_TRUE(m.is_stream_playing(second));
    // Brings the crossfade to 1.1 s of its 1.0 s, so the first stream must be gone and the second
    // at its full -12 dB.
    m.render_seconds(0.6);
    EXPECT_FALSE(m.is_stream_playing(first));
    auto end = m.render_seconds(0.2);
    EXPECT_NEAR(db(rms(channel(end, 0)) / (0.5 / std::sqrt(2.0))), -12, 0.2);
    // Even at full level and in phase the two would peak at about 0.25 + 0.126 = 0.376, a step of
    // 0.024, so a bigger one means a jump.
    EXPECT_LT(max_step(channel(mid, 0)), 0.0314f);
}

TEST(audio_buffer, loads_ogg_and_wav_whole) {
    auto ogg = engine::audio_buffer::load_file(TONE);
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->channels(), 2);
    // 0.5 s at 44.1 kHz: loading keeps the file's own rate instead of converting it.
    EXPECT_EQ(ogg->frames(), 22050u);

    // A 16-bit mono RIFF file written here.
    auto path = std::filesystem::temp_directory_path() / "vesk_audio_test.wav";
    {
        // The inner scope closes the stream, so the whole file is on disk before it is loaded.
        std::ofstream f(path, std::ios::binary);
        auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        const uint32_t n = 2205;
        f.write("RIFF", 4);
        // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8
        // for the data header, then 2 per sample.
        u32(36 + n * 2);
        f.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(22050);
        // Bytes per second: 22050 frames of 2 bytes each.
        u32(44100);
        u16(2);
        u16(16);
        f.write("data", 4);
        u32(n * 2);
        // Odd samples are +16384, and 16384 / 32768 gives the 0.5 expected of sample 1.
        for (uint32_t i = 0; i < n; ++i) u16(uint16_t(int16_t(i % 2 ? 16384 : -16384)));
    }
    auto wav = engine::audio_buffer::load_file(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->channels(), 1);
    EXPECT_EQ(wav->sample_rate(), 22050);
    EXPECT_EQ(wav->frames(), 2205u);
    EXPECT_NEAR(wav->sample(1), 0.5f, 1e-4);
    EXPECT_FALSE(engine::audio_buffer::load_file("/nonexistent/x.wav"));
    EXPECT_FALSE(engine::audio_buffer::load_file("/nonexistent/x.ogg"));
}

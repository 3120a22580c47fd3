/*
 * Runs audio_device with a driver name that does not exist and with SDL's dummy driver, chosen
 * through the environment before the device opens. In the first case update() moves the mixer's
 * time on; in the second the driver's callback does. Both tests read the reference count of a
 * shared tone to see whether the mixer has let go of it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "audio_test_util.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"

using namespace audio_test;

namespace {

// Runs with SDL_AUDIODRIVER set to `driver`, then puts the old value back.
struct driver_env {
    std::string old;
    // Tells a variable that was not set from one set to an empty string, so that each is restored
    // as it was.
    bool had;
    explicit driver_env(const char* driver) {
        const char* o = std::getenv("SDL_AUDIODRIVER");
        had = o != nullptr;
        // The text is copied before setenv runs, since that call may invalidate the pointer from
        // getenv.
        if (had) old = o;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~driver_env() {
        if (had)
            setenv("SDL_AUDIODRIVER", old.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
};

}  // namespace

TEST(audio_device, no_device_means_a_silent_sink_that_keeps_time) {
    // Declared first and therefore destroyed last, after the mixer and device.
    driver_env env("no_such_driver");
    std::string warned;
    engine::set_log_sink([&](engine::log_level, std::string_view t) { warned += t; });
    engine::mixer mix;
    {
        engine::audio_device out(mix);
        EXPECT_FALSE(out.open());
        EXPECT_TRUE(out.is_silent());
        EXPECT_NE(warned.find("silently"), std::string::npos);
        auto tone = sine(500, 0.1);
        auto v = mix.play(tone);
        out.update(0.05);
        EXPECT_TRUE(mix.is_playing(v));
        // Together 0.11 s have passed, just beyond the 0.1 s tone.
        out.update(0.06);
        EXPECT_FALSE(mix.is_playing(v));
        EXPECT_EQ(tone.use_count(), 1);
    }
    // The sink refers to the local string warned, so it is removed before that goes away.
    engine::set_log_sink({});
}

TEST(audio_device, dummy_driver_runs_the_mixer_from_its_callback) {
    driver_env env("dummy");
    engine::mixer mix;
    engine::audio_device out(mix);
    ASSERT_TRUE(out.open()) << SDL_GetError();
    EXPECT_FALSE(out.is_silent());
    EXPECT_EQ(out.driver(), "dummy");
    auto v = mix.play(sine(500, 0.05));
    // The dummy driver paces itself in real time; a 50 ms sound is long gone within seconds.
    for (int i = 0; i < 500 && mix.is_playing(v); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(mix.is_playing(v));

    // Many sounds started, changed and cut while the callback mixes: every buffer comes back.
    auto tone = sine(700, 0.03);
    std::vector<engine::voice_id> ids;
    for (int i = 0; i < 200; ++i) {
        auto id = mix.play(tone, {.volume_db = -6, .priority = i % 3});
        mix.set_volume_db(id, -12);
        // Every fourth round stops the sound started just before this one; in the first round the
        // list is empty, so it stops its own.
        if (i % 4 == 0) mix.stop(ids.empty() ? id : ids.back());
        ids.push_back(id);
        out.update(0.001);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // Waits at most about 5 s for the count to fall to 1, the reference held by tone itself.
    for (int i = 0; i < 500 && tone.use_count() > 1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        out.update(0.01);
    }
    EXPECT_EQ(tone.use_count(), 1);
    EXPECT_EQ(mix.dropped_commands(), 0u);
    out.close();
    EXPECT_TRUE(out.is_silent());
}

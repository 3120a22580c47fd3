/*
 * Puts player and listener nodes into a scene tree and checks what they make the mixer play. The
 * tree finds the mixer as a service; a test changes nodes, steps the tree, and then renders the
 * same span of sound. Pausing, freeing, moving and streaming are therefore judged by the rendered
 * samples as well as by what the nodes report. Movement speed is the exception to plain frames: it
 * needs physics steps.
 */
#include <gtest/gtest.h>

#include "audio_test_util.hpp"
#include "engine/audio/audio_listener_3d.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/audio/audio_player_3d.hpp"
#include "engine/core/scene_tree.hpp"

using namespace audio_test;
using engine::mixer;

namespace {

struct rig {
    mixer mix;  // outlives the tree, whose players stop their sounds on the way out
    engine::scene_tree tree;
    // The tree is handed the address of this rig's own mixer, so a rig has to stay where it was
    // built.
    rig() { tree.set_service<mixer>(&mix); }
    // The tree steps first, so changes the nodes make in this frame can already be heard in the
    // sound returned.
    std::vector<float> frame(double seconds = 0.1) {
        tree.process_frame(seconds);
        return mix.render_seconds(seconds);
    }
};

}  // namespace

TEST(audio_player, plays_on_its_bus_and_follows_the_pause) {
    rig r;
    int fx = r.mix.add_bus("Effekte");
    r.mix.set_bus_volume_db(fx, -6);
    auto* p = r.tree.root()->make_child<engine::audio_player>("Wind");
    auto* music = r.tree.root()->make_child<engine::audio_player>("Musik");
    music->set_process_mode(engine::process_mode::always);
    p->set_buffer(sine(1000, 2.0, 48000, 0.5f, true));
    p->set_bus("Effekte");
    music->set_buffer(sine(1000, 2.0, 48000, 0.5f, true));
    p->play();
    EXPECT_TRUE(p->is_playing());
    // -6 dB is a factor of 0.501, which turns the sine's rms of 0.354 into 0.177.
    EXPECT_NEAR(rms(channel(r.frame(), 0, 600)), 0.5 / std::sqrt(2.0) * 0.501, 0.005);

    r.tree.set_paused(true);
    music->play();
    auto paused = r.frame();
    // Taken after the first paused frame, so a fade at the start of the pause cannot upset the
    // exact comparison further down.
    double held = p->playback_position();
    EXPECT_NEAR(rms(channel(paused, 0, 600)), 0.5 / std::sqrt(2.0), 0.005);  // only the music
    r.frame();
    EXPECT_DOUBLE_EQ(p->playback_position(), held);
    EXPECT_TRUE(p->is_playing());

    r.tree.set_paused(false);
    r.frame();
    EXPECT_GT(p->playback_position(), held);
    p->set_volume_db(-80);
    music->stop();
    auto quiet = r.frame();
    // -80 dB has to count as off: a plain gain of 0.0001 would leave a tiny signal, and the
    // comparison is with exact zero.
    EXPECT_EQ(rms(channel(quiet, 0, 600)), 0.0);
}

TEST(audio_player, freed_player_stops_its_sound_and_no_mixer_is_harmless) {
    rig r;
    auto* p = r.tree.root()->make_child<engine::audio_player>("Hupe");
    p->set_buffer(sine(500, 2.0, 48000, 0.5f, true));
    p->play();
    r.frame();
    p->queue_free();
    // The queued free needs a tree frame to take effect, so this runs before the mixer renders.
    r.tree.process_frame(0.01);
    auto out = r.mix.render_seconds(0.1);
    EXPECT_EQ(rms(channel(out, 0, 600)), 0.0);

    // This tree has no mixer service, so play() has nothing to play on and must leave the player
    // not playing.
    engine::scene_tree bare;
    auto* q = bare.root()->make_child<engine::audio_player>("Still");
    q->set_buffer(sine(500, 1.0));
    q->play();
    EXPECT_FALSE(q->is_playing());
}

TEST(audio_player_3d, speed_measured_on_physics_steps_gives_doppler) {
    rig r;
    auto* ear = r.tree.root()->make_child<engine::audio_listener_3d>("Ohr");
    (void)ear;
    auto* car = r.tree.root()->make_child<engine::node_3d>("Auto");
    // The siren never moves by itself; its velocity has to come from the car that carries it.
    auto* siren = car->make_child<engine::audio_player_3d>("Sirene");
    siren->set_buffer(sine(1000, 2.0, 48000, 0.5f, true));
    siren->set_unit_size(14);
    siren->set_max_distance(180);
    car->set_position({0, 0, -60});
    siren->play();
    const double step = 1.0 / 60;
    for (int i = 0; i < 3; ++i) {
        // Each step moves the car 20/60 = 0.333 m before the physics frame, which is what the
        // measured 20 m/s is made of.
        car->set_position(car->position() + glm::vec3(0, 0, 20 * step));  // 20 m/s towards the ear
        r.tree.physics_frame(step);
    }
    EXPECT_NEAR(siren->velocity().z, 20, 1e-3);
    auto out = r.frame(0.3);
    const float c = mixer::SPEED_OF_SOUND;
    // The expected ratio is that of a source approaching a resting ear. With a c of 343 m/s it
    // would be about 1.062.
    EXPECT_NEAR(frequency(channel(out, 0, 1200)) / 1000, c / (c - 20), 0.003);
}

TEST(audio_listener_3d, hears_from_its_own_pose) {
    rig r;
    auto* head = r.tree.root()->make_child<engine::node_3d>("Kamera");
    head->make_child<engine::audio_listener_3d>("Ohr");
    head->set_yaw(3.14159265f);  // now looking along +z, so +x is on the left
    auto* src = r.tree.root()->make_child<engine::audio_player_3d>("Feuer");
    src->set_buffer(sine(1000, 2.0, 48000, 0.5f, true));
    src->set_unit_size(3);
    src->set_position({3, 0, 0});
    r.tree.process_frame(0.01);
    src->play();
    auto out = r.frame(0.2);
    // At 3 m with a unit size of 3 the source is still at full level, about 0.354 rms, all of it
    // in the left ear.
    EXPECT_GT(rms(channel(out, 0, 1200)), 0.3);
    EXPECT_LT(rms(channel(out, 1, 1200)), 1e-3);
}

TEST(audio_player, streams_music_from_a_file_and_keeps_it_looping) {
    rig r;
    auto* music = r.tree.root()->make_child<engine::audio_player>("Musik");
    EXPECT_FALSE(music->set_stream_file(std::string(VESK_FIXTURES) + "/audio/none.ogg", true));
    ASSERT_TRUE(music->set_stream_file(std::string(VESK_FIXTURES) + "/audio/loop_480hz_mono.ogg", true));
    music->set_volume_db(-15);
    music->play();
    std::vector<float> all;
    for (int i = 0; i < 12; ++i) {  // 1.2 s over a 0.5 s file
        auto out = r.frame(0.1);
        all.insert(all.end(), out.begin(), out.end());
    }
    EXPECT_TRUE(music->is_playing());
    EXPECT_NEAR(db(rms(channel(all, 0, 4800)) / (0.5 / std::sqrt(2.0))), -15, 0.2);
    music->set_volume_db(-80);
    r.frame(0.1);
    // The frame before this one gives the volume ramp time to end, so exact zero can be asked for
    // here.
    EXPECT_EQ(rms(channel(r.frame(0.1), 0)), 0.0);
    music->stop();
    r.frame(0.05);
    EXPECT_FALSE(music->is_playing());
}

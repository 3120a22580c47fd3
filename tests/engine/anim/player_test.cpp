/*
 * Drives animation_player through a real scene_tree and reads the outcome back from bones, nodes
 * and the player's own state. Most tests build the same small rig, start a clip with play(), step
 * the tree with frames() and compare the clip position and the pose with values worked out by
 * hand. Manual mode is stepped with advance() instead, and the imported figure is loaded from a
 * temporary folder into a tree of its own. Keys are simple enough that a pose follows from the
 * position by interpolation: 0.5 s into "heben" means an arm at 45 degrees.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_player.hpp"
#include "engine/anim/model_importer.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/scene_tree.hpp"
#include "tests/fixtures/anim/test_figure.hpp"

using namespace engine;

namespace {

// A figure with a two-bone skeleton and a player whose library "" holds:
//   "heben"  1 s, Arm rotation 0 -> 90 deg about z (linear), Hips position x 0 -> 1
//   "senken" 2 s, Arm rotation fixed at -90 deg
//   "kreis"  1 s looping, Hips position x 0 -> 1
struct rig {
    // The raw pointers below lead into this tree, so they are valid only while the rig lives and
    // the nodes stay in it.
    scene_tree tree;
    node_3d* fig;
    skeleton* sk;
    animation_player* ap;
    int hips, arm;

    // Bones are added parent first, because add_bone takes the parent's index. Track paths such as
    // "Skeleton:Arm" are relative to the player's parent, here fig, and not to the player itself;
    // the part after the colon is the bone.
    rig() {
        fig = tree.root()->make_child<node_3d>("Figur");
        sk = fig->make_child<skeleton>("Skeleton");
        hips = sk->add_bone("Hips", -1, {{0, 1, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1)});
        arm = sk->add_bone("Arm", hips, {{0.2f, 0.5f, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1)});
        ap = fig->make_child<animation_player>();
        auto lib = std::make_shared<animation_library>();
        auto heben = std::make_shared<animation>("heben", 1.0f);
        // add_track returns the index that insert_key needs. r and p are reused for the later
        // clips, so a track's keys must be inserted before the variable is overwritten.
        int r = heben->add_track(track_type::rotation, "Skeleton:Arm");
        heben->insert_key(r, 0.f, glm::quat(1, 0, 0, 0));
        heben->insert_key(r, 1.f, glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1)));
        int p = heben->add_track(track_type::position, "Skeleton:Hips");
        // Position keys hold the bone's whole local position, not an offset from rest. Repeating
        // the rest height of 1 leaves x as the one value that moves.
        heben->insert_key(p, 0.f, glm::vec3(0, 1, 0));
        heben->insert_key(p, 1.f, glm::vec3(1, 1, 0));
        lib->add("heben", heben);
        auto senken = std::make_shared<animation>("senken", 2.0f);
        r = senken->add_track(track_type::rotation, "Skeleton:Arm");
        // A single key holds for the whole clip, so the arm is at -90 degrees at every moment of
        // the 2 s.
        senken->insert_key(r, 0.f, glm::angleAxis(glm::radians(-90.f), glm::vec3(0, 0, 1)));
        lib->add("senken", senken);
        auto kreis = std::make_shared<animation>("kreis", 1.0f);
        kreis->set_loop_mode(loop_mode::linear);
        p = kreis->add_track(track_type::position, "Skeleton:Hips");
        kreis->insert_key(p, 0.f, glm::vec3(0, 1, 0));
        kreis->insert_key(p, 1.f, glm::vec3(1, 1, 0));
        lib->add("kreis", kreis);
        ap->add_library("", lib);
        auto extra = std::make_shared<animation_library>();
        // A separate animation object with the same tracks. play() finds it by its key in the
        // library, "auch", although the clip was built with the name "heben".
        extra->add("auch", std::make_shared<animation>(*heben));
        ap->add_library("mehr", extra);
    }
    // A turn by a about z is the quaternion w = cos(a/2), z = sin(a/2), so atan2(z, w) gives half
    // the angle: at 90 degrees both are 0.707, which gives 45, doubled to 90. This reads correctly
    // only for turns purely about z.
    float arm_angle() const {  // degrees about z
        glm::quat q = sk->bone_pose(arm).rotation;
        return glm::degrees(2.f * std::atan2(q.z, q.w));
    }
    float hips_x() const { return sk->bone_pose(hips).position.x; }
    void frames(int n, double dt) {
        for (int i = 0; i < n; ++i) tree.process_frame(dt);
    }
};

}  // namespace

TEST(animation_player, plays_names_of_libraries_and_reports_its_state) {
    rig r;
    // Clips come in the order they were added. Those of the library "" have no prefix; the others
    // are written library/clip.
    EXPECT_EQ(r.ap->animation_names(), (std::vector<std::string>{"heben", "senken", "kreis", "mehr/auch"}));
    EXPECT_TRUE(r.ap->play("mehr/auch"));
    EXPECT_FALSE(r.ap->play("mehr/fehlt"));
    EXPECT_FALSE(r.ap->play("gibtsnicht/heben"));
    // The two failed play() calls, one with an unknown clip and one with an unknown library, did
    // not disturb the running clip.
    EXPECT_EQ(r.ap->current_animation(), "mehr/auch");
    r.frames(5, 0.1);
    EXPECT_NEAR(r.ap->current_animation_position(), 0.5, 1e-9);
    EXPECT_NEAR(r.ap->current_animation_length(), 1.0, 1e-9);
    EXPECT_NEAR(r.arm_angle(), 45.f, 0.01f);
    EXPECT_NEAR(r.hips_x(), 0.5f, 1e-5f);
}

TEST(animation_player, a_clip_ends_once_with_the_finished_signal_and_a_loop_never_does) {
    rig r;
    std::vector<std::string> done;
    r.ap->animation_finished.connect([&](const std::string& n) { done.push_back(n); });
    r.ap->play("heben");
    // 1.5 s on a 1 s clip runs five frames past the end, so a signal sent again on each later
    // frame would leave extra entries in done.
    r.frames(15, 0.1);
    EXPECT_EQ(done, (std::vector<std::string>{"heben"}));
    EXPECT_FALSE(r.ap->is_playing());
    EXPECT_EQ(r.ap->current_animation(), "");
    // The finished clip is no longer current, but the player still remembers it as the assigned
    // one.
    EXPECT_EQ(r.ap->assigned_animation(), "heben");
    EXPECT_NEAR(r.arm_angle(), 90.f, 0.01f);  // holds the last pose

    r.ap->play("kreis");
    // 2.5 s on the 1 s loop wraps twice and leaves 0.5. The single entry in done is still the one
    // from "heben".
    r.frames(25, 0.1);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_TRUE(r.ap->is_playing());
    EXPECT_NEAR(r.ap->current_animation_position(), 0.5, 1e-6);
    EXPECT_NEAR(r.hips_x(), 0.5f, 1e-4f);
}

TEST(animation_player, speed_scale_and_custom_speed_multiply_but_stay_apart) {
    rig r;
    r.ap->set_speed_scale(2.0);
    r.ap->play("kreis", -1, 0.5);
    EXPECT_DOUBLE_EQ(r.ap->custom_speed(), 0.5);
    // playing_speed is the product of both factors, 2.0 * 0.5 = 1.0, so three frames of 0.1 s move
    // the clip by 0.3 s.
    EXPECT_DOUBLE_EQ(r.ap->playing_speed(), 1.0);
    r.frames(3, 0.1);
    EXPECT_NEAR(r.ap->current_animation_position(), 0.3, 1e-6);
    // The hit-stop freezes through the speed scale; the play's own speed survives it.
    r.ap->set_speed_scale(0.0);
    r.frames(3, 0.1);
    EXPECT_NEAR(r.ap->current_animation_position(), 0.3, 1e-6);
    r.ap->set_speed_scale(1.0);
    EXPECT_DOUBLE_EQ(r.ap->custom_speed(), 0.5);
    // Now 1.0 * 0.5 applies: 0.2 s of frames add 0.1 s to the 0.3 where the clip was frozen.
    r.frames(2, 0.1);
    EXPECT_NEAR(r.ap->current_animation_position(), 0.4, 1e-6);
    // A new play of another clip brings its own custom speed; the scale stays.
    r.ap->set_speed_scale(3.0);
    r.ap->play("heben", -1, 1.35);
    r.frames(1, 0.1);
    // The other clip starts from 0 and not from 0.4: 0.1 * 3.0 * 1.35 = 0.405.
    EXPECT_NEAR(r.ap->current_animation_position(), 0.405, 1e-6);
    EXPECT_DOUBLE_EQ(r.ap->speed_scale(), 3.0);
}

TEST(animation_player, backwards_from_the_end) {
    rig r;
    r.ap->play_backwards("heben");
    EXPECT_NEAR(r.ap->current_animation_position(), 1.0, 1e-9);
    r.frames(3, 0.1);
    EXPECT_NEAR(r.ap->current_animation_position(), 0.7, 1e-6);
    // At 0.7 s the arm is at 0.7 * 90 = 63 degrees; running backwards reads the same keys.
    EXPECT_NEAR(r.arm_angle(), 63.f, 0.01f);
    bool finished = false;
    r.ap->animation_finished.connect([&](const std::string&) { finished = true; });
    // One more second would lead from 0.7 to -0.3. The clip ends at 0 instead, which counts as
    // finishing and leaves the arm in its first pose.
    r.frames(10, 0.1);
    EXPECT_TRUE(finished);
    EXPECT_NEAR(r.arm_angle(), 0.f, 0.01f);
}

TEST(animation_player, replaying_the_current_clip_keeps_its_place_seek_pause_and_stop) {
    rig r;
    r.ap->play("heben");
    r.frames(4, 0.1);
    r.ap->play("heben");  // already playing: goes on
    EXPECT_NEAR(r.ap->current_animation_position(), 0.4, 1e-6);
    r.ap->pause();
    r.frames(4, 0.1);
    EXPECT_NEAR(r.ap->current_animation_position(), 0.4, 1e-6);
    EXPECT_EQ(r.ap->current_animation(), "heben");
    r.ap->play("");  // resumes
    r.frames(1, 0.1);
    EXPECT_NEAR(r.ap->current_animation_position(), 0.5, 1e-6);
    // With true as second argument the pose is applied within the call, so the arm reads 0.9 * 90
    // = 81 degrees without a frame in between.
    r.ap->seek(0.9, true);
    EXPECT_NEAR(r.arm_angle(), 81.f, 0.01f);
    r.ap->stop();
    EXPECT_FALSE(r.ap->is_playing());
    EXPECT_EQ(r.ap->current_animation(), "");
    EXPECT_NEAR(r.arm_angle(), 81.f, 0.01f);  // the pose stays as it was
    r.ap->play("senken", 0.5);                // nothing to fade from after a stop: the new clip shows at once
    r.frames(1, 0.1);
    // Had the 0.5 s fade started from the old pose, one frame would give a weight of 0.2 and an
    // arm near 47 degrees.
    EXPECT_NEAR(r.arm_angle(), -90.f, 0.01f);
    r.ap->stop();
    r.ap->play("");  // the last clip given, from its start
    EXPECT_EQ(r.ap->current_animation(), "senken");
    EXPECT_NEAR(r.ap->current_animation_position(), 0.0, 1e-9);
}

TEST(animation_player, cross_fade_blends_over_the_given_time) {
    rig r;
    r.ap->play("heben");
    r.ap->seek(1.0, true);  // arm at +90
    // Each 0.1 s frame adds a quarter to the new clip's weight. The two arm poses are 180 degrees
    // apart, so both ways round are equally long; the expected values pass through 0.
    r.ap->play("senken", 0.4);
    std::vector<float> angles;
    for (int i = 0; i < 5; ++i) {
        r.frames(1, 0.1);
        angles.push_back(r.arm_angle());
    }
    // +90 to -90 through a slerp: weights 0.25, 0.5, 0.75, 1, 1.
    EXPECT_NEAR(angles[0], 45.f, 0.1f);
    EXPECT_NEAR(angles[1], 0.f, 0.1f);
    EXPECT_NEAR(angles[2], -45.f, 0.1f);
    EXPECT_NEAR(angles[3], -90.f, 0.1f);
    EXPECT_NEAR(angles[4], -90.f, 0.1f);
    // Bones the new clip leaves alone keep the older clip's pose rather than snapping.
    EXPECT_NEAR(r.hips_x(), 1.f, 1e-4f);
}

TEST(animation_player, manual_mode_moves_only_when_advanced_by_hand) {
    rig r;
    r.ap->set_callback_mode(animation_callback::manual);
    r.ap->play("kreis");
    // A full second of tree frames must leave the position at 0, since the callback mode takes the
    // player off the tree's clock.
    r.frames(10, 0.1);
    EXPECT_NEAR(r.ap->current_animation_position(), 0.0, 1e-9);
    r.ap->advance(1.0 / 12);
    EXPECT_NEAR(r.ap->current_animation_position(), 1.0 / 12, 1e-9);
    EXPECT_NEAR(r.hips_x(), 1.f / 12, 1e-5f);
    // advance(0) applies the pose without moving time (a freshly seeked clip shows at once).
    r.ap->seek(0.5);
    r.ap->advance(0);
    EXPECT_NEAR(r.hips_x(), 0.5f, 1e-5f);
}

TEST(animation_player, node_tracks_move_plain_nodes_and_survive_a_freed_target) {
    rig r;
    auto* lamp = r.fig->make_child<node_3d>("Lampe");
    auto clip = std::make_shared<animation>("wippen", 1.0f);
    // A path without a colon aims at the node itself instead of a bone.
    int t = clip->add_track(track_type::position, "Lampe");
    clip->insert_key(t, 0.f, glm::vec3(0, 0, 0));
    clip->insert_key(t, 1.f, glm::vec3(0, 2, 0));
    int s = clip->add_track(track_type::scale, "Lampe");
    clip->insert_key(s, 0.f, glm::vec3(1));
    clip->insert_key(s, 1.f, glm::vec3(3));
    clip->set_loop_mode(loop_mode::linear);
    // The library is already registered, and a clip added to it afterwards can be played without
    // another add_library call.
    r.ap->get_library("")->add("wippen", clip);
    r.ap->play("wippen");
    r.frames(5, 0.1);
    EXPECT_NEAR(lamp->position().y, 1.f, 1e-4f);
    EXPECT_NEAR(lamp->scale().x, 2.f, 1e-4f);
    // From here on lamp must not be read. The two tracks that aim at it have lost their target,
    // and the clip must go on regardless.
    r.fig->remove_child(lamp);  // freed while the clip plays
    r.frames(3, 0.1);
    EXPECT_TRUE(r.ap->is_playing());
}

TEST(animation_player, drives_an_imported_figure) {
    auto dir = fixture::temp_folder("player");
    std::string path = (dir / "figur.glb").string();
    ASSERT_TRUE(fixture::write_figure(path));
    auto proto = model_importer::load(path);
    ASSERT_TRUE(proto);
    scene_tree tree;
    // The figure brings its own player and skeleton, which are looked up by node path below the
    // instance.
    auto* fig = tree.root()->add_child(proto->instantiate());
    auto* ap = fig->get_node_as<animation_player>("AnimationPlayer");
    auto* sk = fig->get_node_as<skeleton>("Armature/Skeleton");
    ap->play("mixamo_com");
    // Five steps of 0.1 s put the clip at 0.5 s, the moment for which the hips position below is
    // expected.
    for (int i = 0; i < 5; ++i) tree.process_frame(0.1);
    glm::vec3 hips = sk->bone_pose(sk->find_bone("mixamorig:Hips")).position;
    EXPECT_NEAR(hips.x, 0.4f, 1e-3);
    EXPECT_NEAR(hips.y, 1.05f, 1e-3);
    std::filesystem::remove_all(dir);
}

/*
 * Covers the chain from local bone poses to what is seen in the scene: global poses, attachments
 * that follow a bone, modifiers that bend the finished pose, and deep copies of a whole figure.
 * The first three use a small arm rig whose positions can be checked by hand; the copy test loads
 * a written figure file. Attachments and modifiers do their work inside process_frame, so the
 * tests change a pose, run a frame and then read positions.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/animation_player.hpp"
#include "engine/anim/bone_attachment.hpp"
#include "engine/anim/model_importer.hpp"
#include "engine/anim/model_mesh.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/anim/skeleton_modifier.hpp"
#include "engine/anim/subtree_copy.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/standard_material.hpp"
#include "tests/fixtures/anim/test_figure.hpp"

using namespace engine;

namespace {

glm::quat about_z(float deg) { return glm::angleAxis(glm::radians(deg), glm::vec3(0, 0, 1)); }

// Three bones in a row: at rest Hips is at (0, 1, 0), Arm at (0.5, 1, 0) and Hand at (1, 1, 0).
// Turning Arm by 90 degrees about z swings the hand to (0.5, 1.5, 0), the position that several
// tests expect.
struct arm_rig {
    scene_tree tree;
    node_3d* fig;
    skeleton* sk;
    int root, upper, hand;
    arm_rig() {
        fig = tree.root()->make_child<node_3d>("Figur");
        sk = fig->make_child<skeleton>("Skeleton");
        root = sk->add_bone("Hips", -1, {{0, 1, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1)});
        upper = sk->add_bone("Arm", root, {{0.5f, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1)});
        hand = sk->add_bone("Hand", upper, {{0.5f, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1)});
    }
};

// Turns Arm by 90 degrees on top of whatever pose it is handed. If its result were kept from one
// frame to the next, the bend would grow to 180 and 270 degrees, which makes this modifier a probe
// for poses that add up.
struct bend : skeleton_modifier {
    int entered = 0;
    int runs = 0;
    double seen_dt = 0;
    void skeleton_entered(skeleton&) override { ++entered; }
    void modify(skeleton& s, double dt) override {
        ++runs;
        seen_dt = dt;
        int b = s.find_bone("Arm");
        // Multiplying from the left applies the bend after the bone's existing rotation, in the
        // axes of the parent bone.
        s.set_bone_pose_rotation(b, about_z(90.f) * s.bone_pose(b).rotation);
    }
};

}  // namespace

TEST(skeleton, global_pose_chains_the_local_poses) {
    arm_rig r;
    EXPECT_EQ(r.sk->add_bone("Hips"), -1);  // names are unique
    EXPECT_EQ(r.sk->add_bone("X", 7), -1);  // a parent must exist first
    // Column 3 of the matrix holds the translation, so h[3] is the position of the hand.
    glm::mat4 h = r.sk->bone_global_pose(r.hand);
    EXPECT_NEAR(h[3].x, 1.0f, 1e-5f);
    EXPECT_NEAR(h[3].y, 1.0f, 1e-5f);
    r.sk->set_bone_pose_rotation(r.upper, about_z(90.f));
    h = r.sk->bone_global_pose(r.hand);
    EXPECT_NEAR(h[3].x, 0.5f, 1e-5f);
    EXPECT_NEAR(h[3].y, 1.5f, 1e-5f);
    // The world pose follows the skeleton node.
    r.sk->set_position({0, 0, 3});
    EXPECT_NEAR(r.sk->bone_world_pose(r.hand)[3].z, 3.f, 1e-5f);
    // This undoes the bend but leaves the node's own shift along z, which is not part of the
    // skeleton-space pose.
    r.sk->reset_pose();
    EXPECT_NEAR(r.sk->bone_global_pose(r.hand)[3].x, 1.0f, 1e-5f);
    EXPECT_EQ(r.sk->bone_global_rest(r.hand), r.sk->bone_global_pose(r.hand));
}

TEST(skeleton, attachment_follows_its_bone_each_frame) {
    arm_rig r;
    auto* holder = r.sk->make_child<bone_attachment>("Halter", "Hand");
    auto* weapon = holder->make_child<node_3d>("Waffe");
    weapon->set_position({0.1f, 0, 0});
    EXPECT_EQ(holder->bone_index(), r.hand);
    // Correct before any frame has run: the attachment takes its place when it is made, at hand x
    // 1.0 plus the offset 0.1.
    EXPECT_NEAR(weapon->global_position().x, 1.1f, 1e-5f);

    r.sk->set_bone_pose_rotation(r.upper, about_z(90.f));
    // The attachment catches up with the changed bone during the frame; reading the weapon before
    // it would not test that step.
    r.tree.process_frame(1.0 / 60);
    glm::vec3 w = weapon->global_position();
    // The hand is at (0.5, 1.5), and the offset (0.1, 0) turned by 90 degrees becomes (0, 0.1),
    // which gives (0.5, 1.6).
    EXPECT_NEAR(w.x, 0.5f, 1e-4f);
    EXPECT_NEAR(w.y, 1.6f, 1e-4f);  // the hand turned up, and the weapon's offset with it

    auto* lost = r.sk->make_child<bone_attachment>("Ohne", "Schwanz");
    EXPECT_EQ(lost->bone_index(), -1);
    r.tree.process_frame(1.0 / 60);  // an unknown bone leaves it where it is
    EXPECT_EQ(lost->position(), glm::vec3(0));
    // Freeing the skeleton with attachments on it is clean.
    r.fig->remove_child(r.sk);
    r.tree.process_frame(1.0 / 60);
}

TEST(skeleton, modifier_bends_after_the_clip_without_adding_up) {
    arm_rig r;
    auto* ap = r.fig->make_child<animation_player>();
    auto lib = std::make_shared<animation_library>();
    auto clip = std::make_shared<animation>("stehen", 1.f);
    clip->set_loop_mode(loop_mode::linear);
    // The clip has a track for Hips but none for Arm, so no key rewrites the bent bone each frame.
    // That is the case in which a bend could pile up.
    int t = clip->add_track(track_type::rotation, "Skeleton:Hips");
    clip->insert_key(t, 0.f, glm::quat(1, 0, 0, 0));
    lib->add("stehen", clip);
    ap->add_library("", lib);
    ap->play("stehen");
    auto* m = r.sk->make_child<bend>();
    // The hook runs when the modifier joins the skeleton, before the first frame.
    EXPECT_EQ(m->entered, 1);
    auto* holder = r.sk->make_child<bone_attachment>("Halter", "Hand");
    for (int i = 0; i < 3; ++i) {
        // One frame must run the clip, then the modifier, then the attachment, or the holder would
        // show an unbent hand.
        r.tree.process_frame(0.05);
        // Every frame the same 90 degree bend: hand straight above the arm root.
        EXPECT_NEAR(holder->global_position().x, 0.5f, 1e-4f) << i;
        EXPECT_NEAR(holder->global_position().y, 1.5f, 1e-4f) << i;
    }
    EXPECT_EQ(m->runs, 3);
    EXPECT_NEAR(m->seen_dt, 0.05, 1e-9);
    // The pose the game reads keeps the clip's value; the bend lives in the finished pose.
    EXPECT_NEAR(glm::angle(r.sk->bone_pose(r.upper).rotation), 0.f, 1e-5f);
    m->active = false;
    r.tree.process_frame(0.05);
    // With the modifier off, the hand returns to its unbent place within one frame and without
    // reset_pose().
    EXPECT_NEAR(holder->global_position().x, 1.0f, 1e-4f);
}

TEST(skeleton, deep_copy_gets_its_own_skeleton_and_shares_mesh_data) {
    auto dir = fixture::temp_folder("copy");
    std::string path = (dir / "figur.glb").string();
    ASSERT_TRUE(fixture::write_figure(path));
    auto proto = model_importer::load(path);
    ASSERT_TRUE(proto);
    scene_tree tree;
    auto* fig = tree.root()->add_child(proto->instantiate());
    fig->add_to_group("passant");
    auto* sk = fig->get_node_as<skeleton>("Armature/Skeleton");
    // The head is turned before copying, so the copy has to take over the current pose and not
    // just the rest pose.
    sk->set_bone_pose_rotation(sk->find_bone("mixamorig:Head"), about_z(30.f));
    auto* hat = fig->get_node_as<model_mesh>("Armature/Hat");
    auto mat = std::make_shared<standard_material>();
    mat->name = "bodymat";
    hat->set_surface_material(0, mat);

    auto* copy = tree.root()->add_child(duplicate_subtree(*fig));
    auto* csk = copy->get_node_as<skeleton>("Armature/Skeleton");
    ASSERT_NE(csk, nullptr);
    EXPECT_NE(csk, sk);
    EXPECT_TRUE(copy->is_in_group("passant"));
    EXPECT_EQ(csk->bone_pose(csk->find_bone("mixamorig:Head")).rotation,
              sk->bone_pose(sk->find_bone("mixamorig:Head")).rotation);
    auto* cbody = copy->get_node_as<model_mesh>("Armature/Body");
    // The copied mesh must point at the copied skeleton; bound to the original, it would move with
    // the wrong figure.
    EXPECT_EQ(cbody->get_skeleton(), csk);
    // The imported mesh data is the same object in both figures, unlike the nodes.
    EXPECT_EQ(cbody->imported(), fig->get_node_as<model_mesh>("Armature/Body")->imported());
    EXPECT_EQ(copy->get_node_as<model_mesh>("Armature/Hat")->active_material(0)->name, "bodymat");
    auto* sword = copy->get_node("Armature/Skeleton/mixamorig:RightHand/Sword");
    ASSERT_NE(sword, nullptr);
    auto* cap = copy->get_node_as<animation_player>("AnimationPlayer");
    ASSERT_NE(cap, nullptr);
    EXPECT_TRUE(cap->has_animation("wave"));
    // Moving the copy's bones leaves the original alone.
    csk->set_bone_pose_rotation(csk->find_bone("mixamorig:Head"), glm::quat(1, 0, 0, 0));
    // The copy's head was set to no rotation, so a shared pose would read 0 here instead of 30.
    EXPECT_NEAR(glm::degrees(glm::angle(sk->bone_pose(sk->find_bone("mixamorig:Head")).rotation)), 30.f, 1e-3f);
    std::filesystem::remove_all(dir);
}

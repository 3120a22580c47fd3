/*
 * Checks the functions that carry clips from one rig to another: renaming bones, finding a
 * figure's prefix, aiming track paths at a skeleton and holding the hips in place. track_node_path
 * and bone_prefix supply the arguments for retarget_library, and playing its result on a figure
 * shows that the pieces fit together. Both functions that take a library return a new one, so the
 * tests also look at the source clip afterwards.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_player.hpp"
#include "engine/anim/clip_retarget.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/scene_tree.hpp"

using namespace engine;

// A rig prefix is "mixamorig", optional digits and one separator, ':' or '_', at the start of the
// name. It is swapped for the given prefix; a name without it comes back unchanged and does not
// gain the new prefix either.
TEST(retarget, bone_names_follow_the_rig_prefix_rule) {
    struct row {
        const char* bone;
        const char* prefix;
        const char* want;
    };
    const row rows[] = {
        {"mixamorig:LeftArm", "mixamorig_", "mixamorig_LeftArm"},
        {"mixamorig1:LeftArm", "mixamorig_", "mixamorig_LeftArm"},
        {"mixamorig12_LeftArm", "", "LeftArm"},
        {"mixamorig_Hips", "mixamorig:", "mixamorig:Hips"},
        {"mixamorig:LeftArm", "", "LeftArm"},
        {"mixamorigLeftArm", "", "mixamorigLeftArm"},    // no separator: not the rig prefix
        {"mixamorig1", "x_", "mixamorig1"},              // nothing after the digits
        {"rig:mixamorig:Arm", "", "rig:mixamorig:Arm"},  // only a leading prefix counts
        {"LeftArm", "mixamorig:", "LeftArm"},
        {"mixamorig:_Arm", "p", "p_Arm"},  // only one separator is taken
    };
    for (const row& r : rows) EXPECT_EQ(retarget_bone_name(r.bone, r.prefix), r.want) << r.bone;
}

TEST(retarget, prefix_is_what_precedes_hips) {
    skeleton a, b, c;
    a.add_bone("Root");
    // Hips sits below another bone here, so the prefix has to be found by searching the names and
    // not by taking the first bone.
    a.add_bone("mixamorig_Hips", 0);
    b.add_bone("Hips");
    c.add_bone("Spine");
    EXPECT_EQ(bone_prefix(a), "mixamorig_");
    EXPECT_EQ(bone_prefix(b), "");
    EXPECT_EQ(bone_prefix(c), "");
}

TEST(retarget, library_tracks_aim_at_the_figures_skeleton_and_the_source_stays) {
    auto lib = std::make_shared<animation_library>();
    auto clip = std::make_shared<animation>("mixamo_com", 1.f);
    // The path holds two colons. The first ends the node path; the rest, "mixamorig1:LeftArm", is
    // the bone name with its own separator.
    int arm = clip->add_track(track_type::rotation, "Anderer/Knoten:mixamorig1:LeftArm");
    clip->insert_key(arm, 0.f, glm::angleAxis(1.f, glm::vec3(0, 0, 1)));
    clip->add_track(track_type::position, "Lampe");  // no colon: stays
    lib->add("mixamo_com", clip);

    auto out = retarget_library(*lib, "Armature/Skeleton", "mixamorig_");
    auto c = out->get("mixamo_com");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->track_path(0), "Armature/Skeleton:mixamorig_LeftArm");
    EXPECT_EQ(c->track_path(1), "Lampe");
    EXPECT_EQ(clip->track_path(0), "Anderer/Knoten:mixamorig1:LeftArm");  // deep copy
    EXPECT_NE(c.get(), clip.get());

    // Played on a figure whose bones are plain names, the arm moves.
    scene_tree tree;
    auto* fig = tree.root()->make_child<node_3d>("Figur");
    auto* arm_node = fig->make_child<node_3d>("Armature");
    auto* sk = arm_node->make_child<skeleton>("Skeleton");
    sk->add_bone("Hips");
    int left = sk->add_bone("LeftArm", 0);
    auto ap = fig->make_child<animation_player>();
    EXPECT_EQ(track_node_path(*fig, *sk), "Armature/Skeleton");
    // The path climbs from the first node to the second: the skeleton lies two levels below fig,
    // while the player is a sibling of "Armature" and climbs one level before descending.
    EXPECT_EQ(track_node_path(*sk, *fig), "../..");
    EXPECT_EQ(track_node_path(*ap, *sk), "../Armature/Skeleton");
    EXPECT_EQ(track_node_path(*fig, *fig), "");
    // The bones have plain names, so bone_prefix gives "" and "mixamorig1:LeftArm" becomes
    // "LeftArm". The figure has no node "Lampe", so the second track finds no target.
    ap->add_library("idle", retarget_library(*lib, track_node_path(*fig, *sk), bone_prefix(*sk)));
    ap->play("idle/mixamo_com");
    tree.process_frame(0.1);
    // The only key turns the bone by 1 radian, so any moment of the clip gives this angle.
    EXPECT_NEAR(glm::angle(sk->bone_pose(left).rotation), 1.f, 1e-4f);
}

TEST(retarget, pin_in_place_keeps_the_first_horizontal_hips_position) {
    auto lib = std::make_shared<animation_library>();
    auto clip = std::make_shared<animation>("sprungtritt", 1.f);
    int hips = clip->add_track(track_type::position, "Skeleton:mixamorig:Hips");
    clip->insert_key(hips, 0.f, glm::vec3(0.1f, 1.f, 0.2f));
    clip->insert_key(hips, 0.5f, glm::vec3(0.5f, 1.4f, 1.2f));
    clip->insert_key(hips, 1.f, glm::vec3(0.9f, 0.9f, 2.0f));
    int spine = clip->add_track(track_type::position, "Skeleton:mixamorig:Spine");
    clip->insert_key(spine, 0.f, glm::vec3(0, 0.1f, 0));
    clip->insert_key(spine, 1.f, glm::vec3(0.3f, 0.1f, 0.3f));
    int rot = clip->add_track(track_type::rotation, "Skeleton:mixamorig:Hips");
    clip->insert_key(rot, 0.f, glm::quat(1, 0, 0, 0));
    clip->add_track(track_type::position, "Skeleton:mixamorig:Hips");  // no keys: left alone
    lib->add("sprungtritt", clip);

    auto out = pin_in_place(*lib);
    auto c = out->get("sprungtritt");
    // The track indices come from the source clip, so this also relies on the copy keeping the
    // track order. All three keys must hold x and z of the first key, 0.1 and 0.2, while y stays
    // free.
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(c->key_vector(hips, k).x, 0.1f);
        EXPECT_FLOAT_EQ(c->key_vector(hips, k).z, 0.2f);
    }
    EXPECT_FLOAT_EQ(c->key_vector(hips, 1).y, 1.4f);     // the jump stays
    EXPECT_FLOAT_EQ(c->key_vector(spine, 1).x, 0.3f);    // other bones move as before
    EXPECT_FLOAT_EQ(clip->key_vector(hips, 2).x, 0.9f);  // the source is untouched
}

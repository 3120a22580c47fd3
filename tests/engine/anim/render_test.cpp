// One skinned figure drawn offscreen in two poses: lifting the left arm changes the picture
// where that arm is and nowhere else.
#include <gtest/gtest.h>

#include "engine/anim/animation_player.hpp"
#include "engine/anim/clip_retarget.hpp"
#include "engine/anim/model_importer.hpp"
#include "engine/anim/model_mesh.hpp"
#include "engine/anim/skeleton.hpp"
#include "tests/engine/render/render_fixture.hpp"
#include "tests/fixtures/anim/test_figure.hpp"

using namespace engine;

namespace {

class skinned_render : public render_test::render_fixture {};

// Share of pixels in a rectangle whose colour moved by more than a few steps.
float changed_share(const image& a, const image& b, int x0, int x1, int y0 = 0, int y1 = render_test::H) {
    int changed = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            glm::ivec4 p(a.at(x, y)), q(b.at(x, y));
            ++total;
            if (glm::any(glm::greaterThan(glm::abs(p - q), glm::ivec4(6)))) ++changed;
        }
    return total ? float(changed) / float(total) : 0.f;
}

}  // namespace

TEST_F(skinned_render, lifted_arm_changes_only_its_side) {
    auto dir = fixture::temp_folder("render");
    std::string path = (dir / "figur.glb").string();
    ASSERT_TRUE(fixture::write_figure(path));
    auto proto = model_importer::load(path);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(proto);
    auto* fig = tree->root()->add_child(proto->instantiate());
    auto* sk = fig->get_node_as<skeleton>("Armature/Skeleton");
    auto* body = fig->get_node_as<model_mesh>("Armature/Body");
    ASSERT_TRUE(sk && body && body->skinned());
    add_sun(1.5f);
    // From the front (+z), level with the shoulders: the figure's left (+x) is on the right
    // of the picture, the shoulders near the middle row.
    look({0, 1.5f, 1.8f}, {0, 1.5f, 0});

    image rest = frame("anim_rest");
    sk->set_bone_pose_rotation(sk->find_bone("mixamorig:LeftArm"),
                               glm::angleAxis(glm::radians(80.f), glm::vec3(0, 0, 1)));
    image lifted = frame("anim_arm_up");
    const int W = render_test::W, H = render_test::H, mid = W / 2;
    EXPECT_GT(changed_share(rest, lifted, mid + 8, W, 0, H / 2 - 10), 0.003f);  // the arm went up
    EXPECT_EQ(changed_share(rest, lifted, 0, mid - 8), 0.f);                    // the right arm stayed
    EXPECT_EQ(changed_share(rest, lifted, 0, W, H / 2 + 20, H), 0.f);           // and so did the rest

    // Back to the rest pose: the first picture again.
    sk->reset_pose();
    image again = frame();
    EXPECT_EQ(changed_share(rest, again, 0, W), 0.f);
}

namespace {

std::string asset_folder() {
    if (const char* alt = std::getenv("VESK_ASSETS")) return alt;
    return std::string(VESK_FIXTURES) + "/../../assets";
}

}  // namespace

// A figure of the asset pack with its run clip, re-aimed at its skeleton: two moments of the
// clip draw different pictures.
TEST_F(skinned_render, asset_figure_runs) {
    auto proto = model_importer::load(asset_folder() + "/figuren/adam.fbx");
    auto clips = model_importer::load(asset_folder() + "/figuren/run.fbx");
    if (!proto || !clips) GTEST_SKIP() << "asset pack not present";
    auto* fig = tree->root()->add_child(proto->instantiate());
    auto* sk = fig->find_child_of_type<skeleton>();
    ASSERT_NE(sk, nullptr);
    auto* ap = fig->make_child<animation_player>("Bewegung");
    ap->add_library("run", retarget_library(*clips->clips, track_node_path(*fig, *sk), bone_prefix(*sk)));
    ASSERT_TRUE(ap->play("run/mixamo_com"));
    add_sun(1.5f);
    look({2.2f, 1.2f, 2.2f}, {0, 0.9f, 0});
    image a = frame("anim_run_a");
    ap->seek(ap->current_animation_length() * 0.5, true);
    image b = frame("anim_run_b");
    EXPECT_GT(changed_share(a, b, 0, render_test::W), 0.005f);
}

// At rest the skin changes nothing: the skinned, textured figure draws the same picture as
// the same meshes drawn rigidly (this also catches the bone texture landing on a material's
// texture unit).
TEST_F(skinned_render, textured_figure_at_rest_matches_its_rigid_drawing) {
    auto proto = model_importer::load(asset_folder() + "/figuren/adam.fbx");
    if (!proto) GTEST_SKIP() << "asset pack not present";
    auto* fig = tree->root()->add_child(proto->instantiate());
    add_sun(1.5f);
    look({2.2f, 1.2f, 2.2f}, {0, 0.9f, 0});
    image skinned = frame("anim_rest_skinned");
    std::vector<model_mesh*> meshes;
    fig->find_children_of_type(meshes);
    for (auto* m : meshes) m->set_bone_pose(nullptr);
    image rigid = frame("anim_rest_rigid");
    EXPECT_LT(changed_share(skinned, rigid, 0, render_test::W), 0.002f);
}

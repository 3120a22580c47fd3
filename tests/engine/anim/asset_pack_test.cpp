// The Blender-made asset pack through our importer: figures, clip files, people, cars.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_player.hpp"
#include "engine/anim/clip_retarget.hpp"
#include "engine/anim/model_bounds.hpp"
#include "engine/anim/model_importer.hpp"
#include "engine/anim/model_mesh.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/standard_material.hpp"

using namespace engine;

namespace {

// The fixtures folder lies two levels below the folder that holds tools/ and assets/, so both are
// reached from here.
const std::string ROOT = std::string(VESK_FIXTURES) + "/../..";

// A missing table gives a null value and a malformed one a discarded value, with no exception in
// either case. contains() is false on null, so a test that also asks for a key skips when the file
// is absent.
nlohmann::json clip_table() {
    std::ifstream f(ROOT + "/tools/assets/clips.json");
    if (!f) return {};
    return nlohmann::json::parse(f, nullptr, false);
}

// A failure is recorded here with the importer's own message but does not end the test, so callers
// get null and must check before use.
std::shared_ptr<model_prototype> load(const std::string& rel) {
    std::string err;
    auto p = model_importer::load(ROOT + "/assets/" + rel, &err);
    EXPECT_TRUE(p) << err;
    return p;
}

}  // namespace

TEST(asset_pack, figures_stand_on_the_ground_with_the_rig_and_a_clean_skin) {
    auto table = clip_table();
    if (table.is_discarded() || !table.contains("figures")) GTEST_SKIP() << "asset pack not present";
    const auto bones = table["bones"].get<std::vector<std::string>>();
    std::vector<std::string> files = table["figures"].get<std::vector<std::string>>();
    for (auto& m : table["menschen"]) {
        std::string model = m["model"];
        // The model name serves as folder and file name: "x" becomes "menschen/x/x.fbx".
        files.push_back("menschen/" + model + "/" + model + ".fbx");
    }
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        auto proto = load(file);
        if (!proto) continue;
        aabb b = proto->bounds();
        EXPECT_NEAR(b.min.y, 0.f, 0.03f);  // feet on the ground, in metres
        // The range also catches a wrong unit: a 1.8 m figure left in centimetres would reach 180.
        EXPECT_GT(b.max.y, 1.5f);
        EXPECT_LT(b.max.y, 2.1f);
        auto fig = proto->instantiate();
        auto* sk = fig->find_child_of_type<skeleton>();
        ASSERT_NE(sk, nullptr);
        for (auto& name : bones) EXPECT_GE(sk->find_bone(name), 0) << name;
        EXPECT_EQ(bone_prefix(*sk), "mixamorig:");
        std::vector<model_mesh*> meshes;
        fig->find_children_of_type(meshes);
        // Counted so that a figure whose meshes all lost their skin fails; the loop below would
        // otherwise pass over it without a word.
        int skinned = 0;
        for (auto* m : meshes) {
            if (!m->skinned()) continue;
            ++skinned;
            EXPECT_EQ(m->get_skeleton(), sk);
            // At rest each skin matrix must be the identity. glm stores columns, so column c is
            // compared with the matching unit column.
            for (const glm::mat4& s : m->skin_matrices())
                for (int c = 0; c < 4; ++c) EXPECT_LT(glm::length(s[c] - glm::mat4(1.f)[c]), 1e-3f);
            // ASSERT leaves the test at the first bad vertex, where EXPECT could report thousands.
            for (size_t i = 0; i < m->get_mesh()->surface_count(); ++i)
                for (const glm::vec4& w : m->get_mesh()->arrays(i).weights)
                    ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.f, 1e-4f);
        }
        EXPECT_GT(skinned, 0);
    }
}

TEST(asset_pack, clip_files_hold_one_take_of_the_tabled_length) {
    auto table = clip_table();
    if (table.is_discarded() || !table.contains("files")) GTEST_SKIP() << "asset pack not present";
    const std::string take = table["take"];
    // "files" maps a file to a clip name and "clips" maps that name to its length, so the wanted
    // seconds take two lookups.
    for (auto& [file, clip] : table["files"].items()) {
        SCOPED_TRACE(file);
        auto proto = load(file);
        if (!proto) continue;
        auto c = proto->clips->get(take);
        ASSERT_TRUE(c);
        double want = table["clips"][clip.get<std::string>()]["seconds"];
        EXPECT_NEAR(c->length(), want, 1e-3);
        // Every track aims at a bone of the file's skeleton, so re-aiming can reach it.
        const std::string skel = proto->skeleton_path();
        ASSERT_FALSE(skel.empty());
        for (auto& t : c->tracks()) EXPECT_EQ(t.node_path(), skel) << t.path;
    }
}

TEST(asset_pack, a_clip_file_re_aimed_moves_a_figure_and_pins_in_place) {
    auto table = clip_table();
    if (table.is_discarded()) GTEST_SKIP() << "asset pack not present";
    auto proto = load("figuren/zahra.fbx");
    auto run = load("figuren/run.fbx");
    auto kick = load("figuren/sprungtritt.fbx");
    ASSERT_TRUE(proto && run && kick);
    scene_tree tree;
    auto* fig = tree.root()->add_child(proto->instantiate());
    auto* sk = fig->find_child_of_type<skeleton>();
    ASSERT_NE(sk, nullptr);
    auto* ap = fig->make_child<animation_player>();
    const std::string path = track_node_path(*fig, *sk);
    ap->add_library("run", retarget_library(*run->clips, path, bone_prefix(*sk)));
    // Pinning comes after re-aiming, so the tracks in fest already carry this figure's path.
    auto fest = pin_in_place(*retarget_library(*kick->clips, path, bone_prefix(*sk)));
    ap->add_library("sprungtritt", fest);

    int knee = sk->find_bone("mixamorig:LeftLeg");
    // Read before play() and seek(), since they change the bone's pose.
    glm::quat rest = sk->bone_pose(knee).rotation;
    ap->play("run/mixamo_com");
    // No frame of the tree runs in this test, so the seek itself has to apply the pose.
    ap->seek(ap->current_animation_length() * 0.25, true);
    // Rest times the inverse of the current rotation is the turn between the two; 0.05 rad is
    // nearly 3 degrees.
    EXPECT_GT(glm::angle(rest * glm::inverse(sk->bone_pose(knee).rotation)), 0.05f);

    // The pinned kick keeps the hips over one spot while it plays.
    auto clip = fest->get("mixamo_com");
    int hips = clip->find_track(path + ":mixamorig:Hips", track_type::position);
    ASSERT_GE(hips, 0);
    // Key 0 sets the spot. Height is left out of the comparison, so the kick may still rise and
    // fall.
    glm::vec3 first = clip->key_vector(hips, 0);
    for (int k = 0; k < clip->key_count(hips); ++k) {
        EXPECT_FLOAT_EQ(clip->key_vector(hips, k).x, first.x);
        EXPECT_FLOAT_EQ(clip->key_vector(hips, k).z, first.z);
    }
}

TEST(asset_pack, cars_keep_the_names_the_game_looks_for) {
    auto table = clip_table();
    if (table.is_discarded()) GTEST_SKIP() << "asset pack not present";
    for (const char* file : {"fahrzeuge/kiri86.glb", "fahrzeuge/fairheaven_polizei.glb"}) {
        SCOPED_TRACE(file);
        auto proto = load(file);
        if (!proto) continue;
        auto car = proto->instantiate();
        EXPECT_NE(car->find_child("Wheel_FL"), nullptr);
        EXPECT_NE(car->find_child("Headlights"), nullptr);
        auto* body = dynamic_cast<model_mesh*>(car->find_child("Body"));
        ASSERT_NE(body, nullptr);
        auto mat = body->active_material(0);
        ASSERT_TRUE(mat);
        // Looked for as a part of the name, so extra text before or after it does no harm.
        EXPECT_NE(mat->name.find("bodymat"), std::string::npos);
        aabb b = model_bounds(*car);
        EXPECT_NEAR(b.min.y, 0.f, 0.05f);
        EXPECT_GT(b.size().z, 4.f);  // long along z, about 2 m wide
        EXPECT_LT(b.size().x, 2.1f);
        // Two cars share meshes, not their nodes.
        auto other = proto->instantiate();
        // Pointers are compared: equal means one mesh object behind both instances, not two equal
        // copies.
        EXPECT_EQ(dynamic_cast<model_mesh*>(other->find_child("Body"))->get_mesh(), body->get_mesh());
    }
}

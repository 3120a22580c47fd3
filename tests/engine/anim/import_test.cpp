/*
 * Checks what the importer makes of small figures: node tree, skeleton, clips, weights, materials
 * and bounds. The import_test cases share one glTF file, written once before the first of them
 * runs; those that need it load it anew, so posing a skeleton or swapping a material in one test
 * cannot reach another. The other tests either read Blender files from the fixtures or write a
 * figure with one option changed, load it and delete its folder at once. Deformation is checked by
 * skinning vertices on the CPU with the instance's matrices and measuring how far they travel.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/animation_player.hpp"
#include "engine/anim/bone_attachment.hpp"
#include "engine/anim/model_bounds.hpp"
#include "engine/anim/model_importer.hpp"
#include "engine/anim/model_mesh.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/standard_material.hpp"
#include "tests/fixtures/anim/test_figure.hpp"

using namespace engine;

namespace {

// The folder and path are static because the suite-wide hooks run without a test object. Tests
// must leave the figure file as it is, since the whole suite loads the same one.
class import_test : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = fixture::temp_folder("import");
        path_ = (dir_ / "figur.glb").string();
        ASSERT_TRUE(fixture::write_figure(path_));
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }
    static std::filesystem::path dir_;
    static std::string path_;
};
std::filesystem::path import_test::dir_;
std::string import_test::path_;

// Linear blend skinning: the vertex is moved by each of its four joint matrices and the results
// are added by weight. With weights 0.4 and 0.6, an identity matrix and one that lifts by 1, it
// rises 0.6. The weights must sum to 1, or the point is scaled along with them, as nothing divides
// by w. Slots with weight 0 are still looked up, so their joint index has to lie inside m too.
glm::vec3 skin_point(const surface_arrays& s, const std::vector<glm::mat4>& m, size_t v) {
    glm::vec4 p(s.positions[v], 1.f), out(0.f);
    for (int k = 0; k < 4; ++k) out += s.weights[v][k] * (m[static_cast<size_t>(s.joints[v][k])] * p);
    return glm::vec3(out);
}

// Gives null both for an empty pointer and for a material of another type, so callers assert
// before they read fields.
std::shared_ptr<standard_material> std_mat(const std::shared_ptr<material>& m) {
    return std::dynamic_pointer_cast<standard_material>(m);
}

}  // namespace

TEST_F(import_test, keeps_the_node_tree_and_all_names) {
    auto proto = model_importer::load(path_);
    ASSERT_TRUE(proto);
    auto fig = proto->instantiate();
    // The root node bears the file's stem: "figur.glb" gives "figur".
    EXPECT_EQ(fig->name(), "figur");
    EXPECT_NE(fig->get_node("Armature/Body"), nullptr);
    EXPECT_NE(fig->get_node("Armature/Hat"), nullptr);
    auto* sk = fig->get_node_as<skeleton>("Armature/Skeleton");
    ASSERT_NE(sk, nullptr);
    EXPECT_EQ(sk->bone_count(), 18);
    EXPECT_EQ(sk->bone_name(sk->find_bone_ending_with("Hips")), "mixamorig:Hips");
    int head = sk->find_bone("mixamorig:Head");
    ASSERT_GE(head, 0);
    EXPECT_EQ(sk->bone_name(sk->bone_parent(head)), "mixamorig:Neck");
    // The rigid sword under the hand bone follows the hand through an attachment.
    auto* hand = dynamic_cast<bone_attachment*>(sk->find_child("mixamorig:RightHand", false));
    ASSERT_NE(hand, nullptr);
    EXPECT_NE(hand->find_child("Sword"), nullptr);
    EXPECT_EQ(proto->skeleton_path(), "Armature/Skeleton");
    auto* body = fig->get_node_as<model_mesh>("Armature/Body");
    ASSERT_NE(body, nullptr);
    // The node is "Body" and its mesh "Body_mesh"; the importer keeps the two names apart.
    EXPECT_EQ(body->imported()->name, "Body_mesh");
    EXPECT_EQ(body->get_skeleton(), sk);
}

TEST_F(import_test, clips_come_in_seconds_under_their_names) {
    auto proto = model_importer::load(path_);
    ASSERT_TRUE(proto);
    EXPECT_EQ(proto->clips->names(), (std::vector<std::string>{"mixamo_com", "wave"}));
    auto walk = proto->clips->get("mixamo_com");
    EXPECT_NEAR(walk->length(), 1.0, 1e-4);
    EXPECT_NEAR(proto->clips->get("wave")->length(), 2.0, 1e-4);
    // A track path is the skeleton's node path, a colon and the bone name. The bone name has a
    // colon of its own, so the node part ends at the first one.
    int t = walk->find_track("Armature/Skeleton:mixamorig:Hips", track_type::position);
    ASSERT_GE(t, 0);
    ASSERT_EQ(walk->key_count(t), 3);
    EXPECT_NEAR(walk->key_time(t, 1), 0.5f, 1e-4);
    glm::vec3 mid = walk->key_vector(t, 1);
    EXPECT_NEAR(mid.x, 0.4f, 1e-4);
    EXPECT_NEAR(mid.z, 0.8f, 1e-4);
    auto fig = proto->instantiate();
    auto* ap = fig->get_node_as<animation_player>("AnimationPlayer");
    ASSERT_NE(ap, nullptr);
    EXPECT_TRUE(ap->has_animation("mixamo_com"));
}

TEST_F(import_test, weights_are_normalised_and_point_at_the_right_bones) {
    auto proto = model_importer::load(path_);
    ASSERT_TRUE(proto);
    auto fig = proto->instantiate();
    auto* body = fig->get_node_as<model_mesh>("Armature/Body");
    const imported_mesh& m = *body->imported();
    ASSERT_EQ(m.joints.size(), 18u);
    const surface_arrays& s = m.geometry->arrays(0);
    ASSERT_EQ(s.weights.size(), s.positions.size());
    int shared = 0;
    for (size_t v = 0; v < s.positions.size(); ++v) {
        glm::vec4 w = s.weights[v];
        EXPECT_NEAR(w.x + w.y + w.z + w.w, 1.f, 1e-5);
        if (w.y > 0) ++shared;
    }
    EXPECT_GT(shared, 0);  // the 0.4 / 0.6 split of the lower box halves survives
    // A vertex near the head box belongs to the head joint.
    for (size_t v = 0; v < s.positions.size(); ++v)
        if (s.positions[v].y > 1.72f && std::abs(s.positions[v].x) < 0.05f) {
            // The vertex's joint numbers index the mesh's own joint list, not the skeleton's
            // bones, so the way to a bone leads through the entry's name.
            EXPECT_EQ(m.joints[static_cast<size_t>(s.joints[v][0])].bone, "mixamorig:Head");
        }
}

TEST_F(import_test, skin_is_identity_at_rest_and_moves_only_the_posed_limb) {
    auto proto = model_importer::load(path_);
    auto fig = proto->instantiate();
    auto* sk = fig->get_node_as<skeleton>("Armature/Skeleton");
    auto* body = fig->get_node_as<model_mesh>("Armature/Body");
    const surface_arrays& s = body->imported()->geometry->arrays(0);
    auto rest = body->skin_matrices();
    for (size_t v = 0; v < s.positions.size(); ++v)
        EXPECT_LT(glm::length(skin_point(s, rest, v) - s.positions[v]), 1e-4f);

    // The left arm points along +x, so a quarter turn about z swings it up to +y.
    sk->set_bone_pose_rotation(sk->find_bone("mixamorig:LeftArm"),
                               glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1)));
    auto posed = body->skin_matrices();
    int moved_left = 0, moved_right = 0;
    for (size_t v = 0; v < s.positions.size(); ++v) {
        float d = glm::length(skin_point(s, posed, v) - s.positions[v]);
        // The left arm reaches out beyond x = 0.15. Whatever else moves by more than 1 cm is
        // counted in moved_right, torso and head included, so a zero there means that nothing but
        // the arm's side followed.
        if (d > 0.01f) (s.positions[v].x > 0.15f ? moved_left : moved_right)++;
    }
    EXPECT_GT(moved_left, 0);
    EXPECT_EQ(moved_right, 0);
    // The hand comes up: about 0.5 m above the shoulder.
    glm::mat4 hand = sk->bone_global_pose(sk->find_bone("mixamorig:LeftHand"));
    // Column 3 of the matrix is the translation. The shoulder sits at 1.55 and the hand 0.5 away
    // from it, so the hand ends at 2.05.
    EXPECT_NEAR(hand[3].y, 1.55f + 0.5f, 1e-3);
}

TEST_F(import_test, materials_keep_names_and_values) {
    auto proto = model_importer::load(path_);
    auto fig = proto->instantiate();
    auto* hat = fig->get_node_as<model_mesh>("Armature/Hat");
    auto mat = std_mat(hat->active_material(0));
    ASSERT_TRUE(mat);
    EXPECT_EQ(mat->name, "Hat_mat");
    EXPECT_EQ(mat->transparency, transparency_mode::alpha_blend);
    EXPECT_NEAR(mat->albedo.a, 0.5f, 1e-4);
    EXPECT_NEAR(mat->albedo.b, 0.9f, 1e-4);
    EXPECT_NEAR(mat->emission.r, 0.5f, 1e-4);
    EXPECT_TRUE(mat->double_sided);
    auto blade =
        std_mat(fig->get_node_as<model_mesh>("Armature/Skeleton/mixamorig:RightHand/Sword")->active_material(0));
    ASSERT_TRUE(blade);
    EXPECT_EQ(blade->name, "Blade_mat");
    EXPECT_NEAR(blade->metallic, 1.0f, 1e-4);
    EXPECT_NEAR(blade->roughness, 0.2f, 1e-4);

    // Overrides are per instance and per surface; the shared material stays.
    auto own = std::make_shared<standard_material>(*mat);
    own->name = "bodymat";
    hat->set_surface_material(0, own);
    EXPECT_EQ(hat->active_material(0)->name, "bodymat");
    // Made after the override, so it also shows that the prototype was left as it was.
    auto other = proto->instantiate();
    EXPECT_EQ(other->get_node_as<model_mesh>("Armature/Hat")->active_material(0)->name, "Hat_mat");
    EXPECT_EQ(other->get_node_as<model_mesh>("Armature/Hat")->get_mesh(), hat->get_mesh());  // mesh data shared
}

TEST_F(import_test, bounds_unite_every_mesh_in_the_holders_frame) {
    auto proto = model_importer::load(path_);
    aabb b = proto->bounds();
    // Feet boxes reach 0.04 below y = 0.05; the hat's top is at 1.9; the left hand box ends
    // at x = 0.74 and the sword in the right hand at -0.85.
    EXPECT_NEAR(b.min.y, 0.05f - 0.04f, 1e-3);
    EXPECT_NEAR(b.max.y, 1.9f, 1e-3);
    EXPECT_NEAR(b.max.x, 0.74f, 1e-3);
    EXPECT_NEAR(b.min.x, -0.85f, 1e-3);
    auto fig = proto->instantiate();
    // Were the placement counted, the top would lie at 2 * 1.9 = 3.8 and the left end at 10 - 2 *
    // 0.85 = 8.3.
    fig->set_position({10, 0, 0});
    fig->set_scale(glm::vec3(2.f));
    // In the figure's own frame the box does not depend on where the figure stands.
    aabb in_fig = model_bounds(*fig);
    EXPECT_NEAR(in_fig.max.y, b.max.y, 1e-3);
    EXPECT_NEAR(in_fig.min.x, b.min.x, 1e-3);
    // Meshes the game adds itself count as well, and the holder may be a mesh.
    auto* extra = fig->make_child<mesh_instance>("Dachbox");
    extra->set_mesh(fig->get_node_as<model_mesh>("Armature/Hat")->get_mesh());
    extra->set_position({0, 2.5f, 0});
    // The hat mesh reaches 0.1 above its own origin, so its copy at 2.5 tops out at 2.6, above the
    // old 1.9.
    EXPECT_NEAR(model_bounds(*fig).max.y, 2.6f, 1e-3);
    aabb hat = model_bounds(*fig->get_node_as<node_3d>("Armature/Hat"));
    EXPECT_NEAR(hat.size().x, 0.2f, 1e-3);
}

TEST_F(import_test, missing_and_broken_files_give_nothing) {
    std::string err;
    EXPECT_EQ(model_importer::load((dir_ / "fehlt.fbx").string(), &err), nullptr);
    EXPECT_NE(err.find("no such file"), std::string::npos);
    std::string junk = (dir_ / "kaputt.glb").string();
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the load.
    std::ofstream(junk) << "not a model at all";
    // Cleared so that the message of the first load cannot satisfy the last check.
    err.clear();
    EXPECT_EQ(model_importer::load(junk, &err), nullptr);
    EXPECT_FALSE(err.empty());
}

// Blender-made FBX in centimetres (armature scaled by 100) and in metres, with y and with z
// up: all come out the same size, y up, and the baked clip moves the hips up by half a metre.
TEST(import_fbx, centimetre_and_metre_files_agree_in_metres) {
    for (const char* file :
         {"zwei_knochen_cm.fbx", "zwei_knochen_m.fbx", "zwei_knochen_cm_zup.fbx", "zwei_knochen_m_zup.fbx"}) {
        SCOPED_TRACE(file);
        std::string err;
        auto proto = model_importer::load(std::string(VESK_FIXTURES) + "/anim/" + file, &err);
        ASSERT_TRUE(proto) << err;
        aabb b = proto->bounds();
        // A factor of 100 left in or taken out twice would put this edge at 110 or 0.011, far
        // outside the tolerance.
        EXPECT_NEAR(b.min.y, 1.1f, 1e-3);
        EXPECT_NEAR(b.max.y, 1.5f, 1e-3);
        EXPECT_NEAR(b.max.x, 0.2f, 1e-3);
        ASSERT_EQ(proto->clips->size(), 1u);
        auto clip = proto->clips->entries()[0].second;
        EXPECT_NE(proto->clips->entries()[0].first.find("mixamo_com"), std::string::npos);
        EXPECT_NEAR(clip->length(), 1.0f, 1e-4);

        scene_tree tree;
        auto* fig = tree.root()->add_child(proto->instantiate());
        auto* sk = fig->find_child_of_type<skeleton>();
        ASSERT_NE(sk, nullptr);
        int hips = sk->find_bone("mixamorig:Hips");
        ASSERT_GE(hips, 0);
        EXPECT_GE(sk->find_bone("mixamorig:Spine"), 0);
        auto* body = dynamic_cast<model_mesh*>(fig->find_child("Body"));
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->active_material(0)->name, "bodymat");
        ASSERT_TRUE(std_mat(body->active_material(0)));
        EXPECT_NEAR(std_mat(body->active_material(0))->albedo.r, 0.8f, 0.02f);
        EXPECT_NEAR(std_mat(body->active_material(0))->metallic, 0.6f, 0.02f);
        EXPECT_NEAR(std_mat(body->active_material(0))->roughness, 0.3f, 0.02f);
        // Column 3 alone is compared, so this speaks for translation and not for rotation or
        // scale.
        for (const glm::mat4& m : body->skin_matrices())
            EXPECT_LT(glm::length(m[3] - glm::vec4(0, 0, 0, 1)), 1e-4f);  // rest: no offset

        auto* ap = fig->find_child_of_type<animation_player>();
        ASSERT_NE(ap, nullptr);
        // The world pose takes in the nodes above the skeleton, so a stray armature scale would
        // show here. It is read before playing, since the seek below moves the hips.
        EXPECT_NEAR(sk->bone_world_pose(hips)[3].y, 1.0f, 1e-3);
        ap->play(ap->animation_names()[0]);
        ap->seek(1.0, true);
        // The clip is 1 s long, so this is its last pose: 1.0 at rest plus half a metre.
        EXPECT_NEAR(sk->bone_world_pose(hips)[3].y, 1.5f, 1e-3);
        EXPECT_NEAR(sk->bone_world_pose(hips)[3].x, 0.0f, 1e-3);
    }
}

TEST(import_clips_only, an_armature_without_meshes_still_gives_bone_tracks) {
    auto dir = fixture::temp_folder("clips");
    std::string path = (dir / "run.glb").string();
    fixture::figure_options o;
    o.meshes = false;
    ASSERT_TRUE(fixture::write_figure(path, o));
    auto proto = model_importer::load(path);
    // Deleted before the result is checked, so a failed load leaves no folder behind. It also
    // means that the prototype must hold all its data in memory by now.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(proto);
    EXPECT_TRUE(proto->meshes.empty());
    EXPECT_EQ(proto->bones.size(), 18u);
    EXPECT_EQ(proto->skeleton_path(), "Armature/Skeleton");
    auto walk = proto->clips->get("mixamo_com");
    ASSERT_TRUE(walk);
    EXPECT_GE(walk->find_track("Armature/Skeleton:mixamorig:LeftArm", track_type::rotation), 0);
    EXPECT_GE(walk->find_track("Armature/Skeleton:mixamorig:Hips", track_type::position), 0);
}

// Vertices that no bone weighs stay where the mesh has them, whatever the skeleton does.
TEST(import_unweighted, vertices_without_weights_stay_put) {
    auto dir = fixture::temp_folder("unweighted");
    std::string path = (dir / "figur.glb").string();
    fixture::figure_options o;
    o.unweighted_box = true;
    ASSERT_TRUE(fixture::write_figure(path, o));
    auto proto = model_importer::load(path);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(proto);
    auto fig = proto->instantiate();
    auto* sk = fig->get_node_as<skeleton>("Armature/Skeleton");
    auto* body = fig->get_node_as<model_mesh>("Armature/Body");
    sk->set_bone_pose_position(sk->find_bone("mixamorig:Hips"), {0, 2, 0});
    // Vertices without weights are tied to this extra joint at the end of the list, with weights
    // that sum to 1. With all weights at zero, skin_point would drop them at the origin.
    EXPECT_EQ(body->imported()->joints.back().bone, "");  // the joint that follows no bone
    const surface_arrays& s = body->imported()->geometry->arrays(0);
    const auto& m = body->skin_matrices();
    int still = 0, moved = 0;
    for (size_t v = 0; v < s.positions.size(); ++v) {
        float d = glm::length(skin_point(s, m, v) - s.positions[v]);
        // The box lies around z = 0.3, apart from the body, so depth alone tells its vertices from
        // the rest.
        bool in_box = std::abs(s.positions[v].z - 0.3f) < 0.06f;
        if (in_box) {
            EXPECT_LT(d, 1e-5f);
            ++still;
        } else if (d > 0.9f) {
            ++moved;
        }
    }
    // Eight corners, eight vertices: the exact count shows that the depth test caught the box and
    // nothing else.
    EXPECT_EQ(still, 8);
    EXPECT_GT(moved, 100);  // the rest of the body went up with the hips
}

// Bones straight under the scene root (no armature node) get a skeleton at the top.
TEST(import_layout, bones_at_the_top_of_the_scene) {
    auto dir = fixture::temp_folder("flat");
    std::string path = (dir / "flach.glb").string();
    fixture::figure_options o;
    o.armature = false;
    ASSERT_TRUE(fixture::write_figure(path, o));
    auto proto = model_importer::load(path);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(proto);
    EXPECT_EQ(proto->skeleton_path(), "Skeleton");
    EXPECT_GE(proto->clips->get("mixamo_com")->find_track("Skeleton:mixamorig:Hips", track_type::position), 0);
    EXPECT_NEAR(proto->bounds().max.y, 1.9f, 1e-3);
    scene_tree tree;
    auto* fig = tree.root()->add_child(proto->instantiate());
    auto* body = fig->get_node_as<model_mesh>("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->get_skeleton(), fig->get_node("Skeleton"));
    auto* ap = fig->get_node_as<animation_player>("AnimationPlayer");
    ap->play("mixamo_com");
    ap->seek(0.5, true);
    auto* sk = fig->get_node_as<skeleton>("Skeleton");
    // Half a second falls on the middle hips key, whose x is 0.4, so no blending enters the
    // result.
    EXPECT_NEAR(sk->bone_pose(sk->find_bone("mixamorig:Hips")).position.x, 0.4f, 1e-4);
}

// glTF channels that hold their keys (STEP) keep doing so; the others still blend.
TEST(import_interpolation, step_channels_hold_their_keys) {
    auto dir = fixture::temp_folder("step");
    std::string path = (dir / "figur.glb").string();
    fixture::figure_options o;
    o.step_wave = true;
    ASSERT_TRUE(fixture::write_figure(path, o));
    auto proto = model_importer::load(path);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(proto);
    auto wave = proto->clips->get("wave");
    int arm = wave->find_track("Armature/Skeleton:mixamorig:RightArm", track_type::rotation);
    ASSERT_GE(arm, 0);
    EXPECT_EQ(wave->track(arm).interp, interpolation::nearest);
    // Had the channel blended, the arm would already have left the first key at 0.9 s.
    EXPECT_NEAR(glm::angle(wave->sample_rotation(arm, 0.9f)), 0.f, 1e-4f);                 // still the first key
    EXPECT_NEAR(glm::degrees(glm::angle(wave->sample_rotation(arm, 1.5f))), 90.f, 1e-2f);  // the second
    auto walk = proto->clips->get("mixamo_com");
    int spine = walk->find_track("Armature/Skeleton:mixamorig:Spine", track_type::rotation);
    // Read from the same file, so the hold is kept per track and not for the file as a whole.
    EXPECT_EQ(walk->track(spine).interp, interpolation::linear);
    EXPECT_NEAR(glm::degrees(glm::angle(walk->sample_rotation(spine, 0.25f))), 15.f, 1e-2f);
}

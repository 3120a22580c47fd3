// The people models library on the asset pack's nine models and their motion files.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/anim/animation_library.hpp"
#include "engine/anim/animation_player.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/render/image.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "game/figur/figur_look.hpp"
#include "game/figur/figur_look_material.hpp"
#include "game/figur/menschen.hpp"
#include "game/gemeinsam/namen.hpp"
#include "tests/support/temp_folder.hpp"

using spiel::menschen;

namespace {

// Builds people from a model number and checks their meshes, materials, shadow caster and motions
// against the real files. The fixture points the asset lookup at this folder and empties the
// library's caches before and after each of its tests, so nothing loaded under other roots carries
// over. Tests that need other roots set their own override in the body and leave the reset to the
// fixture. The path and part rules are tested without the fixture, as they need no files.
const std::filesystem::path ASSETS = std::filesystem::path(VESK_FIXTURES) / ".." / ".." / "assets";

class menschen_test : public ::testing::Test {
protected:
    // The roots come first because the check for the pack goes through the lookup. A skip here
    // keeps the test body from running, while TearDown still does its work.
    void SetUp() override {
        engine::asset_lookup::set_roots_override({ASSETS});
        menschen::vergessen();
        if (!menschen::vorhanden()) GTEST_SKIP() << "asset pack not present";
    }
    void TearDown() override {
        menschen::vergessen();
        engine::asset_lookup::set_roots_override({});
    }

    // Leaves only the body parts. The contact shadow and the shadow caster would upset the
    // comparisons: the caster holds the triangles of all parts again, so a sum over every mesh
    // would count them twice.
    static std::vector<engine::mesh_instance*> meshes(engine::node* person) {
        std::vector<engine::mesh_instance*> alle, koerper;
        person->find_children_of_type(alle);
        for (auto* m : alle)
            if (m->name() != spiel::knoten::KONTAKTSCHATTEN && m->name() != menschen::SCHATTENWURF)
                koerper.push_back(m);
        return koerper;
    }
};

}  // namespace

TEST(menschen_regeln, paths_and_parts_follow_the_model_table) {
    EXPECT_EQ(menschen::modell_pfad(3), "menschen/Male_Adult_08/Male_Adult_08.fbx");
    EXPECT_EQ(menschen::bild_pfad(3, "body", false), "menschen/Male_Adult_08/m014_body_color.jpg");
    EXPECT_EQ(menschen::bild_pfad(3, "head", true), "menschen/Male_Adult_08/m014_head_normal.jpg");
    // The cut-out part has a png for its colour, while the body and head pictures above are jpg.
    EXPECT_EQ(menschen::bild_pfad(8, "opacity", false), "menschen/Female_Adult_10/f201_opacity_color.png");
    EXPECT_EQ(menschen::bewegung_pfad("gehen"), "menschen/anim_gehen.fbx");
    struct fall {
        const char* material;
        const char* teil;
    };
    // Case is ignored, and a name with no known ending falls back to the body, the empty one
    // included. "forehead" counts as a head because it ends in one; "head_m014" does not.
    const fall faelle[] = {
        {"m014_head", "head"},       {"M014_HEAD", "head"}, {"m014_opacity", "opacity"},
        {"m014_body", "body"},       {"", "body"},          {"head_m014", "body"},  // only the ending counts
        {"Hair_Opacity", "opacity"}, {"forehead", "head"},
    };
    for (const auto& f : faelle) EXPECT_EQ(menschen::teil_von(f.material), f.teil) << f.material;
}

TEST_F(menschen_test, model_3_is_male_adult_08_dressed_in_its_own_pictures) {
    auto p = menschen::bauen(3);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name(), "Male_Adult_08");
    auto ms = meshes(p.get());
    ASSERT_FALSE(ms.empty());
    std::set<std::string> teile;
    for (auto* mi : ms) {
        EXPECT_FALSE(mi->cast_shadow());  // the caster below throws the shadow of every part
        EXPECT_FLOAT_EQ(mi->visibility_range_end(), 75.f);
        ASSERT_TRUE(mi->item().custom_aabb);
        // With the size below, the box runs from -1.5 to 1.5 on each axis.
        EXPECT_EQ(mi->item().custom_aabb->min, glm::vec3(-1.5f));
        EXPECT_EQ(mi->item().custom_aabb->size(), glm::vec3(3.f));
        for (size_t s = 0; s < mi->get_mesh()->surface_count(); ++s) {
            auto m = std::dynamic_pointer_cast<spiel::figur_look_material>(mi->surface_material(s));
            ASSERT_TRUE(m);
            // Material names are read as something, a slash, then the part. Without a slash find
            // gives npos, npos + 1 wraps to 0, and the whole name is taken, which then fails the
            // comparison of the set.
            const std::string teil = m->name.substr(m->name.find('/') + 1);
            teile.insert(teil);
            // Compares pointers, not values: the surface must carry the very material the library
            // hands out for this part, not a copy.
            EXPECT_EQ(m, menschen::material(3, teil));
        }
    }
    // Comparing whole sets catches a part too many as well as a missing one.
    EXPECT_EQ(teile, (std::set<std::string>{"body", "head", "opacity"}));
    EXPECT_NE(p->find_child(spiel::knoten::KONTAKTSCHATTEN, false), nullptr);

    // One caster, never seen, skinned by the first part's pose, with all the parts' triangles.
    auto* wurf = dynamic_cast<engine::mesh_instance*>(p->find_child(menschen::SCHATTENWURF));
    ASSERT_NE(wurf, nullptr);
    EXPECT_TRUE(wurf->shadow_only());
    EXPECT_TRUE(wurf->cast_shadow());
    EXPECT_FLOAT_EQ(wurf->visibility_range_end(), 75.f);
    // Sharing the pose of the first part keeps the shadow in step with the body without a second
    // pose to update.
    EXPECT_EQ(wurf->bone_pose_ptr(), ms.front()->bone_pose_ptr());
    size_t dreiecke = 0;
    for (auto* mi : ms) dreiecke += mi->get_mesh()->triangle_count();
    EXPECT_EQ(wurf->get_mesh()->triangle_count(), dreiecke);
    // A second person of the model must come with the same merged mesh object, so the parts are
    // not joined anew for each one.
    EXPECT_EQ(wurf->get_mesh(),
              dynamic_cast<engine::mesh_instance*>(menschen::bauen(3)->find_child(menschen::SCHATTENWURF))->get_mesh());

    // The pictures are those of code m014.
    for (const char* teil : {"body", "head", "opacity"}) {
        auto m = menschen::material(3, teil);
        ASSERT_TRUE(m->albedo_texture) << teil;
        // The file is decoded again and compared pixel by pixel, so a picture taken from another
        // model or part is noticed even though a texture is set.
        engine::image soll = engine::image::load((ASSETS / menschen::bild_pfad(3, teil, false)).string());
        EXPECT_EQ(m->albedo_texture->pixels().pixels(), soll.pixels()) << teil;
    }
}

TEST_F(menschen_test, each_part_gets_its_material_values_and_the_wet_look) {
    struct fall {
        const char* teil;
        float rauheit, glanz, rand;
        bool schere, beidseitig, normal, wrap;
    };
    // Only the head has a rim and wrapped light; only the opacity part is cut out, drawn from both
    // sides and without a normal map.
    const fall faelle[] = {
        {"body", 0.78f, 0.35f, 0.f, false, false, true, false},
        {"head", 0.55f, 0.45f, 0.1f, false, false, true, true},
        {"opacity", 0.5f, 0.35f, 0.f, true, true, false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.teil);
        auto m = std::dynamic_pointer_cast<spiel::figur_look_material>(menschen::material(0, f.teil));
        ASSERT_TRUE(m);
        EXPECT_FLOAT_EQ(m->roughness, f.rauheit);
        EXPECT_FLOAT_EQ(m->specular, f.glanz);
        EXPECT_FLOAT_EQ(m->rim, f.rand);
        if (f.rand > 0.f) {
            EXPECT_FLOAT_EQ(m->rim_tint, 0.6f);
        }
        EXPECT_EQ(m->transparency == engine::transparency_mode::alpha_scissor, f.schere);
        if (f.schere) {
            EXPECT_FLOAT_EQ(m->alpha_scissor_threshold, 0.45f);
        }
        EXPECT_EQ(m->double_sided, f.beidseitig);
        EXPECT_EQ(m->normal_enabled && m->normal_texture != nullptr, f.normal);
        EXPECT_EQ(m->diffuse_lambert_wrap, f.wrap);
        bool nass = false;
        // The wet list holds weak references, so an entry whose material is gone locks to null and
        // cannot match; m keeps this one alive during the search.
        for (const auto& e : spiel::figur_look::nass_liste()) nass |= e.material.lock() == m;
        EXPECT_TRUE(nass);
    }
}

TEST_F(menschen_test, people_of_one_model_share_materials_and_any_model_comes_from_below_zero) {
    auto a = menschen::bauen(5), b = menschen::bauen(5);
    ASSERT_TRUE(a && b);
    auto ma = meshes(a.get()), mb = meshes(b.get());
    // Equal counts are required first, since the loop uses the index of one list for both.
    ASSERT_EQ(ma.size(), mb.size());
    for (size_t i = 0; i < ma.size(); ++i)
        for (size_t s = 0; s < ma[i]->get_mesh()->surface_count(); ++s)
            EXPECT_EQ(ma[i]->surface_material(s), mb[i]->surface_material(s));
    EXPECT_EQ(ma[0]->get_mesh(), mb[0]->get_mesh());  // one file load

    // The set drops repeats, so its size is the number of different models that the sixty builds
    // brought up.
    std::set<std::string> namen;
    for (int i = 0; i < 60; ++i) {
        auto p = menschen::bauen(-1);
        ASSERT_TRUE(p);
        namen.insert(p->name());
    }
    EXPECT_EQ(namen.size(), menschen::LISTE.size());
}

TEST_F(menschen_test, a_missing_model_file_gives_none) {
    temp_folder leer;
    // Replaces the fixture's roots with an empty folder; TearDown resets them.
    engine::asset_lookup::set_roots_override({leer.path});
    EXPECT_FALSE(menschen::vorhanden());
    EXPECT_EQ(menschen::bauen(2), nullptr);
}

TEST_F(menschen_test, a_kind_loops_in_place_and_people_start_at_different_points) {
    auto lib = menschen::bewegung_laden("reden");
    ASSERT_TRUE(lib);
    EXPECT_EQ(menschen::bewegung_laden("reden"), lib);  // cached
    ASSERT_TRUE(lib->has(menschen::CLIP));
    for (const auto& [name, clip] : lib->entries()) {
        EXPECT_EQ(clip->get_loop_mode(), engine::loop_mode::linear);
        // A position track would move bones away from where the clip is meant to stay; without one
        // the motion only turns them and the place of the person is left to the caller.
        for (const auto& t : clip->tracks()) EXPECT_NE(t.type, engine::track_type::position) << t.path;
    }

    engine::scene_tree tree;
    std::vector<double> starts;
    for (int i = 0; i < 3; ++i) {
        auto* p = tree.root()->add_child(menschen::bauen(i));
        auto* ap = menschen::bewegen(p, "reden");
        ASSERT_NE(ap, nullptr);
        EXPECT_EQ(ap->name(), "Bewegung");
        EXPECT_EQ(ap->current_animation(), "reden/mixamo_com");
        EXPECT_TRUE(ap->is_playing());
        // Read before the advance below, which would otherwise shift the start point being
        // compared.
        starts.push_back(ap->current_animation_position());
        // The clip reaches the person's own bones.
        auto* sk = p->find_child_of_type<engine::skeleton>();
        ASSERT_NE(sk, nullptr);
        const int arm = sk->find_bone_ending_with("RightArm");
        ASSERT_GE(arm, 0);
        // Copied by value, because the advance changes the bone's pose.
        const glm::quat vorher = sk->bone_pose(arm).rotation;
        ap->advance(0.4);
        // The product is the turn from one pose to the other; more than 0.001 radians, about 0.06
        // degrees, shows that the clip's tracks found this skeleton.
        EXPECT_GT(glm::angle(vorher * glm::inverse(sk->bone_pose(arm).rotation)), 1e-3f);
    }
    EXPECT_NE(starts[0], starts[1]);
    EXPECT_NE(starts[1], starts[2]);
}

TEST_F(menschen_test, a_second_kind_is_added_beside_the_first) {
    engine::scene_tree tree;
    auto* p = tree.root()->add_child(menschen::bauen(1));
    auto* ap = menschen::bewegen(p, "gehen");
    // Starting another kind must return the existing player, not put a second one on the person
    // that would drive the same bones.
    EXPECT_EQ(menschen::bewegen(p, "streiten"), ap);
    EXPECT_TRUE(ap->has_library("gehen"));
    EXPECT_TRUE(ap->has_library("streiten"));
    EXPECT_EQ(ap->current_animation(), "streiten/mixamo_com");
    EXPECT_EQ(menschen::bewegen(p, "gehen"), ap);  // the library is there once; played again
    // Going back to the first kind adds nothing: two kinds, three calls, two libraries.
    EXPECT_EQ(ap->library_names().size(), 2u);
    EXPECT_EQ(ap->current_animation(), "gehen/mixamo_com");
}

TEST_F(menschen_test, a_kind_without_a_file_starts_nothing_and_is_found_once_it_appears) {
    temp_folder extra;
    // The temporary folder is added beside the pack, so the model still loads from the pack while
    // a new motion file can appear without touching it.
    engine::asset_lookup::set_roots_override({extra.path, ASSETS});
    engine::scene_tree tree;
    auto* p = tree.root()->add_child(menschen::bauen(4));
    auto* ap = menschen::bewegen(p, "tanzen");
    ASSERT_NE(ap, nullptr);
    EXPECT_FALSE(ap->is_playing());
    EXPECT_TRUE(ap->library_names().empty());
    // This miss must not be remembered, or the file copied in below would stay unnoticed.
    EXPECT_EQ(menschen::bewegung_laden("tanzen"), nullptr);

    std::filesystem::create_directories(extra / "menschen");
    std::filesystem::copy_file(ASSETS / "menschen/anim_winken.fbx", extra / "menschen/anim_tanzen.fbx");
    EXPECT_EQ(menschen::bewegen(p, "tanzen"), ap);
    EXPECT_TRUE(ap->is_playing());
    // The library is named after the kind asked for, even though the file is a copy of the waving
    // motion; the clip inside keeps its own name.
    EXPECT_EQ(ap->current_animation(), "tanzen/mixamo_com");
}

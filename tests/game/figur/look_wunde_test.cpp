// The wound decal on the head: thresholds, strength, reuse, and models it cannot go on.
#include <gtest/gtest.h>

#include "engine/anim/bone_attachment.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/shader_files.hpp"
#include "engine/render/shader_material.hpp"
#include "game/figur/wunde.hpp"
#include "tests/support/temp_folder.hpp"

using spiel::wunde;

namespace {

// Builds a small tree by hand, a figure with a two-bone skeleton two levels down, and runs the
// wound update on it. Each call takes the decal returned by the previous one and hands back the
// one to keep, so tests feed the result into the next call. The decal hangs under a holder on the
// skeleton, which is why the skeleton's child count tells whether something was added. The tree
// owns the nodes, so the raw pointers are good only while the struct lives.
struct kopf_figur {
    engine::scene_tree tree;
    engine::node_3d* figur;
    engine::skeleton* sk;
    explicit kopf_figur(const char* kopf = "mixamorig:Head") {
        figur = tree.root()->make_child<engine::node_3d>("Figur");
        sk = figur->make_child<engine::node_3d>("Armature")->make_child<engine::skeleton>("Skeleton");
        int hips = sk->add_bone("mixamorig:Hips");
        sk->add_bone(kopf, hips);
    }
};

// Gives -1 when the material is no shader material or has no such value; that lies outside the
// expected 0.2 to 0.9, so a missing value cannot pass for a weak wound.
float staerke(const engine::ref<engine::mesh_instance>& w) {
    auto* m = dynamic_cast<engine::shader_material*>(w->material_override().get());
    return m && m->get("staerke") ? std::get<float>(*m->get("staerke")) : -1.f;
}

}  // namespace

TEST(look_wunde, shows_from_a_third_lost_and_strengthens_as_health_falls) {
    kopf_figur f;
    engine::ref<engine::mesh_instance> w;
    w = wunde::aktualisieren(f.figur, w, 0.3f);  // 70 % health: none
    EXPECT_FALSE(w);
    EXPECT_EQ(f.sk->child_count(), 0u);

    struct fall {
        float anteil, staerke;
    };
    // The strengths fit 1.4 * (share lost - 0.3), held between 0.2 and 0.9: 0.6 gives 0.42, 0.442
    // gives 0.199 and is raised to 0.2, 0.95 gives 0.91 and is cut to 0.9.
    const fall faelle[] = {{0.4f, 0.2f}, {0.442f, 0.2f}, {0.6f, 0.42f}, {0.9f, 0.84f}, {0.95f, 0.9f}, {1.f, 0.9f}};
    engine::mesh_instance* erste = nullptr;
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.anteil);
        w = wunde::aktualisieren(f.figur, w, c.anteil);
        ASSERT_TRUE(w);
        if (!erste) erste = w.get();
        EXPECT_EQ(w.get(), erste);  // reused, not rebuilt
        EXPECT_TRUE(w->visible());
        EXPECT_NEAR(staerke(w), c.staerke, 1e-5f);
    }

    // Healing above 65 % hides it; the same decal comes back when she is hurt again.
    w = wunde::aktualisieren(f.figur, w, 0.34f);
    // The reference must survive healing, because the next call gets it back to show again.
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->visible());
    w = wunde::aktualisieren(f.figur, w, 0.5f);
    EXPECT_EQ(w.get(), erste);
    EXPECT_TRUE(w->visible());
    EXPECT_EQ(f.sk->child_count(), 1u);
}

TEST(look_wunde, a_quad_on_a_holder_that_follows_the_head_bone) {
    kopf_figur f;
    auto w = wunde::aktualisieren(f.figur, nullptr, 0.5f);
    ASSERT_TRUE(w);
    auto* halter = dynamic_cast<engine::bone_attachment*>(w->parent());
    ASSERT_NE(halter, nullptr);
    EXPECT_EQ(halter->parent(), f.sk);
    EXPECT_EQ(halter->bone_name(), "mixamorig:Head");
    EXPECT_FALSE(w->cast_shadow());
    EXPECT_NEAR(w->get_mesh()->bounds().size().x, 0.17f, 1e-5f);
    EXPECT_NEAR(w->get_mesh()->bounds().size().y, 0.17f, 1e-5f);
    auto* m = dynamic_cast<engine::shader_material*>(w->material_override().get());
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->has_uniform("staerke"));
    if (engine::asset_lookup::exists("texturen/blut.png")) {
        EXPECT_NE(m->get("tex"), nullptr);
    }
}

TEST(look_wunde, no_head_bone_no_wound) {
    kopf_figur f("mixamorig:Neck");
    engine::ref<engine::mesh_instance> w;
    for (float a : {0.2f, 0.5f, 0.9f}) {
        w = wunde::aktualisieren(f.figur, w, a);
        EXPECT_FALSE(w);
    }
    EXPECT_EQ(f.sk->child_count(), 0u);
    engine::node_3d kahl("Kahl");
    EXPECT_FALSE(wunde::aktualisieren(&kahl, nullptr, 0.8f));
    EXPECT_FALSE(wunde::aktualisieren(nullptr, nullptr, 0.8f));
}

TEST(look_wunde, without_the_blood_picture_the_wound_still_shows) {
    temp_folder leer;
    engine::asset_lookup::set_roots_override({leer.path});
    kopf_figur f;
    auto w = wunde::aktualisieren(f.figur, nullptr, 0.7f);
    // Put back before the ASSERT, which leaves the test on failure and would keep the empty folder
    // for later tests.
    engine::asset_lookup::set_roots_override({});
    ASSERT_TRUE(w);
    auto* m = dynamic_cast<engine::shader_material*>(w->material_override().get());
    EXPECT_EQ(m->get("tex"), nullptr);
    EXPECT_NEAR(staerke(w), 0.56f, 1e-5f);
}

TEST(look_wunde, without_the_shader_file_no_decal_is_made) {
    const std::string vorher = engine::shader_files::folder();
    temp_folder leer;
    engine::shader_files::set_folder(leer.path.string());
    kopf_figur f;
    auto w = wunde::aktualisieren(f.figur, nullptr, 0.7f);
    engine::shader_files::set_folder(vorher);
    EXPECT_FALSE(w);
    // A failed decal must not leave an empty holder on the skeleton either.
    EXPECT_EQ(f.sk->child_count(), 0u);
}

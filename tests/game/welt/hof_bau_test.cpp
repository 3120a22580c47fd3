// The story courtyards' scenery: what blocks her, the pallets' stacks, the ring's spectators,
// the fire lights and their shimmer.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "game/welt/hof_bau.hpp"
#include "game/welt/material_liste.hpp"
#include "game/welt/raster.hpp"

using namespace spiel;

namespace {

// A small world with just what hof_bau needs. The order of the members matters: h is built from
// stadt, z and liste, so they stand before it, and it is destroyed before them. The fixed seed
// gives each new world the same draws. figuren_laden is set here, before a test calls einrichten,
// and is off unless a test asks for the spectators.
struct hof_welt {
    engine::scene_tree tree;
    engine::node_3d* stadt = tree.root()->make_child<engine::node_3d>("Stadt");
    material_liste liste;
    engine::pcg32 z{3417};
    hof_bau h{*stadt, z, liste};
    explicit hof_welt(bool figuren = false) { h.figuren_laden = figuren; }
};

// Counts the nodes of type T below n. A null n counts as 0, so the result of find_child can be
// passed on unchecked.
template <class T>
size_t zaehlen(engine::node* n) {
    std::vector<T*> v;
    if (n) n->find_children_of_type<T>(v);
    return v.size();
}

}  // namespace

TEST(hof_bau, only_dumpsters_containers_and_machines_block_her) {
    hof_welt w;
    w.h.einrichten();
    const std::map<std::string, size_t> koerper = {
        {"Hinterhof", 3}, {"Lagerhalle", 11}, {"Ring", 0}, {"Pier", 0}, {"Fabrik", 4}};
    for (const auto& [name, n] : koerper)
        EXPECT_EQ(zaehlen<engine::static_body>(w.stadt->find_child(name, false)), n) << name;
}

TEST(hof_bau, four_fire_lights_back_yard_first_then_the_ring) {
    hof_welt w;
    w.h.einrichten();
    ASSERT_EQ(w.h.feuer.size(), 4u);
    // The order is part of the rule: places 0 and 1 are in the back yard with a range of 9 m, 2
    // and 3 at the ring with 8 m. The ring's two lie 10 m to either side of its centre (-320, 240)
    // on both axes.
    const glm::vec3 orte[] = {{-10.f, 1.4f, 10.f}, {11.f, 1.4f, 8.f}, {-330.f, 1.4f, 230.f}, {-310.f, 1.4f, 250.f}};
    const float reichweite[] = {9.f, 9.f, 8.f, 8.f};
    for (size_t i = 0; i < 4; ++i) {
        auto* l = w.h.feuer[i].get();
        ASSERT_NE(l, nullptr);
        EXPECT_NEAR(glm::distance(l->global_position(), orte[i]), 0.f, 1e-4f) << i;
        EXPECT_EQ(l->range(), reichweite[i]);
        EXPECT_FALSE(l->shadow());
    }
}

TEST(hof_bau, fire_energy_stays_between_1_8_and_3_1) {
    // The times run from 0 to 8.64e7 ms, a full day, and u stops just below 1. The slack of 1e-5
    // in the bounds leaves room for float rounding.
    for (double ms : {0.0, 120.8, 5e3, 1e6, 8.64e7})
        for (float x : {-330.f, -10.f, 0.f, 11.f})
            for (float u : {0.f, 0.5f, 0.99999f}) {
                const float e = hof_bau::feuer_energie(ms, x, u);
                EXPECT_GE(e, 1.8f - 1e-5f);
                EXPECT_LE(e, 3.1f + 1e-5f);
            }
}

TEST(hof_bau, pallets_stand_on_the_ground_or_on_another_pallet) {
    hof_welt w;
    w.h.einrichten();
    std::vector<engine::mesh_instance*> paletten;
    for (const auto& c : w.stadt->find_child("Lagerhalle", false)->children())
        if (c->name().rfind("Palette", 0) == 0) paletten.push_back(static_cast<engine::mesh_instance*>(c.get()));
    ASSERT_EQ(paletten.size(), 10u);
    for (auto* p : paletten) {
        const glm::vec3 o = p->position();
        // A pallet is 0.15 m high, so one on the ground has its centre at 0.075. One at 0.375
        // needs another at 0.225 on the same x and z, and that one needs one at 0.075; as each is
        // checked, no stack can hang in the air.
        if (std::abs(o.y - 0.075f) < 1e-4f) continue;
        bool getragen = false;
        for (auto* q : paletten) {
            const glm::vec3 u = q->position();
            getragen |= std::abs(u.y - (o.y - 0.15f)) < 1e-4f &&
                        glm::distance(glm::vec2(u.x, u.z), glm::vec2(o.x, o.z)) < 1e-4f;
        }
        EXPECT_TRUE(getragen) << "a pallet at " << o.y << " m floats";
    }
}

TEST(hof_bau, a_missing_spectator_leaves_its_place_empty_and_moves_the_later_draws) {
    const glm::vec3 m{-320.f, 0.f, 240.f};
    engine::pcg32 a(5), b(5);
    const auto alle = hof_bau::zuschauer_plan(m, a, [](const char*) { return true; });
    // Both generators start from the same seed, so the two plans can differ only through the
    // refused name, which belongs to place 1.
    const auto ohne = hof_bau::zuschauer_plan(m, b, [](const char* n) { return std::string(n) != "bryce"; });
    ASSERT_EQ(alle.size(), 7u);
    ASSERT_EQ(ohne.size(), 6u);
    for (const auto& p : ohne) EXPECT_NE(p.platz, 1);
    EXPECT_EQ(ohne[0].start, alle[0].start);
    EXPECT_EQ(ohne[1].start, alle[1].start);  // place 2 takes the draw place 1 would have had
    // Six places draw fewer numbers than seven, so the generators end in different states and
    // whatever draws next from them differs too.
    EXPECT_NE(a.state(), b.state());
    for (const auto& p : alle) {
        EXPECT_NEAR(glm::distance(p.ort, m), hof_bau::ZUSCHAUER_ABSTAND, 1e-4f);
        // The model's front (+z turned by the yaw) looks at the ring's centre.
        const glm::vec2 vorn{std::sin(p.gier), std::cos(p.gier)};
        const glm::vec2 zur_mitte = glm::normalize(glm::vec2(m.x - p.ort.x, m.z - p.ort.z));
        EXPECT_NEAR(glm::dot(vorn, zur_mitte), 1.f, 1e-4f) << "place " << p.platz;
        EXPECT_GE(p.start, 0.f);
        EXPECT_LT(p.start, 2.f);
    }
}

TEST(hof_bau, the_ring_spectators_stand_with_their_idle_clips_and_register) {
    hof_welt w(true);
    int gemeldet = 0;
    // Set before einrichten, which makes the calls. A call counts only if both the player and the
    // figure are there.
    w.h.melden = [&](engine::animation_player* ap, engine::node_3d* figur) { gemeldet += ap && figur; };
    w.h.einrichten();
    ASSERT_EQ(w.h.zuschauer.size(), 7u);
    EXPECT_EQ(gemeldet, 7);
    std::vector<engine::mesh_instance*> meshes;
    w.stadt->find_child("Ring", false)->find_children_of_type<engine::mesh_instance>(meshes);
    int figur_teile = 0;
    // The figures' meshes are told from the ring's other meshes by their visibility range.
    for (auto* mi : meshes) figur_teile += mi->visibility_range_end() == hof_bau::ZUSCHAUER_SICHT;
    EXPECT_GT(figur_teile, 0);
}

TEST(hof_bau, shimmer_over_each_living_fire_light_only_from_level_1) {
    for (int stufe : {0, 1, 2}) {
        hof_welt w;
        w.h.einrichten();
        w.h.feuer[1].get()->queue_free();
        // The frame lets the queued deletion happen before hitze_flimmern goes through the list,
        // which leaves 4 - 1 = 3 living lights.
        w.tree.process_frame(0.016);
        hof_bau::hitze_flimmern(*w.stadt, w.h.feuer, stufe);
        std::vector<engine::mesh_instance*> hitze;
        for (const auto& c : w.stadt->children())
            if (c->name().rfind("Hitze", 0) == 0) hitze.push_back(static_cast<engine::mesh_instance*>(c.get()));
        ASSERT_EQ(hitze.size(), stufe >= 1 ? 3u : 0u) << "level " << stufe;
        for (auto* h : hitze) {
            EXPECT_EQ(h->visibility_range_end(), hof_bau::FLIMMERN_SICHT);
            EXPECT_FALSE(h->cast_shadow());
            EXPECT_NEAR(h->position().y, 2.3f, 1e-4f);
        }
    }
}

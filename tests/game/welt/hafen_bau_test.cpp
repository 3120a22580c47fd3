/*
 * Checks the harbour from its single parts up to the finished city. Floodlight places and one
 * block's sheds and container stacks are computed without a scene; then a full stadt is built in a
 * scene tree and its lists are read. Last, the quay barrier is put into a physics world and probed
 * with rays, which must end on the quay lines x = 468 and z = -468.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/shader_material.hpp"
#include "game/welt/hafen_bau.hpp"
#include "game/welt/stadt.hpp"
#include "game/welt/stadtplan.hpp"

using spiel::hafen_bau;

TEST(hafen_bau, the_floodlights_stand_in_pairs_along_both_quays) {
    const auto o = hafen_bau::flut_orte();
    ASSERT_EQ(o.size(), 24u);
    // The two quays take turns in the list, the east one at x = 463 first. The last place is the
    // twelfth on the north quay: x = 30 + 38 * 11 = 448.
    EXPECT_EQ(o[0], glm::vec3(463.f, 0.f, -20.f));
    EXPECT_EQ(o[1], glm::vec3(30.f, 0.f, -463.f));
    EXPECT_EQ(o[23], glm::vec3(30.f + 38.f * 11.f, 0.f, -463.f));
}

TEST(hafen_bau, every_harbour_block_has_one_or_two_sheds_that_never_share_a_north_face) {
    for (uint64_t saat = 1; saat < 200; ++saat) {
        // The generator and the three lists are new for each seed, so the counts below belong to
        // one block alone.
        engine::pcg32 z(saat);
        std::vector<spiel::haus> h;
        spiel::container_listen_t c;
        spiel::wand_strom w;
        hafen_bau::block_bauen(spiel::stadtplan::von({4, -4}), z, h, c, w);
        ASSERT_GE(h.size(), 1u);
        ASSERT_LE(h.size(), 2u);
        for (const auto& s : h) {
            EXPECT_EQ(s.art, 2);
            EXPECT_GE(s.groesse.y, 7.f);
            EXPECT_LE(s.groesse.y, 10.f);
        }
        // The north face is the centre's z minus half the depth. It is compared only when the two
        // widths add up to more than 62 m; narrower pairs may line up.
        if (h.size() == 2 && h[0].groesse.x + h[1].groesse.x > 62.f) {
            EXPECT_NE(h[0].mitte.z - h[0].groesse.z * 0.5f, h[1].mitte.z - h[1].groesse.z * 0.5f) << saat;
        }
        // One collision box per stack, never more than four containers high.
        size_t boxen = 0;
        for (const auto& b : w.bloecke())
            for (const auto& x : b.boxen) {
                ++boxen;
                EXPECT_LE(x.groesse.y, 2.59f * 4.f + 1e-3f);
            }
        size_t n = 0;
        for (const auto& l : c) n += l.size();
        // A box stands for a stack of one to four containers, so 5 boxes allow 5 to 20 containers.
        EXPECT_GE(n, boxen);
        EXPECT_LE(n, boxen * 4);
    }
}

TEST(hafen_bau, the_city_has_fifteen_harbour_blocks_and_no_container_in_the_crane) {
    size_t hafen = 0;
    for (const auto& b : spiel::stadtplan::bloecke()) hafen += b.art == spiel::block_art::hafen;
    EXPECT_EQ(hafen, 15u);
    engine::scene_tree tree;
    auto* s = tree.root()->make_child<spiel::stadt>();
    size_t container = 0;
    for (const auto& l : s->container_listen)
        for (const auto& c : l) {
            ++container;
            EXPECT_FALSE(std::abs(c.mitte.x - 320.f) < 4.6f && std::abs(c.mitte.z + 240.f) < 2.8f) << c.mitte.x;
            // The harbour corner's story courtyard has rows, no yard.
            EXPECT_FALSE(std::abs(c.mitte.x - 400.f) < 32.f && std::abs(c.mitte.z + 400.f) < 32.f);
        }
    EXPECT_GT(container, 500u);
    // Ground, facades, floodlight pool and halo, the lamps' four, the pictures, the water.
    std::vector<std::string> namen;
    for (const auto& m : *s->shader_materialien) namen.push_back(m->name);
    // The order counts as well as the names: the house and lamp tests read this list by position,
    // the facade at 1 and the lamps' four from 4 to 7.
    const std::vector<std::string> SOLL = {"stadt_boden", "stadt_haus",  "lichtkegel", "lichthof",  "lichtkegel",
                                           "lichthof",    "lichtschein", "spiegelung", "hologramm", "wasser"};
    EXPECT_EQ(namen, SOLL);
}

TEST(hafen_bau, the_quay_barrier_stops_her_at_the_edge_from_end_to_end) {
    engine::physics_world physik;
    engine::scene_tree tree;
    tree.set_service<engine::physics_world>(&physik);
    tree.root()->add_child(hafen_bau::kai_knoten());
    struct fall {
        glm::vec3 von, nach;
        float bei_x, bei_z;
    };
    // Walking east at z = 0, and at the far ends of both quays past the outer streets.
    const fall FAELLE[] = {{{400.f, 1.f, 0.f}, {500.f, 1.f, 0.f}, 468.f, 0.f},
                           {{400.f, 1.f, 445.f}, {500.f, 1.f, 445.f}, 468.f, 445.f},
                           {{-445.f, 1.f, -400.f}, {-445.f, 1.f, -500.f}, -445.f, -468.f}};
    for (const auto& f : FAELLE) {
        auto hit = physik.ray_cast(f.von, f.nach);
        ASSERT_TRUE(hit.has_value()) << f.von.x << " " << f.von.z;
        EXPECT_NEAR(hit->point.x, f.bei_x, 0.01f);
        EXPECT_NEAR(hit->point.z, f.bei_z, 0.01f);
    }
    // The barrier is destroyed while the physics world is still registered, and the service is
    // cleared after that. physik is declared before tree, so it also outlives it.
    tree.root()->remove_child(tree.root()->get_node("Kai")).reset();
    tree.set_service<engine::physics_world>(nullptr);
}

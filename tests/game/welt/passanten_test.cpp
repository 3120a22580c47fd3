// Pedestrians: the crowd size by level and hour, placement, flight and watching at a fight, the
// ring walk and its crossings, and waiting for her.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "game/gemeinsam/tageszeit_ziel.hpp"
#include "game/welt/passant.hpp"
#include "game/welt/passant_modelle.hpp"
#include "game/welt/passanten.hpp"

using namespace spiel;

TEST(passanten, the_crowd_by_level_and_hour) {
    struct fall {
        int anzahl;
        float uhr;
        int gewollt;
    };
    const fall faelle[] = {
        {20, 12.f, 20},   {20, 20.f, 28},  {20, 3.f, 12},   // level 1: day, evening, after two
        {28, 12.f, 28},   {28, 21.f, 39},  {12, 19.f, 16},  // levels 2 and 0
        {7, 22.f, 9},     {20, -1.f, 20},                   // the saving mode; no clock
        {20, 18.99f, 20}, {20, 1.99f, 28}, {20, 2.f, 12},  {20, 5.99f, 12}, {20, 6.f, 20},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(passanten::gewollt(f.anzahl, f.uhr), f.gewollt) << f.anzahl << " at " << f.uhr;
}

TEST(passant, an_edge_block_never_crosses_out_and_an_inner_one_takes_the_nearest_corner) {
    struct fall {
        block_index block;
        int ecke;
        float achse;  // < 0.5 crosses along x
        block_index danach;
        int ecke_danach;
    };
    const fall faelle[] = {
        {{5, 0}, 0, 0.2f, {5, 0}, 1},    // east edge, outward along x: walks on along its ring
        {{0, -5}, 2, 0.8f, {0, -5}, 3},  // north edge, outward along z
        {{5, 5}, 0, 0.8f, {5, 5}, 1},    // the corner block both ways
        {{0, 0}, 0, 0.2f, {1, 0}, 1},    // inside: across the street to the neighbour's near corner
        {{0, 0}, 3, 0.8f, {0, -1}, 0},
    };
    for (const auto& f : faelle) {
        passant p;
        p.block = f.block;
        p.ecke = f.ecke;
        p.richtung = 1;
        p.set_position(passant::ecke_punkt(f.block, f.ecke));
        p.naechstes_ziel(0.1f, f.achse);
        EXPECT_EQ(p.block, f.danach) << f.block.x << ", " << f.block.z;
        EXPECT_EQ(p.ecke, f.ecke_danach) << f.block.x << ", " << f.block.z;
        EXPECT_EQ(p.ziel, passant::ecke_punkt(p.block, p.ecke));
    }
}

TEST(passant, waits_for_her_on_foot_ahead_but_not_for_her_car) {
    for (bool zu_fuss : {true, false}) {
        passant p;
        p.block = {0, 0};
        p.set_position({0.f, 0.f, 33.9f});
        p.ziel = passant::ecke_punkt({0, 0}, 0);  // east along the south ring
        const glm::vec3 sie{1.f, 0.f, 33.9f};
        for (int i = 0; i < 30; ++i) p.schritt(1.0 / 60, sie, zu_fuss);
        if (zu_fuss) {
            EXPECT_EQ(p.position().x, 0.f);
            EXPECT_GT(p.warten, 0.f);
        } else {
            EXPECT_GT(p.position().x, 0.5f);
        }
    }
}

TEST(passant, a_flight_runs_away_then_picks_one_next_corner) {
    passant p;
    p.block = {0, 0};
    p.ecke = 0;
    p.richtung = 1;
    const glm::vec3 start{20.f, 0.f, 33.9f};
    p.set_position(start);
    p.ziel = passant::ecke_punkt({0, 0}, 0);
    p.flieht = 5.f;
    p.weg_von = start - glm::vec3(3.f, 0.f, 0.f);
    int wechsel = 0;
    block_index b = p.block;
    int e = p.ecke;
    for (int i = 0; i < 60 * 5 + 30; ++i) {
        p.schritt(1.0 / 60, {-100.f, 0.f, 0.f}, false);
        if (p.block != b || p.ecke != e) ++wechsel, b = p.block, e = p.ecke;
    }
    // 4.2 m/s straight away for five seconds, then one new target: no jumping round the block.
    EXPECT_GT(p.position().x, start.x + 15.f);
    EXPECT_EQ(wechsel, 1);
}

namespace {
struct passanten_welt {
    engine::physics_world physik;
    engine::scene_tree tree;
    passanten* m = nullptr;
    passanten_welt() {
        tree.set_service<engine::physics_world>(&physik);
        m = tree.root()->add_child(std::make_unique<passanten>());
    }
    ~passanten_welt() {
        tree.root()->remove_child(m).reset();
        tree.set_service<engine::physics_world>(nullptr);
    }
    passant* einer(glm::vec3 ort) {
        auto p = std::make_unique<passant>();
        p->block = block_von(ort);
        p->set_position(ort);
        p->ziel = passant::ecke_punkt(p->block, 0);
        return m->add_child(std::move(p));
    }
};
}  // namespace

TEST(passanten, a_fight_sends_the_close_ones_running_and_the_farther_ones_watching) {
    passanten_welt w;
    const glm::vec3 sie{0.f, 0.f, 40.f};
    auto* nah = w.einer(sie + glm::vec3(10.f, 0.f, 0.f));
    auto* mittel = w.einer(sie + glm::vec3(20.f, 0.f, 0.f));
    auto* weit = w.einer(sie + glm::vec3(40.f, 0.f, 0.f));
    w.m->anzahl = 0;
    w.m->durchgang(sie, true);
    EXPECT_GE(nah->flieht, 4.f);
    EXPECT_LE(nah->flieht, 7.f);
    EXPECT_EQ(nah->gafft, 0.f);
    EXPECT_EQ(mittel->gafft, 2.f);
    EXPECT_EQ(mittel->flieht, 0.f);
    EXPECT_EQ(weit->gafft, 0.f);
    // A fleeing one stays fleeing; the watcher resumes 2 s after the fight.
    nah->set_position(sie + glm::vec3(20.f, 0.f, 0.f));
    w.m->durchgang(sie, true);
    EXPECT_EQ(nah->gafft, 0.f);
    const glm::vec3 steht = mittel->position();
    for (int i = 0; i < 60; ++i) mittel->schritt(1.0 / 60, sie, true);
    EXPECT_EQ(mittel->position(), steht);
    for (int i = 0; i < 66; ++i) mittel->schritt(1.0 / 60, sie, true);
    EXPECT_NE(mittel->position(), steht);
}

TEST(passanten, new_ones_appear_in_the_band_out_of_her_sight) {
    passanten_welt w;
    const glm::vec3 sie{0.f, 0.f, 40.f};
    int gesetzt = 0;
    for (int i = 0; i < 40; ++i) gesetzt += w.m->platzieren(sie, passanten::NEU_MIN);
    EXPECT_GT(gesetzt, 5);
    for (auto* p : w.m->leute()) {
        const float d = glm::distance(glm::vec2(p->position().x, p->position().z), glm::vec2(sie.x, sie.z));
        EXPECT_GE(d, passanten::NEU_MIN);
        EXPECT_LE(d, passanten::NEU_MAX);
        EXPECT_TRUE(im_raster(p->block));
        EXPECT_GT(p->tempo, passant::TEMPO * 0.85f - 1e-4f);
        EXPECT_LT(p->tempo, passant::TEMPO * 1.15f + 1e-4f);
    }
}

TEST(passanten, the_day_clock_sets_how_many_walk) {
    passanten_welt w;
    const glm::vec3 sie{0.f, 0.f, 40.f};
    w.m->anzahl = 20;
    EXPECT_EQ(w.m->stunde(), -1.f);
    struct uhr_knoten : engine::node, tageszeit_ziel {
        uhr_knoten() : engine::node("Uhr") { add_to_group(GRUPPE); }
    };
    auto* uhr = w.tree.root()->make_child<uhr_knoten>();
    uhr->uhr = 20.f;
    EXPECT_EQ(w.m->stunde(), 20.f);
    for (int i = 0; i < 300; ++i) w.m->durchgang(sie, false);
    EXPECT_EQ(w.m->leute().size(), 28u);
    // After two fewer are wanted: those about stay until they are far behind her, and where she
    // goes next the crowd fills only to the smaller number.
    uhr->uhr = 3.f;
    for (int i = 0; i < 20; ++i) w.m->durchgang(sie, false);
    EXPECT_EQ(w.m->leute().size(), 28u);
    for (int i = 0; i < 300; ++i) w.m->durchgang({-300.f, 0.f, -300.f}, false);
    EXPECT_EQ(w.m->leute().size(), 12u);
    w.tree.root()->remove_child(uhr).reset();
}

TEST(passant_modelle, the_walkers_and_the_standing_share_a_model_while_anyone_holds_it) {
    std::weak_ptr<engine::mesh> geteilt;
    {
        passant_modelle gehende, stehende;
        if (gehende.leer()) GTEST_SKIP() << "no passer-by models";
        std::string datei;
        auto a = gehende.machen(5, &datei);
        auto b = stehende.machen(5 + passant_modelle::ANZAHL * uint32_t(gehende.dateien().size()));
        ASSERT_TRUE(a && b);
        EXPECT_EQ(datei, gehende.dateien()[5 % gehende.dateien().size()]);
        auto* ma = a->find_child_of_type<engine::mesh_instance>();
        auto* mb = b->find_child_of_type<engine::mesh_instance>();
        ASSERT_TRUE(ma && mb);
        EXPECT_EQ(ma->get_mesh(), mb->get_mesh());
        geteilt = ma->get_mesh();
    }
    // Gone with the last holder, so no later window draws meshes of a context that has ended.
    EXPECT_TRUE(geteilt.expired());
}

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/clock.hpp"
#include "engine/render/standard_material.hpp"
#include "game/welt/laternen.hpp"
#include "game/welt/material_liste.hpp"
#include "game/welt/stadt.hpp"
#include "game/welt/stadtplan.hpp"

using spiel::lampen_art;
using spiel::laternen;

namespace {

std::vector<glm::vec3> alle_punkte() {
    std::vector<glm::vec3> p;
    for (const auto& b : spiel::stadtplan::bloecke()) laternen::punkte_setzen(b.mitte, p);
    return p;
}

}  // namespace

TEST(laternen, the_city_has_1451_lamps_none_by_her_door_and_485_147_819_by_state) {
    const auto p = alle_punkte();
    ASSERT_EQ(p.size(), 1451u);
    for (const auto& q : p) EXPECT_GE(glm::distance(q, spiel::HEIM), 2.5f) << q.x << " " << q.z;
    // The one dropped is the south lamp in the middle of her block.
    const glm::vec3 weg{-160.f, 0.f, 80.f + 33.6f};
    EXPECT_EQ(std::count(p.begin(), p.end(), weg), 0);
    EXPECT_EQ(p.front(), glm::vec3(-420.f, 0.f, -433.6f));
    const laternen l = laternen::sortieren(p);
    EXPECT_EQ(l.kaputt.size(), 485u);
    EXPECT_EQ(l.flacker.size(), 147u);
    EXPECT_EQ(l.an.size(), 819u);
}

TEST(laternen, the_hash_reads_the_stored_floats_and_home_keeps_its_lamps_whole) {
    // Stored as float: 33.6 is not exactly representable, and the counts depend on it.
    const glm::vec3 erste{-420.f, 0.f, -433.6f};
    EXPECT_NEAR(laternen::hash(erste), 0.975, 0.001);
    struct fall {
        glm::vec3 p;
        lampen_art soll;
    };
    const fall FAELLE[] = {
        {{-140.f, 0.f, 113.6f}, lampen_art::an},  // hash below 0.34, within 40 m of home
        {{-160.f, 0.f, 126.4f}, lampen_art::an},
        {{-140.f, 0.f, 126.4f}, lampen_art::an},
        {{-180.f, 0.f, 126.4f}, lampen_art::flacker},  // hash about 0.413
        {erste, lampen_art::an},
    };
    for (const auto& f : FAELLE) EXPECT_EQ(laternen::art(f.p), f.soll) << f.p.x << " " << f.p.z;
    EXPECT_LT(laternen::hash({-140.f, 0.f, 113.6f}), 0.34);
    EXPECT_NEAR(laternen::hash({-180.f, 0.f, 126.4f}), 0.413, 0.001);
    EXPECT_GE(laternen::hash({-420.f, 0.f, -433.6f}), 0.0);
}

TEST(laternen, flickering_heads_go_dark_on_both_beats) {
    struct fall {
        double t;
        bool an;
    };
    // Dark while fract(0.37 t) <= 0.18 or fract(3.1 t) <= 0.12.
    const fall FAELLE[] = {{0.0, false}, {0.4, false}, {1.0, false}, {1.5, true}, {2.0, true}};
    for (const auto& f : FAELLE) EXPECT_EQ(laternen::flacker_an(f.t), f.an) << f.t;
    // About 0.49 s of every 2.70 s and 0.04 of every 0.32 dark: on roughly 72 % of the time.
    int an = 0, n = 0;
    for (double t = 0; t < 270.0; t += 0.001, ++n) an += laternen::flacker_an(t);
    EXPECT_NEAR(double(an) / n, 0.82 * 0.88, 0.01);
}

TEST(laternen, the_city_keeps_the_lit_lamps_and_blinks_the_flickering_heads_with_the_lit_ones) {
    engine::scene_tree tree;
    auto* s = tree.root()->make_child<spiel::stadt>();
    EXPECT_EQ(s->lampen.size(), 819u);
    EXPECT_EQ(s->lampen_kaputt.size(), 485u);
    EXPECT_EQ(s->lampen_flacker.size(), 147u);
    ASSERT_TRUE(s->lampen_mat && s->flacker_mat);
    EXPECT_NE(s->lampen_mat, s->flacker_mat);
    EXPECT_FLOAT_EQ(s->lampen_mat->emission_energy, 2.f);
    // The four light shaders follow the floodlights' two in the list, in their order.
    std::vector<std::string> namen;
    for (const auto& m : *s->shader_materialien) namen.push_back(m->name);
    ASSERT_GE(namen.size(), 8u);
    const std::vector<std::string> teil(namen.begin() + 4, namen.begin() + 8);
    EXPECT_EQ(teil, (std::vector<std::string>{"lichtkegel", "lichthof", "lichtschein", "spiegelung"}));
    // One batch per block and family; the pools only under lit lamps.
    size_t kegel = 0, koepfe = 0;
    for (const auto& b : s->stapel) {
        if (b.auftrag.familie == "Kegel") kegel += b.instanzen.size();
        if (b.auftrag.familie.rfind("Kopf", 0) == 0) koepfe += b.instanzen.size();
        for (const char* f : {"Kegel", "Mast", "Kopf", "KopfTot", "KopfFlacker", "Hof", "Schein", "Spiegel"})
            if (b.auftrag.familie == f) {
                EXPECT_FALSE(b.auftrag.schatten) << b.name;
            }
    }
    EXPECT_EQ(kegel, 819u);
    EXPECT_EQ(koepfe, 1451u);

    s->lampen_mat->emission_energy = 10.f;
    for (auto [ms, soll] : {std::pair{1500, 10.f}, std::pair{0, 0.5f}}) {
        engine::clock::fake_ms_since_start(ms);
        tree.process_frame(1.0 / 60);
        EXPECT_FLOAT_EQ(s->flacker_mat->emission_energy, soll) << ms;
    }
}

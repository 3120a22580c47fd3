// Decals, street furniture and litter: what each generator places, and what it must keep clear.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "game/welt/bodendreck.hpp"
#include "game/welt/heim_frei.hpp"
#include "game/welt/muell.hpp"
#include "game/welt/raster.hpp"
#include "game/welt/strassen_moebel.hpp"

using namespace spiel;

namespace {
bool alle_bilder(const char*) { return true; }
bool ohne_laub(const char* art) { return std::string(art) != "fleck_laub"; }

std::vector<dreck_fleck> der_art(const std::vector<dreck_fleck>& v, size_t art) {
    std::vector<dreck_fleck> out;
    for (const auto& f : v)
        if (f.art == art) out.push_back(f);
    return out;
}
}  // namespace

TEST(bodendreck, a_missing_picture_leaves_out_its_kind_and_moves_only_the_kinds_after_it) {
    engine::pcg32 a(77), b(77);
    const auto voll = bodendreck::setzen(a, false, alle_bilder);
    const auto ohne = bodendreck::setzen(b, false, ohne_laub);
    EXPECT_EQ(voll.size(), 4u * 121u * 6u);
    EXPECT_EQ(ohne.size(), 3u * 121u * 6u);
    EXPECT_TRUE(der_art(ohne, 2).empty());
    for (size_t art : {0u, 1u}) {
        const auto x = der_art(voll, art), y = der_art(ohne, art);
        ASSERT_EQ(x.size(), y.size());
        for (size_t i = 0; i < x.size(); ++i) EXPECT_EQ(x[i].ort, y[i].ort) << "kind " << art << " stain " << i;
    }
    EXPECT_NE(der_art(voll, 3).front().ort, der_art(ohne, 3).front().ort);
}

TEST(bodendreck, phones_get_three_per_block_and_kind_all_on_streets_and_kerbs) {
    engine::pcg32 z(77);
    const auto flecken = bodendreck::setzen(z, true, alle_bilder);
    EXPECT_EQ(flecken.size(), 4u * 121u * 3u);
    for (const auto& f : flecken) {
        // Off the block centre, one axis lies in a street or kerb band: never inside the houses.
        const glm::vec2 m = block_mitte(block_von(f.ort));
        const float qx = std::abs(f.ort.x - m.x), qz = std::abs(f.ort.z - m.y);
        EXPECT_GE(std::max(qx, qz), 34.5f - 1e-3f) << f.ort.x << ", " << f.ort.z;
        EXPECT_GE(f.ort.y, 0.03f);
        EXPECT_LE(f.ort.y, 0.04f);
    }
}

TEST(strassen_moebel, collision_boxes_turn_with_the_item) {
    struct fall {
        size_t art;
        float gier;
        glm::vec3 groesse;
        glm::vec3 mitte;  // relative to the item's foot
    };
    const float pi = 3.14159265f;
    const fall faelle[] = {
        {0, 0.f, {1.8f, 1.0f, 0.5f}, {0.f, 0.5f, -0.05f}},             // a bench on a south kerb
        {0, pi, {1.8f, 1.0f, 0.5f}, {0.f, 0.5f, 0.05f}},               // on a north kerb, back to the block
        {0, pi * 0.5f, {0.5f, 1.0f, 1.8f}, {-0.05f, 0.5f, 0.f}},       // on an east kerb, across
        {4, pi * 0.5f + 0.3f, {0.6f, 1.0f, 0.95f}, {0.f, 0.5f, 0.f}},  // a cart turned askew stays across
        {3, 0.35f, {3.4f, 2.0f, 0.2f}, {0.f, 1.0f, 0.f}},              // a fence askew keeps its size
    };
    for (const auto& f : faelle) {
        const glm::vec3 fuss{100.f, 0.f, 36.3f};
        const wand_box b = strassen_moebel::box(f.art, fuss, f.gier);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.groesse[i], f.groesse[i], 1e-5f) << strassen_moebel::ARTEN[f.art].name << " yaw " << f.gier;
            EXPECT_NEAR(b.mitte[i] - fuss[i], f.mitte[i], 1e-5f)
                << strassen_moebel::ARTEN[f.art].name << " yaw " << f.gier;
        }
    }
}

TEST(strassen_moebel, items_stand_on_the_kerb_lines_backs_to_their_block_and_off_her_home) {
    engine::pcg32 z(3417);
    const auto stuecke = strassen_moebel::setzen(z);
    // About 0.55 of 8 tries in each of 121 blocks.
    EXPECT_GT(stuecke.size(), 420u);
    EXPECT_LT(stuecke.size(), 650u);
    std::set<size_t> arten;
    for (const auto& s : stuecke) {
        arten.insert(s.art);
        const glm::vec2 m = block_mitte(block_von(s.ort));
        const glm::vec2 zum_block = glm::normalize(m - glm::vec2(s.ort.x, s.ort.z));
        // The mesh's back (-z) turned by the yaw.
        const glm::vec2 ruecken{-std::sin(s.gier), -std::cos(s.gier)};
        EXPECT_GT(glm::dot(zum_block, ruecken), 0.f);
        EXPECT_NEAR(std::max(std::abs(s.ort.x - m.x), std::abs(s.ort.z - m.y)), BORD_LINIE, 1e-3f);
        EXPECT_TRUE(heim_frei::frei({s.box.mitte.x, s.box.mitte.z}, {s.box.groesse.x * 0.5f, s.box.groesse.z * 0.5f}));
    }
    EXPECT_EQ(arten.size(), strassen_moebel::ARTEN.size());
}

TEST(strassen_moebel, an_item_dropped_at_her_home_keeps_the_stream_where_it_was) {
    // The same stream with and without the home rule ends at the same state: dropping an item
    // costs no draws and makes none.
    engine::pcg32 z(3417);
    strassen_moebel::setzen(z);
    engine::pcg32 nachbau(3417);
    for (size_t art = 0; art < strassen_moebel::ARTEN.size(); ++art)
        for (int b = 0; b < 121; ++b)
            for (int v = 0; v < strassen_moebel::ARTEN[art].versuche; ++v) {
                if (nachbau.randf() < strassen_moebel::LEER) continue;
                nachbau.randf(), nachbau.randf(), nachbau.randf();
                if (strassen_moebel::ARTEN[art].wackelt) nachbau.randf();
            }
    EXPECT_EQ(z.state(), nachbau.state());
}

TEST(heim_frei, footprints_on_her_door_or_car_spot_are_refused) {
    struct fall {
        glm::vec2 mitte, halb;
        bool frei;
    };
    const fall faelle[] = {
        {{-156.f, 116.3f}, {0.3f, 0.3f}, false},    // on her car spot
        {{-152.5f, 116.3f}, {0.9f, 0.25f}, false},  // a bench reaching into its end
        {{-160.f, 113.6f}, {0.3f, 0.3f}, false},    // on the door step
        {{-160.f, 116.5f}, {1.7f, 0.25f}, false},   // a fence across the pavement before the door
        {{-150.f, 116.3f}, {0.9f, 0.25f}, true},    // further along the kerb
        {{-166.f, 113.6f}, {0.35f, 0.35f}, true},   // a bag by the next house
    };
    for (const auto& f : faelle) EXPECT_EQ(heim_frei::frei(f.mitte, f.halb), f.frei) << f.mitte.x << ", " << f.mitte.y;
}

TEST(muell, heaps_lie_on_the_pavement_leave_the_courtyard_alleys_and_her_door_clear) {
    engine::pcg32 z(3417);
    const auto teile = muell::verteilen(z);
    // 121 blocks, 4 sides, 6.5 heaps of 6 items on average.
    EXPECT_GT(teile.size(), 15000u);
    EXPECT_LT(teile.size(), 23000u);
    int formen[4] = {};
    for (const auto& t : teile) {
        ++formen[t.form];
        const glm::vec3 p = t.daten.origin();
        const glm::vec2 m = block_mitte(block_von(p));
        const float aussen = std::max(std::abs(p.x - m.x), std::abs(p.z - m.y));
        EXPECT_GE(aussen, 32.f);
        EXPECT_LE(aussen, 35.01f);
        EXPECT_TRUE(heim_frei::frei({p.x, p.z}, {0.35f, 0.35f}));
        for (const glm::vec2 hof : STORY_BLOECKE) {
            // The heap centres keep 5.5 m clear; their items spill at most 1.4 m into it.
            const bool vor_gasse = p.z > hof.y + 31.f && p.z < hof.y + 36.f;
            if (vor_gasse) {
                EXPECT_GE(std::abs(p.x - hof.x), 5.5f - 1.4f) << "courtyard " << hof.x << ", " << hof.y;
            }
        }
    }
    // Bags about half, cartons a fifth, bins a tenth, paper a fifth.
    const float n = float(teile.size());
    EXPECT_NEAR(float(formen[0]) / n, 0.5f, 0.03f);
    EXPECT_NEAR(float(formen[1]) / n, 0.2f, 0.03f);
    EXPECT_NEAR(float(formen[2]) / n, 0.1f, 0.03f);
    EXPECT_NEAR(float(formen[3]) / n, 0.2f, 0.03f);
}

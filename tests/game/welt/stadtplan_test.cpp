#include <gtest/gtest.h>

#include <set>

#include "game/welt/raster.hpp"
#include "game/welt/stadtplan.hpp"
#include "game/welt/zufall_stroeme.hpp"

using spiel::block_art;
using spiel::block_index;
using spiel::stadtplan;

TEST(raster, block_index_of_points_with_halves_going_away_from_zero) {
    struct fall {
        float x, z;
        block_index b;
    };
    const fall FAELLE[] = {
        {0.f, 0.f, {0, 0}},        {120.f, 0.f, {2, 0}},      // on the street: 1.5 goes to 2
        {-120.f, 0.f, {-2, 0}},    {40.f, 40.f, {1, 1}},      // a crossing: both halves outwards
        {-40.f, -40.f, {-1, -1}},  {39.99f, 0.f, {0, 0}},     // just inside the street's near half
        {-160.f, 113.6f, {-2, 1}}, {432.f, -432.f, {5, -5}},  // home; the city's corner
        {440.f, 0.f, {6, 0}},                                 // the outer street is outside the grid
    };
    for (const auto& f : FAELLE) {
        EXPECT_EQ(spiel::block_von(f.x, f.z), f.b) << f.x << ", " << f.z;
        EXPECT_EQ(spiel::block_von(glm::vec3(f.x, 7.f, f.z)), f.b);
    }
    EXPECT_FALSE(spiel::im_raster({6, 0}));
    EXPECT_TRUE(spiel::im_raster({-5, 5}));
    EXPECT_EQ(spiel::block_mitte({-2, 1}), glm::vec2(-160.f, 80.f));
}

TEST(stadtplan, rules_in_order_courtyard_before_harbour_before_centre) {
    struct fall {
        block_index b;
        block_art art;
        int kapitel;
        bool zentrum;
    };
    const fall FAELLE[] = {
        {{0, 0}, block_art::hof, 1, true},  // the first courtyard takes the centre rule too
        {{2, 3}, block_art::hof, 2, false},      {{-4, 3}, block_art::hof, 3, false},
        {{5, -5}, block_art::hof, 4, false},  // in the harbour corner, still a courtyard
        {{-4, -3}, block_art::hof, 5, false},    {{4, -5}, block_art::hafen, 0, false},
        {{1, -5}, block_art::hafen, 0, false},   // cz <= -320 alone is enough
        {{5, -1}, block_art::hafen, 0, false},   // cx >= 320 alone is enough
        {{1, -3}, block_art::normal, 0, false},  // east and north, but neither far enough
        {{0, -5}, block_art::normal, 0, false},  // cx = 0 is not east
        {{5, 0}, block_art::normal, 0, false},   // cz = 0 is not north
        {{-5, -5}, block_art::normal, 0, false}, {{-2, 1}, block_art::normal, 0, false},  // home's block
    };
    for (const auto& f : FAELLE) {
        auto p = stadtplan::von(f.b);
        EXPECT_EQ(p.art, f.art) << f.b.x << ", " << f.b.z;
        EXPECT_EQ(p.kapitel, f.kapitel) << f.b.x << ", " << f.b.z;
        EXPECT_EQ(p.zentrum, f.zentrum) << f.b.x << ", " << f.b.z;
        EXPECT_EQ(p.mitte, spiel::block_mitte(f.b));
    }
}

TEST(stadtplan, holds_121_blocks_in_build_order_with_exactly_the_15_harbour_blocks) {
    const auto& alle = stadtplan::bloecke();
    ASSERT_EQ(alle.size(), 121u);
    EXPECT_EQ(alle.front().index, (block_index{-5, -5}));
    EXPECT_EQ(alle[1].index, (block_index{-5, -4}));  // bz runs inside
    EXPECT_EQ(alle[11].index, (block_index{-4, -5}));
    EXPECT_EQ(alle.back().index, (block_index{5, 5}));

    std::set<std::pair<int, int>> hafen, hoefe;
    int zentren = 0;
    for (const auto& b : alle) {
        if (b.art == block_art::hafen) hafen.insert({int(b.mitte.x), int(b.mitte.y)});
        if (b.art == block_art::hof) hoefe.insert({int(b.mitte.x), int(b.mitte.y)});
        zentren += b.zentrum;
    }
    const std::set<std::pair<int, int>> HAFEN = {{80, -400},  {80, -320},  {160, -400}, {160, -320}, {240, -400},
                                                 {240, -320}, {320, -400}, {320, -320}, {320, -240}, {320, -160},
                                                 {320, -80},  {400, -320}, {400, -240}, {400, -160}, {400, -80}};
    EXPECT_EQ(hafen, HAFEN);
    const std::set<std::pair<int, int>> HOEFE = {{0, 0}, {160, 240}, {-320, 240}, {400, -400}, {-320, -240}};
    EXPECT_EQ(hoefe, HOEFE);
    EXPECT_EQ(zentren, 1);
}

TEST(zufall_stroeme, each_stream_has_its_seed_and_streams_with_one_seed_run_apart) {
    spiel::zufall_stroeme s;
    ASSERT_EQ(s.TABELLE.size(), 5u);
    const char* NAMEN[] = {"zufall", "dreck", "moebel", "hologramme", "skyline"};
    const uint64_t SAATEN[] = {3417, 77, 3417, 77777, 3417};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_STREQ(s.TABELLE[i].name, NAMEN[i]);
        EXPECT_EQ(s.TABELLE[i].saat, SAATEN[i]);
    }
    EXPECT_EQ(s.TABELLE[0].saat, spiel::SAAT);
    engine::pcg32 ref(3417);
    const uint32_t erste = ref.next_u32();
    // The furniture stream is a second generator: draws from the main stream do not move it.
    for (int i = 0; i < 10; ++i) s.zufall.next_u32();
    EXPECT_EQ(s.moebel.next_u32(), erste);
    EXPECT_EQ(spiel::zufall_stroeme::skyline().next_u32(), erste);
    EXPECT_EQ(engine::pcg32(77).next_u32(), s.dreck.next_u32());
    EXPECT_EQ(engine::pcg32(77777).next_u32(), s.hologramme.next_u32());
    // Seeding again starts every stream over.
    s.saeen();
    EXPECT_EQ(s.zufall.next_u32(), erste);
}

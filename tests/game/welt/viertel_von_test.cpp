/*
 * Pins the mapping from a world position to a district number 0 to 4 at the edges where it
 * switches, then holds the landmark table and the index check to the same numbering.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/welt/viertel_tabellen.hpp"

using spiel::viertel_tabellen;

TEST(viertel_von, districts_at_their_boundaries) {
    struct fall {
        glm::vec3 p;
        int viertel;
    };
    // District 0 is the square up to 120 on both axes, edges included. Outside it the signs of x
    // and z decide, with 0 counted as positive: (0, 121) gives 4, (-0.01, 121) gives 2.
    const fall FAELLE[] = {
        {{120, 0, 120}, 0},     {{-120, 0, -120}, 0},   {{120, 0, -120}, 0},   {{0, 0, 0}, 0},
        {{120.01f, 0, 0}, 4},   {{-121, 0, 0}, 2},      {{0, 0, -121}, 3},     {{-121, 0, -121}, 1},
        {{0, 0, 121}, 4},       {{-0.01f, 0, 121}, 2},  {{121, 0, -0.01f}, 3}, {{121, 0, 0}, 4},
        {{-400, 0, 400}, 2},    {{400, 0, -400}, 3},    {{-400, 0, -400}, 1},  {{400, 0, 400}, 4},
        {{-160, 0, 113.6f}, 2}, {{-119, 0, 113.6f}, 0},  // her home lies in district 2
    };
    for (const fall& f : FAELLE) EXPECT_EQ(viertel_tabellen::viertel_von(f.p), f.viertel) << f.p.x << ", " << f.p.z;
    // Only x and z count.
    EXPECT_EQ(viertel_tabellen::viertel_von({-121, 500, 0}), 2);
    EXPECT_EQ(viertel_tabellen::viertel_von({-121, -500, 0}), 2);
}

TEST(viertel_von, every_landmark_and_courtyard_lies_in_its_district) {
    for (const auto& w : viertel_tabellen::WAHRZEICHEN) {
        EXPECT_EQ(viertel_tabellen::viertel_von(w.ort), w.viertel) << w.name;
        // On a block centre: the courtyard of its block.
        EXPECT_EQ(std::fmod(w.ort.x, 80.f), 0.f) << w.name;
        EXPECT_EQ(std::fmod(w.ort.z, 80.f), 0.f) << w.name;
    }
    // The five story courtyards and the districts the chapters are told in.
    const std::pair<glm::vec3, int> HOEFE[] = {
        {{0, 0, 0}, 0}, {{160, 0, 240}, 4}, {{-320, 0, 240}, 2}, {{400, 0, -400}, 3}, {{-320, 0, -240}, 1}};
    for (const auto& [ort, v] : HOEFE) EXPECT_EQ(viertel_tabellen::viertel_von(ort), v);
}

TEST(viertel_von, only_the_five_rows_are_valid_indices) {
    // 1LL << 40 cut to 32 bits would be 0, a valid row, so the check has to see the full 64-bit
    // value.
    for (long long i : {-1LL, 5LL, 7LL, 1LL << 40}) EXPECT_FALSE(viertel_tabellen::gueltig(i)) << i;
    for (long long i = 0; i < 5; ++i) EXPECT_TRUE(viertel_tabellen::gueltig(i));
}

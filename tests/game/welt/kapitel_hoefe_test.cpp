// The story and the city name the same five places: each chapter is fought in its courtyard.
#include <gtest/gtest.h>

#include "game/kampf/kapitel_tabellen.hpp"
#include "game/welt/stadtplan.hpp"

TEST(kapitel_hoefe, every_chapter_place_is_the_courtyard_of_that_chapter) {
    int hoefe = 0;
    for (const spiel::block_plan& b : spiel::stadtplan::bloecke()) {
        if (b.kapitel == 0) continue;
        ++hoefe;
        EXPECT_EQ(b.art, spiel::block_art::hof);
        const glm::vec3& ort = spiel::kapitel_tabellen::KAPITEL_ORTE[size_t(b.kapitel - 1)];
        EXPECT_EQ(b.mitte, glm::vec2(ort.x, ort.z)) << "chapter " << b.kapitel;
    }
    EXPECT_EQ(hoefe, spiel::kapitel_tabellen::KAPITEL);
}

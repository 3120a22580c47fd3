#include <gtest/gtest.h>

#include "game/welt/strassen_route.hpp"

using spiel::strassen_route;

namespace {

void gleich(const strassen_route::punkte& ist, const strassen_route::punkte& soll) {
    for (size_t i = 0; i < soll.size(); ++i) {
        EXPECT_FLOAT_EQ(ist[i].x, soll[i].x) << "point " << i;
        EXPECT_FLOAT_EQ(ist[i].y, soll[i].y) << "point " << i;
        EXPECT_FLOAT_EQ(ist[i].z, soll[i].z) << "point " << i;
    }
}

}  // namespace

TEST(strassen_route, nearest_street_line_takes_halves_away_from_zero) {
    const std::pair<float, float> FAELLE[] = {
        {0, -40},     {0.01f, 40},  {39, 40},      {40, 40},   {79, 40},   {80, 120},
        {81, 120},    {120, 120},   {160, 200},    {240, 280}, {-40, -40}, {-80, -120},
        {-160, -200}, {-200, -200}, {-0.01f, -40}, {440, 440}, {500, 520},
    };
    for (auto [v, s] : FAELLE) EXPECT_FLOAT_EQ(strassen_route::strasse_nahe(v), s) << v;
}

TEST(strassen_route, from_inside_a_block_onto_the_nearer_street_and_back_the_other_way) {
    const glm::vec3 hof{10, 0, 25}, ziel{190, 0.2f, -100};
    // From the courtyard the street z = 40 is nearer (15 m) than x = 40 (30 m).
    gleich(strassen_route::route(hof, ziel),
           {hof, glm::vec3(10, 0, 40), glm::vec3(200, 0, 40), glm::vec3(200, 0, -100), ziel});
    // Back: the street x = 200 is nearer (10 m) than z = -120 (20 m), so the L turns the other way.
    gleich(strassen_route::route(ziel, hof),
           {ziel, glm::vec3(200, 0, -100), glm::vec3(200, 0, 40), glm::vec3(10, 0, 40), hof});
}

TEST(strassen_route, a_tie_between_two_streets_takes_the_east_west_street) {
    const glm::vec3 mitte{0, 0, 0}, ziel{300, 0, 90};
    gleich(strassen_route::route(mitte, ziel),
           {mitte, glm::vec3(0, 0, -40), glm::vec3(280, 0, -40), glm::vec3(280, 0, 90), ziel});
}

TEST(strassen_route, turn_texts_at_each_distance_band) {
    const glm::vec3 ziel{205, 0, -150};
    struct fall {
        glm::vec3 heldin;
        std::string text;
    };
    // East along z = 40, then north on x = 200 to the target.
    const fall FAELLE[] = {
        {{0, 0, 40}, "In 200 m links abbiegen"},
        {{-5, 0, 40}, "In 210 m links abbiegen"},  // 205: halves go up
        {{-4.9f, 0, 40}, "In 200 m links abbiegen"},
        {{-199, 0, 40}, "In 400 m links abbiegen"},  // 399 m: still told
        {{-201, 0, 40}, "Ziel in 600 m"},            // corner beyond 400 m: the whole way (596 m)
        // The corner 5 m ahead is taken already; the next one, 190 m on, is a right turn.
        {{195, 0, 40}, "In 190 m rechts abbiegen"},
    };
    for (const fall& f : FAELLE)
        EXPECT_EQ(strassen_route::navi_ansage(f.heldin, strassen_route::route(f.heldin, ziel)), f.text)
            << f.heldin.x << ", " << f.heldin.z;
}

TEST(strassen_route, a_target_on_her_own_street_skips_the_empty_corners) {
    const glm::vec3 heldin{0, 0, 40};
    auto r = strassen_route::route(heldin, {300, 0, 40});
    EXPECT_EQ(strassen_route::navi_ansage(heldin, r), "Ziel in 300 m");
    // Less than 25 m in all has arrived, however the legs lie.
    r = strassen_route::route({40, 0, 35}, {40, 0, 45});
    EXPECT_EQ(strassen_route::navi_ansage({40, 0, 35}, r), "Ziel erreicht");
}

TEST(strassen_route, the_template_fills_a_translated_text_too) {
    const glm::vec3 heldin{0, 0, 40};
    const auto a = strassen_route::navi_vorlage(heldin, strassen_route::route(heldin, {205, 0, -150}));
    EXPECT_EQ(a.vorlage, "In %d m links abbiegen");
    EXPECT_EQ(a.meter, 200);
    EXPECT_EQ(a.fuellen("Turn left in %d m"), "Turn left in 200 m");
    const strassen_route::ansage da{"Ziel erreicht"};
    EXPECT_EQ(da.fuellen("Destination reached"), "Destination reached");
    const std::pair<float, int> ZEHNER[] = {{0, 0}, {4.99f, 0}, {5, 10}, {15, 20}, {694.9f, 690}, {695, 700}};
    for (auto [m, z] : ZEHNER) EXPECT_EQ(strassen_route::auf_zehn(m), z) << m;
}

// The objective marker's rules: where the arrow aims and how it turns, its text, when the travel
// button shows and where the journey ends.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "game/geschichte/ziel.hpp"
#include "game/welt/strassen_route.hpp"

using spiel::ziel;

TEST(ziel_regeln, the_arrow_aims_at_the_first_route_point_beyond_eight_metres_on_the_ground) {
    const glm::vec3 p{0, 0, 0}, z{50, 0, 50};
    const spiel::strassen_route::punkte weit{{p, {3, 0, 0}, {50, 0, 0}, {50, 0, 40}, z}};
    EXPECT_EQ(ziel::naechster_punkt_aus(p, weit), glm::vec3(50, 0, 0)) << "a corner 3 m off is already taken";
    // The point 100 m up is only 5 m away measured on the ground, so it is passed over for the one
    // at 9 m. A repeated corner does no harm.
    const spiel::strassen_route::punkte hoch{{p, {0, 100, 5}, {9, 0, 0}, {9, 0, 0}, z}};
    EXPECT_EQ(ziel::naechster_punkt_aus(p, hoch), glm::vec3(9, 0, 0)) << "height does not count";
    const spiel::strassen_route::punkte nah{{p, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}};
    EXPECT_EQ(ziel::naechster_punkt_aus(p, nah), glm::vec3(4, 0, 0)) << "all within 8 m: the place";
}

// The matrix is the camera's pose in the world, not a view matrix. Angles are radians, positive to
// the right: (-10, 0, -10) is as far left as ahead and gives minus a quarter of pi. A point
// straight behind must give plus pi, since minus pi would fail the comparison.
TEST(ziel_regeln, the_arrow_points_up_for_straight_ahead_and_turns_with_the_camera) {
    const glm::mat4 gerade(1.f);  // at the origin looking along -z
    const glm::mat4 links_gedreht = glm::rotate(glm::mat4(1.f), float(M_PI) / 2, glm::vec3(0, 1, 0));  // looks along -x
    struct fall {
        glm::mat4 kamera;
        glm::vec3 punkt;
        float winkel;
    } faelle[] = {
        {gerade, {0, 0, -10}, 0.f},
        {gerade, {10, 0, 0}, float(M_PI) / 2},
        {gerade, {-10, 0, -10}, -float(M_PI) / 4},
        {gerade, {0, 0, 10}, float(M_PI)},
        {gerade, {0, 30, -10}, 0.f},  // above the view line: still straight ahead
        {links_gedreht, {-10, 0, 0}, 0.f},
        {links_gedreht, {0, 0, -10}, float(M_PI) / 2},
    };
    for (const auto& f : faelle)
        EXPECT_NEAR(ziel::pfeil_winkel(f.kamera, f.punkt), f.winkel, 1e-4f) << f.punkt.x << " " << f.punkt.z;
}

TEST(ziel_regeln, a_turn_replaces_the_metres_unless_it_tells_the_destination) {
    struct fall {
        const char *ansage, *vorlage;
        float meter;
        const char* text;
    } faelle[] = {
        {"", "", 42.7f, "Der Hinterhof  ·  42 m"},
        {"In 120 m rechts abbiegen", "In %d m rechts abbiegen", 300.f, "In 120 m rechts abbiegen  ·  Der Hinterhof"},
        {"In 80 m turn left", "In %d m links abbiegen", 300.f, "In 80 m turn left  ·  Der Hinterhof"},
        {"Ziel in 90 m", "Ziel in %d m", 95.f, "Der Hinterhof  ·  95 m"},
        {"Destination reached", "Ziel erreicht", 31.f, "Der Hinterhof  ·  31 m"},
    };
    for (const auto& f : faelle) EXPECT_EQ(ziel::text_aus("Der Hinterhof", f.ansage, f.vorlage, f.meter), f.text);
}

// The limit itself does not count: 250 m hides the button, 251 m shows it. The last four rows
// stand at 900 m and break one condition each.
TEST(ziel_regeln, the_travel_button_wants_her_on_foot_far_away_in_play_with_no_enemy_standing) {
    struct fall {
        bool da, auto_, pause, gegner;
        float meter;
        bool zeigen;
    } faelle[] = {
        {true, false, false, false, 251.f, true}, {true, false, false, false, 250.f, false},
        {true, true, false, false, 900.f, false}, {true, false, true, false, 900.f, false},
        {true, false, false, true, 900.f, false}, {false, false, false, false, 900.f, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ziel::knopf_zeigen(f.da, f.auto_, f.meter, f.pause, f.gegner), f.zeigen) << f.meter;
}

// The rows fit street lines at 40 m plus multiples of 80 m on both axes. Only the coordinate with
// the nearer line moves, and the height becomes 0.2 m. For z = 240, (240 - 40) / 80 = 2.5 rounds
// to 3 and gives 280; for 0, -0.5 rounds to -1 and gives -40.
TEST(ziel_regeln, the_journey_ends_on_the_nearer_street_line_through_the_block) {
    using spiel::strassen_route;
    struct fall {
        glm::vec3 ort, strasse;
    } faelle[] = {
        {{0, 0, 0}, {0, 0.2f, -40}},        // a block centre: both lines 40 m off, the east-west one
        {{160, 0, 240}, {160, 0.2f, 280}},  // halves go away from zero
        {{30, 5, 0}, {40, 0.2f, 0}},        // near the north-south line
        {{-5, 0, 35}, {-5, 0.2f, 40}},
    };
    for (const auto& f : faelle) {
        const glm::vec3 s = strassen_route::kampfort_strasse(f.ort);
        EXPECT_NEAR(glm::length(s - f.strasse), 0.f, 1e-4f) << f.ort.x << " " << f.ort.z;
    }
}

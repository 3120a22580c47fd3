// The self-driving arithmetic: directions at crossings (inside, on the edge, in a corner), the
// lane points through a crossing, the lane test, the wanted speeds of both drivers, waiting
// with horn and ghost time, and the placing progress.
#include <gtest/gtest.h>

#include <cmath>

#include "game/unterwegs/ki_regeln.hpp"

using spiel::ki_regeln;

namespace {

constexpr float DT = 1.f / 60;

bool gleich(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) { return glm::length(a - b) < eps; }

}  // namespace

TEST(ki_regeln, crossings_and_the_net) {
    EXPECT_TRUE(gleich(ki_regeln::kreuzung_pos({0, 0}), {40, 0, 40}));
    EXPECT_TRUE(gleich(ki_regeln::kreuzung_pos({-5, 4}), {-360, 0, 360}));
    EXPECT_TRUE(ki_regeln::im_netz({-5, 4}));
    EXPECT_FALSE(ki_regeln::im_netz({5, 0}));
    EXPECT_FALSE(ki_regeln::im_netz({0, -6}));
    // The right-hand side of +x is +z, of +z it is -x.
    EXPECT_TRUE(gleich(ki_regeln::rechts({1, 0, 0}), {0, 0, 1}));
    EXPECT_TRUE(gleich(ki_regeln::rechts({0, 0, 1}), {-1, 0, 0}));
}

TEST(ki_regeln, directions_offered_at_a_crossing) {
    struct zeile {
        const char* was;
        glm::ivec2 k, d;
        std::vector<glm::ivec2> soll;
    };
    const zeile ZEILEN[] = {
        {"inside: straight twice, right, left", {0, 0}, {1, 0}, {{1, 0}, {1, 0}, {0, 1}, {0, -1}}},
        {"on the east edge going east: the two turns", {4, 0}, {1, 0}, {{0, 1}, {0, -1}}},
        {"on the south edge going east: straight and left", {0, 4}, {1, 0}, {{1, 0}, {1, 0}, {0, -1}}},
        {"in the north-east corner going east: one turn", {4, -5}, {1, 0}, {{0, 1}}},
        {"in the south-west corner going south: one turn", {-5, 4}, {0, 1}, {{1, 0}}},
    };
    for (const auto& z : ZEILEN) {
        const auto w = ki_regeln::kandidaten(z.k, z.d);
        ASSERT_EQ(w.anzahl, int(z.soll.size())) << z.was;
        for (size_t i = 0; i < z.soll.size(); ++i) EXPECT_EQ(w.d[i], z.soll[i]) << z.was << " " << i;
    }
}

TEST(ki_regeln, lane_points_through_a_crossing) {
    // From crossing (0,0) heading east: the next crossing (1,0) stands at (120, 40).
    // wahl 0 of four takes straight on, 2 the right turn, 3 the left turn.
    const auto gerade = ki_regeln::planen({0, 0}, {1, 0}, 0);
    EXPECT_EQ(gerade.kreuzung, glm::ivec2(1, 0));
    EXPECT_EQ(gerade.richtung, glm::ivec2(1, 0));
    ASSERT_EQ(gerade.anzahl, 2);
    EXPECT_TRUE(gleich(gerade.punkte[0], {112, 0, 41.45f}));
    EXPECT_TRUE(gleich(gerade.punkte[1], {128, 0, 41.45f}));

    const auto rechts = ki_regeln::planen({0, 0}, {1, 0}, 2);
    EXPECT_EQ(rechts.richtung, glm::ivec2(0, 1));
    ASSERT_EQ(rechts.anzahl, 5);
    EXPECT_TRUE(gleich(rechts.punkte[0], {112, 0, 41.45f}));
    EXPECT_TRUE(gleich(rechts.punkte[4], {118.55f, 0, 48}));  // southbound lane is on the west side
    // The tight corner stays in its own lane: every curve point in the crossing's south-west
    // quarter, bending towards the corner (118.55, 41.45).
    for (int i = 1; i <= 3; ++i) {
        EXPECT_GT(rechts.punkte[size_t(i)].x, 112.f);
        EXPECT_LT(rechts.punkte[size_t(i)].x, 118.56f);
        EXPECT_GT(rechts.punkte[size_t(i)].z, 41.44f);
        EXPECT_LT(rechts.punkte[size_t(i)].z, 48.f);
    }
    EXPECT_TRUE(gleich(rechts.punkte[2], {116.91f, 0, 43.09f}, 0.02f));

    const auto links = ki_regeln::planen({0, 0}, {1, 0}, 3);
    EXPECT_EQ(links.richtung, glm::ivec2(0, -1));
    ASSERT_EQ(links.anzahl, 5);
    EXPECT_TRUE(gleich(links.punkte[4], {121.45f, 0, 32}));  // northbound lane on the east side
    // The wide turn crosses the oncoming lane: its middle point lies past the centre line.
    EXPECT_LT(links.punkte[2].z, 40.f);
}

TEST(ki_regeln, the_lane_ahead_sees_the_nearest_and_its_kind) {
    const glm::vec3 front{0, 0, 1}, quer{1, 0, 0};
    struct zeile {
        const char* was;
        glm::vec3 d;
        bool person;
        float abstand;
    };
    const zeile ZEILEN[] = {
        {"in the lane", {0.5f, 0, 10}, false, 10.f}, {"too close behind the bumper", {0, 0, 0.5f}, false, 99.f},
        {"too far", {0, 0, 16.5f}, false, 99.f},     {"in the next lane", {1.8f, 0, 8}, false, 99.f},
        {"behind", {0, 0, -5}, true, 99.f},          {"height does not count", {0, 3, 4}, true, 4.f},
    };
    for (const auto& z : ZEILEN) {
        ki_regeln::hindernis h;
        h.pruefen(z.d, front, quer, z.person);
        EXPECT_FLOAT_EQ(h.abstand, z.abstand) << z.was;
    }
    ki_regeln::hindernis h;
    h.pruefen({0, 0, 12}, front, quer, true);
    h.pruefen({0, 0, 7}, front, quer, false);
    h.pruefen({0, 0, 9}, front, quer, true);
    EXPECT_FLOAT_EQ(h.abstand, 7.f);
    EXPECT_FALSE(h.person);
}

TEST(ki_regeln, heading_and_wanted_speed) {
    // Proportional below 0.7 rad, capped at the rate.
    EXPECT_FLOAT_EQ(ki_regeln::gier_schritt(0.1f, 2.2f, DT), 3.f * 0.1f * DT);
    EXPECT_FLOAT_EQ(ki_regeln::gier_schritt(0.69f, 2.2f, DT), 2.07f * DT);
    EXPECT_FLOAT_EQ(ki_regeln::gier_schritt(-1.5f, 2.2f, DT), -2.2f * DT);
    EXPECT_FLOAT_EQ(ki_regeln::gier_schritt(1.5f, 2.0f, DT), 2.0f * DT);
    EXPECT_NEAR(ki_regeln::winkel_wickeln(3.3f), 3.3f - 2.f * 3.14159265f, 1e-5f);
    EXPECT_NEAR(ki_regeln::winkel_wickeln(-3.3f), -3.3f + 2.f * 3.14159265f, 1e-5f);

    struct zeile {
        const char* was;
        float diff;
        int punkte;
        float weit, knick, soll;
    };
    const zeile STRASSE[] = {
        {"straight road", 0.1f, 3, 30, 0.f, 9.f},
        {"off its heading", 0.3f, 3, 30, 0.f, 4.5f},
        {"a bend ahead near", 0.f, 5, 17, 0.8f, 4.5f},
        {"a bend ahead but far", 0.f, 5, 19, 0.8f, 9.f},
        {"a bend with only two points queued", 0.f, 2, 10, 0.8f, 9.f},
    };
    for (const auto& z : STRASSE)
        EXPECT_FLOAT_EQ(ki_regeln::ki_wunsch(z.diff, z.punkte, z.weit, z.knick), z.soll) << z.was;

    // Obstacles: a full stop 6.5 m behind, 9 m/s at 14 m, nothing at 16 or more.
    EXPECT_FLOAT_EQ(ki_regeln::hindernis_wunsch(9.f, 6.5f), 0.f);
    EXPECT_FLOAT_EQ(ki_regeln::hindernis_wunsch(9.f, 3.f), 0.f);
    EXPECT_NEAR(ki_regeln::hindernis_wunsch(9.f, 14.f), 9.f, 1e-5f);
    EXPECT_NEAR(ki_regeln::hindernis_wunsch(9.f, 10.f), 4.2f, 1e-5f);
    EXPECT_FLOAT_EQ(ki_regeln::hindernis_wunsch(4.5f, 15.9f), 4.5f);
    EXPECT_FLOAT_EQ(ki_regeln::hindernis_wunsch(9.f, 99.f), 9.f);

    const zeile ROUTE[] = {
        {"cruise", 0.2f, 0, 50, 0.f, 20.f},
        {"turning hard", 0.4f, 0, 50, 0.f, 9.f},
        {"a sharp leg close ahead", 0.f, 0, 27, 0.6f, 10.f},
        {"a sharp leg far ahead", 0.f, 0, 29, 0.6f, 20.f},
        {"the last point", 0.f, 0, 10, -1.f, 20.f},
    };
    for (const auto& z : ROUTE) EXPECT_FLOAT_EQ(ki_regeln::renn_wunsch(20.f, z.diff, z.weit, z.knick), z.soll) << z.was;

    // Speeding up at the given rate, braking at 18.
    EXPECT_FLOAT_EQ(ki_regeln::tempo_schritt(5.f, 9.f, 4.5f, 0.5f), 7.25f);
    EXPECT_FLOAT_EQ(ki_regeln::tempo_schritt(9.f, 0.f, 4.5f, 0.25f), 4.5f);
    EXPECT_FLOAT_EQ(ki_regeln::tempo_schritt(1.f, -5.f, 9.f, 0.5f), -5.f);
}

TEST(ki_regeln, waiting_honks_once_at_people_and_turns_ghost_at_cars) {
    ki_regeln::warten_stand w;
    int hupen = 0;
    float erste = -1.f;
    for (int i = 1; i <= 6 * 60; ++i)
        if (ki_regeln::warten_schritt(w, 0.f, true, DT)) {
            ++hupen;
            if (erste < 0.f) erste = float(i) * DT;
        }
    EXPECT_EQ(hupen, 1);
    EXPECT_NEAR(erste, 1.5f, 2 * DT);
    EXPECT_FLOAT_EQ(w.geist, 0.f);  // people never make it drive through
    // Moving on frees the horn for the next wait.
    ki_regeln::warten_schritt(w, 4.f, true, DT);
    EXPECT_FALSE(w.gehupt);
    EXPECT_FLOAT_EQ(w.warten, 0.f);

    ki_regeln::warten_stand auto_w;
    float geist_ab = -1.f;
    for (int i = 1; i <= 5 * 60 && geist_ab < 0.f; ++i) {
        EXPECT_FALSE(ki_regeln::warten_schritt(auto_w, 0.f, false, DT));
        if (auto_w.geist > 0.f) geist_ab = float(i) * DT;
    }
    EXPECT_NEAR(geist_ab, 3.5f, 2 * DT);
    EXPECT_NEAR(auto_w.geist, 2.5f - DT, 1e-4f);
    EXPECT_FLOAT_EQ(auto_w.warten, 0.f);
}

TEST(ki_regeln, placing_progress) {
    EXPECT_FLOAT_EQ(ki_regeln::renn_stand(false, 3, 40.f), 2960.f);
    EXPECT_FLOAT_EQ(ki_regeln::renn_stand(true, 3, 40.f), 1.0e6f);
}

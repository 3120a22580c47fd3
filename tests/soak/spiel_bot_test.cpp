// The bot's hands: the stick it pushes walks her where it looks, and its steering brings the car
// round to where it wants to go, through the game's own rules for both.
#include <gtest/gtest.h>

#include <cmath>

#include "game/heldin/spieler.hpp"
#include "game/unterwegs/fahr_regeln.hpp"
#include "tests/soak/spiel_bot.hpp"

TEST(spiel_bot, the_stick_walks_her_where_the_bot_looks_whatever_the_camera) {
    spiel::spieler sie;
    for (float dreh : {0.f, 0.7f, float(M_PI) / 2.f, -2.5f, 3.1f})
        for (glm::vec3 hin :
             {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(-3, 0, 4), glm::vec3(0.2f, 5, -0.9f)}) {
            sie.kamera_dreh = dreh;
            const glm::vec2 st = spiel_bot::stick_fuer(hin, dreh);
            EXPECT_NEAR(glm::length(st), 1.f, 1e-4f);
            const glm::vec3 geht = sie.kamera_relativ(st);
            const glm::vec3 soll = glm::normalize(glm::vec3(hin.x, 0, hin.z));
            EXPECT_GT(glm::dot(glm::normalize(geht), soll), 0.999f) << dreh << " " << hin.x << "," << hin.z;
        }
    EXPECT_EQ(spiel_bot::stick_fuer(glm::vec3(0, 2, 0), 1.f), glm::vec2(0.f));
}

TEST(spiel_bot, its_steering_brings_the_car_round_to_the_goal) {
    // Steering as the car reads the stick: "links" minus "rechts"; the bot pushes the stick's x
    // against its steering value, so the car sees the value itself.
    for (float ziel_winkel : {0.3f, 1.5f, -1.5f, 3.0f, -2.9f}) {
        float yaw = 0.f, lenk = 0.f;
        const glm::vec3 hin{std::sin(ziel_winkel), 0.f, std::cos(ziel_winkel)};
        for (int i = 0; i < 600; ++i) {
            const glm::vec3 vorn{std::sin(yaw), 0.f, std::cos(yaw)};
            const float lenken = spiel_bot::lenkung_fuer(vorn, hin);
            lenk = spiel::fahr_regeln::lenk_schritt(lenk, lenken, 1.f / 60.f);
            yaw += spiel::fahr_regeln::gier_schritt(lenk, 12.f, 1.f / 60.f);
        }
        const glm::vec3 vorn{std::sin(yaw), 0.f, std::cos(yaw)};
        EXPECT_GT(glm::dot(vorn, hin), 0.99f) << "goal at " << ziel_winkel;
    }
}

TEST(spiel_bot, on_a_street_leg_it_steers_along_the_right_hand_lane) {
    struct fall {
        glm::vec3 wagen, ecke;
        float tempo;
        glm::vec3 soll;
    };
    const fall FAELLE[] = {
        // South on x=-120 towards the corner at z=-40: 12 m ahead, the lane on the +x side.
        {{-126.f, 0.f, 80.f}, {-120.f, 0.f, -40.f}, 5.f, {-120.f + 1.45f, 0.f, 68.f}},
        // East on z=120 at speed: the look ahead grows with the speed; the lane on the +z side.
        {{-150.f, 0.f, 118.f}, {-40.f, 0.f, 120.f}, 20.f, {-126.f, 0.f, 120.f + 1.45f}},
        // The corner nearer than the look ahead: not beyond it.
        {{-120.f, 0.f, -35.f}, {-120.f, 0.f, -40.f}, 10.f, {-120.f + 1.45f, 0.f, -40.f}},
        // Off the street (in a yard, 20 m from the line) and a corner off the grid: the corner itself.
        {{-100.f, 0.f, 80.f}, {-120.f, 0.f, -40.f}, 5.f, {-120.f, 0.f, -40.f}},
        {{-38.f, 0.f, 2.f}, {0.f, 0.f, 0.f}, 5.f, {0.f, 0.f, 0.f}},
    };
    for (const fall& f : FAELLE) {
        const glm::vec3 p = spiel_bot::fahrspur_punkt(f.wagen, f.ecke, f.tempo);
        EXPECT_NEAR(p.x, f.soll.x, 1e-3f) << f.wagen.x << "," << f.wagen.z;
        EXPECT_NEAR(p.z, f.soll.z, 1e-3f) << f.wagen.x << "," << f.wagen.z;
    }
}

TEST(spiel_bot, near_a_courtyard_it_makes_for_the_alley_off_the_street_south_of_it) {
    const glm::vec3 ort{0.f, 0.f, 0.f}, pfeil{-40.f, 0.f, 0.f};
    struct fall {
        glm::vec3 hier, soll;
    };
    const fall FAELLE[] = {
        {{-160.f, 0.f, 113.f}, pfeil},            // far: the arrow
        {{-37.f, 0.f, 3.f}, {-40.f, 0.f, 40.f}},  // beside the block: round its corner to the south street
        {{-20.f, 0.f, 40.f}, {0.f, 0.f, 40.f}},   // on the south street: to the alley's mouth
        {{1.f, 0.f, 38.f}, ort},                  // at the mouth and in the alley: in
        {{0.5f, 0.f, 15.f}, ort},
    };
    for (const fall& f : FAELLE) {
        const glm::vec3 p = spiel_bot::weg_zum_hof(f.hier, pfeil, ort);
        EXPECT_NEAR(p.x, f.soll.x, 1e-3f) << f.hier.x << "," << f.hier.z;
        EXPECT_NEAR(p.z, f.soll.z, 1e-3f) << f.hier.x << "," << f.hier.z;
    }
}

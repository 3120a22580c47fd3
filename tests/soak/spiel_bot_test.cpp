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

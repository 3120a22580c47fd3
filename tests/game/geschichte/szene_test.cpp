// The dialogue scene player's rules: how long a line stays and where the camera stands.
#include <gtest/gtest.h>

#include <string>

#include "game/geschichte/szene.hpp"

using spiel::szene;

// The rows fit one rule: the larger of 0.85 times the planned time and 1.4 s plus 0.05 s per
// character. 4.5 s with 20 characters gives 3.825 s against 2.4 s. Three umlauts counted as UTF-8
// bytes would give 1.7 s instead of 1.55 s.
TEST(szene_regeln, a_line_stays_its_planned_time_shortened_but_long_enough_to_read) {
    struct fall {
        float dauer;
        std::string text;
        float sekunden;
    } faelle[] = {
        {3.5f, std::string(68, 'x'), 4.8f},  // 1.4 + 3.4 beats 2.975
        {4.5f, std::string(20, 'x'), 3.825f},  {0.f, "", 1.4f},
        {2.f, "Zahra:  Wo ist Suzie?", 2.45f}, {1.f, "ÄÖÜ", 1.55f},  // characters, not bytes
    };
    for (const auto& f : faelle) EXPECT_NEAR(szene::zeilen_dauer(f.dauer, f.text), f.sekunden, 1e-4f) << f.text;
}

TEST(szene_regeln, the_two_shot_stands_beside_the_pair_at_a_distance_that_follows_their_gap) {
    const glm::vec3 a{10, 0, 10};
    // With a partner the camera looks at the midpoint, standing square to the line between the
    // two: b 2 m along x puts it 4.3 m along z. Without b it stands 3.2 m off in the direction of
    // gier, where 0 is +z and a quarter turn is +x.
    struct fall {
        std::optional<glm::vec3> b;
        float gier;
        glm::vec3 pos, blick;
    } faelle[] = {
        {a, 0.f, a + glm::vec3(3.5f, 1.7f, 0), a + glm::vec3(0, 1.3f, 0)},  // same spot: x axis, 3.5 m
        {a + glm::vec3(0, 0, 20), 0.f, a + glm::vec3(-9, 1.7f, 10), a + glm::vec3(0, 1.3f, 10)},  // capped at 9 m
        {a + glm::vec3(2, 0, 0), 0.f, a + glm::vec3(1, 1.7f, 4.3f), a + glm::vec3(1, 1.3f, 0)},
        {std::nullopt, 0.f, a + glm::vec3(0, 1.6f, 3.2f), a + glm::vec3(0, 1.5f, 0)},  // alone
        {std::nullopt, float(M_PI) / 2, a + glm::vec3(3.2f, 1.6f, 0), a + glm::vec3(0, 1.5f, 0)},
    };
    for (const auto& f : faelle) {
        const auto l = szene::zwei_schuss(a, f.b, f.gier);
        EXPECT_NEAR(glm::length(l.pos - f.pos), 0.f, 1e-4f) << l.pos.x << " " << l.pos.y << " " << l.pos.z;
        EXPECT_NEAR(glm::length(l.blick - f.blick), 0.f, 1e-4f);
    }
}

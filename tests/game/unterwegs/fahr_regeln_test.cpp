// The driving arithmetic: the speed model, steering and its sign backwards, the stuck
// recovery, the ramming geometry, the street a stuck car is put on, the camera goal and the
// driving-help line.
#include <gtest/gtest.h>

#include <cmath>

#include "game/unterwegs/fahr_regeln.hpp"

using spiel::fahr_regeln;

namespace {

constexpr float DT = 1.f / 60;

// Seconds of steps with this input until `fertig` holds, from speed v; -1 when never in 10 s.
template <class F>
float bis(float& v, fahr_regeln::eingabe e, float bonus, F fertig) {
    for (int i = 1; i <= 600; ++i) {
        v = fahr_regeln::tempo_schritt(v, e, bonus, DT);
        if (fertig(v)) return static_cast<float>(i) * DT;
    }
    return -1.f;
}

}  // namespace

TEST(fahr_regeln, the_speed_model_reaches_limits_at_its_rates) {
    struct zeile {
        const char* was;
        float start, gas;
        bool handbremse;
        float bonus;
        float ziel;      // the speed it settles at
        float sekunden;  // how long it takes
    };
    const zeile ZEILEN[] = {
        {"full throttle from rest", 0.f, 1.f, false, 1.0f, 22.f, 22.f / 9.f},
        {"engine level 3", 0.f, 1.f, false, 1.3f, 28.6f, 28.6f / 11.7f},
        {"half throttle", 0.f, 0.5f, false, 1.0f, 11.f, 11.f / 9.f},
        {"half throttle above that speed slows at the throttle rate", 20.f, 0.5f, false, 1.0f, 11.f, 1.f},
        {"reverse while rolling forward brakes first", 10.f, -1.f, false, 1.0f, -7.f, 10.f / 18.f + 7.f / 5.4f},
        {"throttle while rolling back brakes at 18", -7.f, 1.f, false, 1.0f, 22.f, 7.f / 18.f + 22.f / 9.f},
        {"coasting loses 3 m/s2", 12.f, 0.f, false, 1.0f, 0.f, 4.f},
        {"coasting backwards too", -6.f, 0.f, false, 1.0f, 0.f, 2.f},
        {"a touch inside the dead band coasts", 6.f, 0.04f, false, 1.0f, 0.f, 2.f},
        {"handbrake with no throttle: 27 and 3", 15.f, 0.f, true, 1.0f, 0.f, 0.5f},
    };
    for (const auto& z : ZEILEN) {
        float v = z.start;
        const float t = bis(v, {.gas = z.gas, .handbremse = z.handbremse}, z.bonus,
                            [&](float x) { return std::abs(x - z.ziel) < 1e-4f; });
        EXPECT_NEAR(t, z.sekunden, 2.5f * DT) << z.was;
    }
    // The handbrake on top of full throttle still slows the car: 9 up, 27 down in each step.
    float v = 20.f;
    v = fahr_regeln::tempo_schritt(v, {.gas = 1.f, .handbremse = true}, 1.f, DT);
    EXPECT_NEAR(v, 20.f + (9.f - 27.f) * DT, 1e-5f);
}

TEST(fahr_regeln, turning_needs_speed_and_reverses_backwards) {
    const std::pair<float, float> ANTEIL[] = {
        {0.f, 0.f},
        {0.4f, 0.4f / 3.f * (1.f - 0.45f * 0.4f / 22.f)},
        {0.6f, 0.35f},
        {1.05f, 0.35f},
        {1.5f, 0.5f * (1.f - 0.45f * 1.5f / 22.f)},
        {3.f, 1.f - 0.45f * 3.f / 22.f},
        {22.f, 0.55f},
        {30.f, 0.55f},
        {-22.f, 0.55f},
    };
    for (auto [v, a] : ANTEIL) EXPECT_NEAR(fahr_regeln::dreh_anteil(v), a, 1e-5f) << v;
    // Full left lock: forwards the yaw grows, backwards it shrinks, at a standstill nothing.
    EXPECT_NEAR(fahr_regeln::gier_schritt(1.f, 10.f, DT), 2.2f * fahr_regeln::dreh_anteil(10.f) * DT, 1e-6f);
    EXPECT_NEAR(fahr_regeln::gier_schritt(1.f, -5.f, DT), -2.2f * fahr_regeln::dreh_anteil(5.f) * DT, 1e-6f);
    EXPECT_EQ(fahr_regeln::gier_schritt(1.f, 0.f, DT), 0.f);
    // The wheel follows the stick at 8 per second.
    EXPECT_NEAR(fahr_regeln::lenk_schritt(0.f, 1.f, DT), 8.f * DT, 1e-6f);
    // Against a wall: touched and less than half of the speed made -> 60 % kept.
    EXPECT_FLOAT_EQ(fahr_regeln::stoss_verlust(20.f, true, 9.f), 12.f);
    EXPECT_FLOAT_EQ(fahr_regeln::stoss_verlust(20.f, true, 11.f), 20.f);
    EXPECT_FLOAT_EQ(fahr_regeln::stoss_verlust(20.f, false, 0.f), 20.f);
}

// Stuck with the throttle down: 1.5 s, then a second of reverse; a car that frees itself
// starts over; stuck three times over it is put on the street.
TEST(fahr_regeln, stuck_recovery_reverses_and_then_gives_up) {
    fahr_regeln::fest_zustand f;
    float v = 0.f;
    int rueck = 0, schritte = 0;
    bool aufgegeben = false;
    while (!aufgegeben && schritte < 60 * 20) {
        ++schritte;
        const bool zurueck = f.rueck_zeit > 0.f;
        aufgegeben = fahr_regeln::fest_schritt(f, v, 1.f, 0.f, DT);
        if (zurueck) {
            ++rueck;
            EXPECT_FLOAT_EQ(v, -4.2f);
        }
    }
    ASSERT_TRUE(aufgegeben);
    // Three stuck spells of 1.5 s with a second of reverse after each (the third ends it).
    EXPECT_NEAR(static_cast<float>(schritte) * DT, 3 * 1.5f + 2 * 1.0f, 6 * DT);
    EXPECT_NEAR(static_cast<float>(rueck) * DT, 2.f, 3 * DT);
    EXPECT_EQ(v, 0.f);
    EXPECT_EQ(f.fest_zeit, 0.f);
    EXPECT_EQ(f.fest_gesamt, 0.f);
    EXPECT_EQ(f.rueck_zeit, 0.f);

    // Freed by reversing: moving faster than 1 m/s clears the count at once.
    fahr_regeln::fest_zustand g{.fest_zeit = 1.f, .fest_gesamt = 3.f};
    v = 5.f;
    EXPECT_FALSE(fahr_regeln::fest_schritt(g, v, 1.f, 3.f, DT));
    EXPECT_EQ(g.fest_zeit, 0.f);
    EXPECT_EQ(g.fest_gesamt, 0.f);
    // No throttle: not stuck, whatever the speed.
    fahr_regeln::fest_zustand h{.fest_zeit = 1.4f};
    EXPECT_FALSE(fahr_regeln::fest_schritt(h, v, 0.f, 0.f, DT));
    EXPECT_EQ(h.fest_zeit, 0.f);
}

TEST(fahr_regeln, a_stuck_car_goes_beside_the_nearer_street_line) {
    const std::pair<float, float> LINIEN[] = {{0.f, -40.f},   {1.f, 40.f},     {39.f, 40.f},  {80.f, 120.f},
                                              {-41.f, -40.f}, {-80.f, -120.f}, {-1.f, -40.f}, {200.f, 200.f}};
    // 0 lies halfway between 40 and -40: halves go away from zero.
    for (auto [v, s] : LINIEN) EXPECT_FLOAT_EQ(fahr_regeln::strasse_nahe(v), s) << v;
    EXPECT_EQ(fahr_regeln::strassen_platz({38.f, 1.f, 10.f}), glm::vec3(43.f, 1.3f, 10.f));
    EXPECT_EQ(fahr_regeln::strassen_platz({10.f, 0.f, -38.f}), glm::vec3(10.f, 0.3f, -37.f));
}

TEST(fahr_regeln, ramming_hits_what_lies_ahead_along_the_travel) {
    const glm::vec3 front{0, 0, 1}, links{1, 0, 0};
    struct zeile {
        glm::vec3 d;
        float tempo;
        bool trifft;
    };
    const zeile ZEILEN[] = {
        {{1.f, 0, 2.f}, 10.f, true},   {{0, 0, 0.4f}, 10.f, false},    {{0, 0, 3.1f}, 10.f, false},
        {{1.4f, 0, 2.f}, 10.f, false}, {{-1.2f, 0, 2.9f}, 10.f, true}, {{0, 0, -2.f}, -6.f, true},
        {{0, 0, 2.f}, -6.f, false},    {{0, 5.f, 2.f}, 10.f, true},  // height does not count
    };
    for (const auto& z : ZEILEN)
        EXPECT_EQ(fahr_regeln::ramm_richtung(z.d, front, z.tempo, links).has_value(), z.trifft)
            << z.d.x << " " << z.d.z << " at " << z.tempo;
    // 2 m ahead and 1 m aside: pushed forward and away to that side.
    auto r = fahr_regeln::ramm_richtung({1.f, 0, 2.f}, front, 10.f, links);
    ASSERT_TRUE(r);
    const glm::vec3 e = glm::normalize(front + glm::normalize(glm::vec3(1.f, 0, 2.f)));
    EXPECT_NEAR(glm::distance(*r, e), 0.f, 1e-5f);
}

TEST(fahr_regeln, light_bar_camera_goal_and_the_help_line) {
    const std::pair<int64_t, int> PHASEN[] = {{0, 0},   {119, 0}, {120, 1}, {240, 2},
                                              {359, 2}, {360, 3}, {480, 0}, {100000, 1}};
    for (auto [ms, p] : PHASEN) EXPECT_EQ(fahr_regeln::blaulicht_phase(ms), p) << ms;

    // Behind the car, farther at speed, and turned round by looking about.
    const glm::vec3 p{10, 0, 10};
    EXPECT_EQ(fahr_regeln::kamera_ziel(p, {0, 0, 1}, 0.f, 0.f), glm::vec3(10, 2.8f, 3));
    EXPECT_NEAR(fahr_regeln::kamera_ziel(p, {0, 0, 1}, 0.f, -20.f).z, 10.f - 8.6f, 1e-5f);
    const glm::vec3 vorn = fahr_regeln::kamera_ziel(p, {0, 0, 1}, 3.14159265f, 0.f);
    EXPECT_NEAR(vorn.z, 17.f, 1e-4f);
    EXPECT_NEAR(vorn.x, 10.f, 1e-4f);
    EXPECT_EQ(fahr_regeln::kamera_blick(p, {0, 0, 1}, 0.f), glm::vec3(10, 1.2f, 12));

    EXPECT_EQ(fahr_regeln::popup_zeile("SO FÄHRST DU\n\nGas: W\nLenken: A / D"), "Gas: W   ·   Lenken: A / D");
    EXPECT_EQ(fahr_regeln::popup_zeile("KOPF\n\neins\nzwei\n\nRest"), "eins   ·   zwei");
    EXPECT_EQ(fahr_regeln::popup_zeile("nur eine Zeile"), "nur eine Zeile");
}

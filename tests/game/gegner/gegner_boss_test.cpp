// The final boss's moves: when a hit brings the spin or the helpers, where the jump lands, and
// the jump, the spin and the call played out on the test ground.
#include <gtest/gtest.h>

#include "engine/scene3d/label_3d.hpp"
#include "tests/game/gegner/gegner_testboden.hpp"

using spiel::gegner;

// The rows run a hit through the rule with full health 100. The order of the checks shows in rows
// three and four: with 3 hits counted and 49 health the call wins over the spin, and the count
// stays at 4, so the very next hit, at 45 health with the call already made, spins and sets the
// count back to 0.
TEST(boss_regeln, a_series_of_four_spins_and_the_first_drop_below_half_calls_instead) {
    using A = gegner::antwort;
    struct fall {
        const char* was;
        int serie;
        bool gerufen;
        float leben;
        int serie_danach;
        A antwort;
    } faelle[] = {
        {"first hit", 0, false, 90, 1, A::keine},
        {"fourth hit spins", 3, false, 90, 0, A::dreh},
        {"below half calls, the count stays", 3, false, 49, 4, A::verstaerkung},
        {"the hit after the call spins", 4, true, 45, 0, A::dreh},
        {"called once only", 0, true, 20, 1, A::keine},
        {"exactly half is not below", 0, false, 50, 1, A::keine},
    };
    for (const auto& f : faelle) {
        const auto a = gegner::boss_reaktion(f.serie, f.gerufen, f.leben, 100.f);
        EXPECT_EQ(a.serie, f.serie_danach) << f.was;
        EXPECT_EQ(a.was, f.antwort) << f.was;
    }
}

// The direction and distance are taken on the ground. From (0, 1, 0) to (8, 0, 6) that is 10 m, so
// the landing lies 9 m along (0.8, 0.6), which gives 7.2 and 5.4. Its height is 0 and not the
// start's 1.
TEST(boss_regeln, the_jump_lands_a_metre_short_unless_she_stands_close) {
    struct fall {
        glm::vec3 start, ziel, landung;
    } faelle[] = {
        {{0, 0, 5}, {0, 0, 0}, {0, 0, 1}},
        {{0, 1, 0}, {8, 0, 6}, {7.2f, 0, 5.4f}},  // along the ground line only
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}},        // 1.2 m or less: on her spot
    };
    for (const auto& f : faelle)
        EXPECT_NEAR(glm::length(gegner::sprung_ziel(f.start, f.ziel) - f.landung), 0.f, 1e-4f) << f.ziel.x;
}

class gegner_boss : public gegner_testboden {
protected:
    spiel::gegner* boss = nullptr;
    // The settings are applied before the boss enters the tree, and entry multiplies this type's
    // health by 1.1. The boss therefore fights with 440 health, not 400, and its half is 220. A
    // jump pause of 0 makes the first jump ready at once.
    void aufstellen(glm::vec3 lage) {
        sie();
        boss = feind(lage, "architekt", [](spiel::gegner& g) {
            g.max_leben = g.leben = 400.f;
            g.schaden = 20.f;
            g.sprung_pause = 0.f;
        });
    }
    int anzahl() const { return int(tree.group_members("gegner").size()); }
    // The condition is tested before each frame, so one that already holds costs no time. It is
    // called once more for the result, which a condition with side effects has to tolerate.
    bool warte_bis(const std::function<bool()>& bis, double sekunden) {
        for (int i = 0; i < int(sekunden * 60) && !bis(); ++i) frame();
        return bis();
    }
};

TEST_F(gegner_boss, five_metres_away_it_jumps_lands_short_with_a_shock_wave_and_hits_her) {
    aufstellen({0, 0, 5});
    const float vorher = s->leben;
    frame();
    ASSERT_TRUE(boss->greift_an) << "the jump is chosen at 5 m";
    EXPECT_EQ(boss->warn_schild()->text(), "!!");
    const float boden = boss->global_position().y;
    float hoechste = boden;
    // The condition also records the highest point on every frame, because the height after
    // landing says nothing about the arc.
    ASSERT_TRUE(warte_bis(
        [&] {
            hoechste = std::max(hoechste, boss->global_position().y);
            return !boss->greift_an;
        },
        2.0));
    EXPECT_GT(hoechste, boden + 2.f) << "up to 2.6 m at the top of its arc";
    EXPECT_NEAR(boss->global_position().x, 0.f, 0.05f);
    EXPECT_NEAR(boss->global_position().z, 1.f, 0.1f) << "a metre short of where she stood";
    EXPECT_NE(tree.root()->find_child("Druckwelle", false), nullptr);
    EXPECT_NEAR(vorher - s->leben, 20.f * 1.6f, 0.5f);
    EXPECT_TRUE(warte_bis([&] { return tree.root()->find_child("Druckwelle", false) == nullptr; }, 1.0))
        << "the wave is gone after its widening";
    // The bound is 5 and not 6 because part of the pause may have run off during the wait above.
    EXPECT_GE(boss->sprung_pause, 5.f) << "the next jump waits 6 to 8 s";
}

TEST_F(gegner_boss, at_thirteen_or_four_metres_it_does_not_jump) {
    for (float weit : {13.f, 4.f}) {
        // Each distance needs a fresh ground. The fixture is already set up when the body starts,
        // so it is torn down first, and the last SetUp is left for the framework's own TearDown.
        TearDown();
        SetUp();
        aufstellen({0, 0, weit});
        frame();
        EXPECT_NE(boss->warn_schild()->text(), "!!") << weit;
        // A jump would have set a pause of 6 to 8 s, so a value below 1 shows that none was
        // started.
        EXPECT_LT(boss->sprung_pause, 1.f) << weit;
    }
}

TEST_F(gegner_boss, four_quick_hits_spin_and_the_drop_below_half_calls_two_helpers_once) {
    aufstellen({0, 0, 1.5f});
    // The long pause keeps the jump out of the way, so that the damage measured below comes from
    // the spin.
    boss->sprung_pause = 99.f;
    for (int i = 0; i < 3; ++i) boss->nehme_schaden(5.f, {0, 0, 1}, 0.f, true);
    EXPECT_EQ(boss->treffer_serie, 3);
    const float vorher = s->leben;
    boss->nehme_schaden(5.f, {0, 0, 1}, 0.f, true);
    EXPECT_EQ(boss->treffer_serie, 0);
    EXPECT_EQ(boss->warn_schild()->text(), "Rundumschlag!");
    ASSERT_TRUE(warte_bis([&] { return s->leben < vorher; }, 1.0)) << "the spin reaches her at 1.5 m";
    EXPECT_NEAR(vorher - s->leben, 20.f * 1.2f, 0.5f);

    const int vorher_anzahl = anzahl();
    // The hit is sized to leave exactly 190 health, which is under half of 440.
    boss->nehme_schaden(boss->leben - 190.f, {0, 0, 1}, 0.f, true);
    EXPECT_TRUE(boss->verstaerkung_gerufen);
    EXPECT_EQ(boss->warn_schild()->text(), "Holt sie euch!");
    frame();
    ASSERT_EQ(anzahl(), vorher_anzahl + 2);
    std::vector<std::string> modelle;
    for (auto* n : tree.group_members("gegner"))
        if (auto* g = dynamic_cast<spiel::gegner*>(n); g && g != boss) modelle.push_back(g->modell + "/" + g->typ);
    EXPECT_EQ(modelle, (std::vector<std::string>{"james/flink", "alex/normal"}));

    boss->leben = boss->max_leben;  // a difficulty change refilled it
    // From 440 this leaves 190 again, a second drop below half. Only the remembered call, not the
    // health, can hold back another pair.
    boss->nehme_schaden(250.f, {0, 0, 1}, 0.f, true);
    frame();
    EXPECT_EQ(anzahl(), vorher_anzahl + 2) << "no second pair";
}

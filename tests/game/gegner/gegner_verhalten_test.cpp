/*
 * Stages small fights frame by frame and checks how enemies share attack turns, time their blows,
 * throw, give warnings and stand still. Each test places her first and then the enemies, whose
 * lambdas set starting values such as the attack pause, so the wanted behaviour comes soon.
 * Stepping the frames drives the fight, and the tests read the results from the figures' public
 * fields. The time of the last attack and the count of block hints left live in the shared run
 * state, outside any one enemy. Frame counts are turned into seconds at 60 frames per second.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/scene3d/label_3d.hpp"
#include "game/kampf/gegner_regeln.hpp"
#include "tests/game/gegner/gegner_testboden.hpp"

class gegner_verhalten : public gegner_testboden {
protected:
    // Distance over the ground only: height is left out, so a figure standing slightly higher
    // counts as no further away.
    static float flach(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(gegner_verhalten, OnlyTheNearestAttacksOthersCircleAndTurnsAreSpaced) {
    sie();
    s->im_auto = true;  // she takes nothing and stands still: the turn order alone is watched
    auto* nah = feind({0, 0, 1.3f}, "normal", [](spiel::gegner& e) { e.angriff_pause = 0; });
    auto* mitte = feind({2.2f, 0, -1.5f}, "normal", [](spiel::gegner& e) { e.angriff_pause = 0; });
    auto* fern = feind({-2.5f, 0, -1.8f}, "normal", [](spiel::gegner& e) { e.angriff_pause = 0; });
    // The others start on their ring slots, so that no path to a slot crosses her.
    for (auto* g : {mitte, fern}) {
        // The slot depends on the enemy's id and on the clock, so it is worked out right before
        // the teleport. Angle 0 points along +z.
        float a = spiel::gegner_regeln::ring_winkel(g->id(), engine::clock::ms_since_start());
        g->teleport(glm::vec3(std::sin(a), 0, std::cos(a)) * spiel::gegner_regeln::RING);
    }
    int angriffe = 0;
    bool war = false;
    for (int i = 0; i < 240; ++i) {
        frame();
        EXPECT_FALSE(mitte->greift_an);
        EXPECT_FALSE(fern->greift_an);
        // An attack lasts several frames, so only the change from false to true counts: false,
        // true, true, false, true makes two attacks.
        if (nah->greift_an && !war) ++angriffe;
        war = nah->greift_an;
    }
    EXPECT_GE(angriffe, 2);
    EXPECT_NEAR(flach(mitte->global_position(), s->global_position()), 3.3f, 0.45f);
    EXPECT_NEAR(flach(fern->global_position(), s->global_position()), 3.3f, 0.45f);

    // The attacker staggers: another may begin, but only 600 ms after the last attack began.
    while (!nah->greift_an) frame();
    // Read before the stagger, because the next attack by anyone overwrites this shared time.
    const int64_t begann = spiel::lauf().letzter_angriff_ms;
    nah->nehme_schaden(nah->leben - 10, {0, 0, 1}, 0, true);
    ASSERT_TRUE(nah->taumelt);
    // With their own pauses at zero, the spacing between attacks is what can still hold these two
    // back.
    mitte->angriff_pause = fern->angriff_pause = 0;
    int64_t zweiter = 0;
    for (int i = 0; i < 120 && !zweiter; ++i) {
        frame();
        if (mitte->greift_an || fern->greift_an) zweiter = spiel::lauf().letzter_angriff_ms;
    }
    ASSERT_NE(zweiter, 0);
    EXPECT_GE(zweiter - begann, 600);
    EXPECT_FALSE(mitte->greift_an && fern->greift_an);
}

TEST_F(gegner_verhalten, BossAttacksWhileAnotherAttacks) {
    sie();
    s->im_auto = true;
    auto* nah = feind({0, 0, 1.2f}, "normal", [](spiel::gegner& e) { e.angriff_pause = 0; });
    auto* boss = feind({1.4f, 0, -0.4f}, "architekt", [](spiel::gegner& e) { e.angriff_pause = 0.3f; });
    while (!nah->greift_an) frame();
    bool zusammen = false;
    for (int i = 0; i < 60; ++i) {
        frame();
        // Stays true once seen, so a single frame with both attacking is enough.
        zusammen = zusammen || (nah->greift_an && boss->greift_an);
    }
    EXPECT_TRUE(zusammen);
}

TEST_F(gegner_verhalten, KnifeHitLandsAfterItsWindowWithItsFactor) {
    sie();
    auto* g = feind({0, 0, 1.2f}, "normal", [](spiel::gegner& e) { e.art = "messer", e.angriff_pause = 0; });
    int offen = -1, getroffen = -1;
    for (int i = 0; i < 60 && getroffen < 0; ++i) {
        frame();
        if (offen < 0 && g->konterbar) offen = i;
        // The loop ends at the first loss of life, so the check below sees one blow: 100 - 13 =
        // 87.
        if (s->leben < 100.f) getroffen = i;
    }
    ASSERT_GE(offen, 0);
    ASSERT_GE(getroffen, 0);
    // 0.35 s is 21 frames; the tolerance of one and a half frames accepts 20 to 22.
    EXPECT_NEAR((getroffen - offen) / 60.0, 0.35, 1.5 / 60);
    EXPECT_FLOAT_EQ(s->leben, 100.f - 13.f);
    EXPECT_FALSE(g->konterbar);
    EXPECT_FALSE(g->greift_an);
}

TEST_F(gegner_verhalten, HeavyBatBlowsAndPlainOnes) {
    sie();
    auto* g = feind({0, 0, 1.2f}, "schlaeger", [](spiel::gegner& e) { e.art = "anfuehrer", e.angriff_pause = 0; });
    std::map<int, int> schlaege;  // damage x 10 -> count
    float vorher = s->leben;
    bool schwer_gesehen = false;
    for (int i = 0; i < 60 * 30 && schlaege.size() < 2; ++i) {
        frame();
        if (g->warn_schild()->visible() && g->warn_schild()->text() == "!!") schwer_gesehen = true;
        if (s->leben < vorher) {
            // Tenths of a point as a whole number make a steady map key: a loss of 26.599998 still
            // rounds to 266.
            int menge = static_cast<int>(std::lround((vorher - s->leben) * 10));
            ++schlaege[menge];
            if (menge == 266) {
                EXPECT_NEAR(glm::length(s->stoss), 6.f, 1e-4);
            }
            // Full life and the old place after each blow, so every loss is measured from 100 and
            // the push does not carry her out of reach.
            s->leben = vorher = 100.f;
            s->set_position({0, s->position().y, 0});
        }
    }
    EXPECT_TRUE(schwer_gesehen);
    ASSERT_EQ(schlaege.size(), 2u);
    EXPECT_TRUE(schlaege.count(140));  // bat: 1.4 x
    EXPECT_TRUE(schlaege.count(266));  // heavy bat: 1.9 x 1.4
}

TEST_F(gegner_verhalten, BlockHintTeachesEightTimesAndYieldsToPrioritySigns) {
    sie({0, 0, 40});
    auto* g = feind({0, 0, 0});
    for (int i = 0; i < 9; ++i) {
        g->konter_hinweis(0.5f);
        // Calls 0 to 7 use up the count of eight; the ninth shows the plain word and leaves the
        // count at 0, not below.
        EXPECT_EQ(g->warn_schild()->text(), i < 8 ? "BLOCK!" : "BLOCK") << i;
        sekunden(0.7);
    }
    EXPECT_EQ(spiel::lauf().konter_lehre, 0);
    spiel::lauf().konter_lehre = 3;
    g->warnzeichen("!!", {1, 0.2f, 0.15f}, 0.95f, true);
    g->konter_hinweis(0.3f);
    EXPECT_EQ(g->warn_schild()->text(), "!!");
    EXPECT_EQ(spiel::lauf().konter_lehre, 3);  // a hint not shown teaches nothing
}

TEST_F(gegner_verhalten, WaitsUntilSheComesNearThenPausesBeforeItsFirstBlow) {
    sie({0, 0, 14});
    s->im_auto = true;
    // She stands 14 away, outside the waiting distance of 10. The attack pause starts at 0, so the
    // pause found after she comes near was set by the waking itself.
    auto* g = feind({0, 0, 0}, "normal", [](spiel::gegner& e) { e.wartet_bis = 10, e.angriff_pause = 0; });
    const glm::vec3 start = g->global_position();
    sekunden(2);
    EXPECT_LT(flach(g->global_position(), start), 0.01f);
    EXPECT_NEAR(g->figur->yaw(), 0.f, 0.05f);  // facing her
    s->teleport({0, 0, 1.0f});
    frame();
    EXPECT_EQ(g->wartet_bis, 0.f);
    EXPECT_GE(g->angriff_pause, 0.55f);
    int bis = 0;
    while (!g->greift_an && bis < 120) frame(), ++bis;
    // 0.55 s means at least 33 frames.
    EXPECT_GE(bis / 60.0, 0.55);
}

TEST_F(gegner_verhalten, ThrowerThrowsEveryFewSecondsAndBacksOffWhenNotItsTurn) {
    sie();
    feind({0, 0, 1.2f}, "normal", [](spiel::gegner& e) { e.angriff_pause = 999; });  // nearest, never swings
    auto* w = feind({0, 0, 6}, "normal", [](spiel::gegner& e) { e.art = "werfer"; });
    std::vector<double> wuerfe;
    float letzte = w->wurf_pause;
    int treffer = 0;
    float leben = s->leben;
    for (int i = 0; i < 60 * 12; ++i) {
        frame();
        // The pause runs down frame by frame, so a jump up by more than 1 marks a throw.
        if (w->wurf_pause > letzte + 1.f) wuerfe.push_back(i / 60.0);
        letzte = w->wurf_pause;
        if (s->leben < leben) {
            ++treffer;
            EXPECT_NEAR(leben - s->leben, 9.f, 1e-4);
            leben = s->leben;
        }
        float d = flach(w->global_position(), s->global_position());
        EXPECT_GT(d, 3.5f);
    }
    ASSERT_GE(wuerfe.size(), 3u);
    for (size_t i = 1; i < wuerfe.size(); ++i) {
        EXPECT_GE(wuerfe[i] - wuerfe[i - 1], 2.6 - 1e-6);
        // Two frames of slack, because throws are only noticed at whole frames.
        EXPECT_LE(wuerfe[i] - wuerfe[i - 1], 3.6 + 2.0 / 60);
    }
    EXPECT_GE(treffer, 2);  // she stood still: the bottles find her
    // A long pause stops new throws, so the bottles already in the air can land.
    w->wurf_pause = 99;
    sekunden(1.2);
    EXPECT_EQ(tree.root()->get_node("Flasche"), nullptr);  // every bottle came down

    // Close in and not its turn: it backs away at 0.6 of its speed.
    w->teleport({0, 0, 3});
    w->wurf_pause = 5;
    w->beschaeftigt = 0;
    frame();
    // She is at the origin and it stands at z = 3, so a positive z speed leads away from her.
    EXPECT_NEAR(w->velocity().z, 0.6f * w->lauf_tempo, 1e-3);
}

TEST_F(gegner_verhalten, WithHerOutItOnlyDriftsAndStands) {
    sie();
    auto* g = feind({0, 0, 3}, "normal", [](spiel::gegner& e) { e.angriff_pause = 0; });
    s->tot = true;
    g->stoss = {2, 0, 0};
    sekunden(0.5);
    EXPECT_FALSE(g->greift_an);
    EXPECT_NEAR(g->global_position().z, 3.f, 0.01f);  // no step towards her
    EXPECT_GT(g->global_position().x, 0.1f);          // the push carried it
    EXPECT_EQ(glm::length(g->stoss), 0.f);
    EXPECT_EQ(g->anim->current_animation(), "mixamo_com");
    // Out of the fight itself, it does nothing more: not even its timers run.
    s->tot = false;
    // She is back in the fight by now, so her state no longer explains why the enemy keeps still.
    g->nehme_schaden(500, {}, 0, true);
    const float pause = g->angriff_pause;
    const glm::vec3 lage = g->global_position();
    sekunden(1);
    EXPECT_EQ(g->angriff_pause, pause);
    EXPECT_NEAR(glm::distance(g->global_position(), lage), 0.f, 1e-4);
}

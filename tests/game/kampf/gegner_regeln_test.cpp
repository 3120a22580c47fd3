/*
 * Checks the enemies' fight rules as pure functions: plain values go in, a number, a flag or a
 * decision comes out, with no scene and no ticking. Time and chance are passed in as arguments,
 * which is why exact limits such as 600 ms can be tested. The attack and decision rules run
 * through tables of cases, the others through single calls at and around their limits. No state
 * passes between the tests, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "game/kampf/gegner_regeln.hpp"

using spiel::gegner_regeln;
using W = gegner_regeln::wahl;

TEST(gegner_regeln, AttackParametersByWeightWeaponAndDevice) {
    struct fall {
        bool schwer;
        const char* art;
        bool handy;
        float fenster, warten, faktor, stoss;
    };
    // The rules combine: a heavy leader multiplies both factors, 1.9 * 1.4 = 2.66, but takes the
    // leader's push of 6 instead of the heavy 7. On a phone the wait is at least 0.45 s, so 0.3
    // and 0.35 rise to it while 0.5 stays.
    const fall FAELLE[] = {
        {false, "", false, 0.5f, 0.5f, 1.0f, 3.0f},
        {false, "messer", false, 0.35f, 0.35f, 1.3f, 3.0f},
        {false, "anfuehrer", false, 0.5f, 0.5f, 1.4f, 6.0f},
        {true, "", false, 0.3f, 0.3f, 1.9f, 7.0f},
        {true, "anfuehrer", false, 0.3f, 0.3f, 2.66f, 6.0f},
        {true, "", true, 0.3f, 0.45f, 1.9f, 7.0f},  // phone: the wait grows, the flash does not
        {false, "messer", true, 0.35f, 0.45f, 1.3f, 3.0f},
        {false, "", true, 0.5f, 0.5f, 1.0f, 3.0f},
        {false, "werfer", false, 0.5f, 0.5f, 1.0f, 3.0f},
    };
    for (const auto& f : FAELLE) {
        SCOPED_TRACE(std::string(f.art) + (f.schwer ? " schwer" : "") + (f.handy ? " handy" : ""));
        auto a = gegner_regeln::angriff(f.schwer, f.art, f.handy);
        EXPECT_FLOAT_EQ(a.fenster, f.fenster);
        EXPECT_FLOAT_EQ(a.warten, f.warten);
        EXPECT_NEAR(a.faktor, f.faktor, 1e-5);
        EXPECT_FLOAT_EQ(a.stoss, f.stoss);
    }
}

TEST(gegner_regeln, DecisionListFirstMatchWins) {
    struct fall {
        const char* name;
        gegner_regeln::lage l;
        W soll;
    };
    // All three pauses start at 1 s, so neither jump, throw nor attack is ready unless a row says
    // so. What is not set here keeps the default of lage.
    auto L = [](const char* typ, const char* art, float d, bool darf) {
        gegner_regeln::lage l;
        l.typ = typ, l.art = art, l.abstand = d, l.darf = darf;
        l.sprung_pause = 1.f, l.wurf_pause = 1.f, l.angriff_pause = 1.f;
        return l;
    };
    // Takes the situation by value, changes the copy and returns it, so a row can switch on just
    // the one condition it tests.
    auto mit = [](gegner_regeln::lage l, auto fn) {
        fn(l);
        return l;
    };
    // The rows pin the order of the rules as well as their limits. The thrower at 1.2 m is on its
    // turn with the attack ready, so it strikes. Hesitating wins over walking in at 2 m, but not
    // for the boss. A busy enemy stands still even at 6 m on its turn, where it would otherwise
    // run.
    const fall FAELLE[] = {
        {"thrower at 6 m, ready", mit(L("normal", "werfer", 6, false), [](auto& l) { l.wurf_pause = 0; }), W::werfen},
        {"thrower at 6 m, cooling down, far", L("normal", "werfer", 6, false), W::laufen},
        {"thrower at 3 m, not its turn", L("normal", "werfer", 3, false), W::werfer_zurueck},
        {"thrower in reach on its turn", mit(L("normal", "werfer", 1.2f, true), [](auto& l) { l.angriff_pause = 0; }),
         W::angreifen},
        {"hesitating", mit(L("normal", "", 2, true), [](auto& l) { l.zoegern = 0.5f; }), W::zoegern_zurueck},
        {"boss never hesitates", mit(L("architekt", "", 3, true), [](auto& l) { l.zoegern = 0.5f; }), W::laufen},
        {"not its turn, near: circle", L("normal", "", 4, false), W::kreisen},
        {"not its turn, far: close in", L("normal", "", 6, false), W::laufen},
        {"its turn, beyond reach", L("normal", "", 1.7f, true), W::laufen},
        {"its turn, in reach, pause over", mit(L("normal", "", 1.2f, true), [](auto& l) { l.angriff_pause = 0; }),
         W::angreifen},
        {"its turn, in reach, pause running", L("normal", "", 1.2f, true), W::stehen},
        {"busy", mit(L("normal", "", 6, true), [](auto& l) { l.beschaeftigt = 0.2f; }), W::stehen},
        {"boss jump at 8 m", mit(L("architekt", "", 8, true), [](auto& l) { l.sprung_pause = 0; }), W::sprung},
        {"boss too near to jump", mit(L("architekt", "", 4.4f, true), [](auto& l) { l.sprung_pause = 0; }), W::laufen},
    };
    for (const auto& f : FAELLE) EXPECT_EQ(gegner_regeln::entscheiden(f.l), f.soll) << f.name;
}

TEST(gegner_regeln, TurnTaking) {
    // greift_an, architekt, heldin, vor_mir, jetzt, letzter -> allowed
    EXPECT_TRUE(gegner_regeln::darf_angreifen(false, false, true, 0, 10000, 9400));
    // The gap since the last attack must reach 600 ms: 10000 - 9400 passes, 10000 - 9401 does not.
    // In the next line the gap is ample, and one enemy ahead is enough to refuse.
    EXPECT_FALSE(gegner_regeln::darf_angreifen(false, false, true, 0, 10000, 9401));  // 599 ms
    EXPECT_FALSE(gegner_regeln::darf_angreifen(false, false, true, 1, 10000, 0));
    // From here on both obstacles stand, two ahead and a gap of 1 ms, so only the named exception
    // can allow the attack.
    EXPECT_TRUE(gegner_regeln::darf_angreifen(true, false, true, 2, 10000, 9999));    // its own attack
    EXPECT_TRUE(gegner_regeln::darf_angreifen(false, true, true, 2, 10000, 9999));    // the boss
    EXPECT_TRUE(gegner_regeln::darf_angreifen(false, false, false, 2, 10000, 9999));  // nobody to attack
}

TEST(gegner_regeln, PauseRangesWithAndWithoutEasyMode) {
    // The last argument runs from 0 to 1 across the range, here 1.3 to 2.4 s. Easy mode stretches
    // both ends by 1.4, giving 1.82 and 3.36, but leaves the quick type at 0.7 to 1.3.
    EXPECT_FLOAT_EQ(gegner_regeln::angriff_pause("normal", false, 0.f), 1.3f);
    EXPECT_NEAR(gegner_regeln::angriff_pause("normal", false, 1.f), 2.4f, 1e-5);
    EXPECT_FLOAT_EQ(gegner_regeln::angriff_pause("normal", true, 0.f), 1.82f);
    EXPECT_NEAR(gegner_regeln::angriff_pause("schlaeger", true, 1.f), 3.36f, 1e-5);
    for (bool leicht : {false, true}) {
        EXPECT_FLOAT_EQ(gegner_regeln::angriff_pause("flink", leicht, 0.f), 0.7f);
        EXPECT_NEAR(gegner_regeln::angriff_pause("flink", leicht, 1.f), 1.3f, 1e-5);
    }
}

TEST(gegner_regeln, RingSlotsAreSpreadAndTurnSlowly) {
    const float a0 = gegner_regeln::ring_winkel(3, 0), a1 = gegner_regeln::ring_winkel(4, 0);
    EXPECT_NEAR(a1 - a0, 6.2831853f / 7.f, 1e-5);
    // Seven slots share the circle, so number 10 falls on slot 10 - 7 = 3.
    EXPECT_FLOAT_EQ(gegner_regeln::ring_winkel(3, 0), gegner_regeln::ring_winkel(10, 0));
    EXPECT_NEAR(gegner_regeln::ring_winkel(3, 1000) - a0, 0.08f, 1e-5);
}

TEST(gegner_regeln, FallTimingsFromTheDeathClip) {
    auto z = gegner_regeln::sturz(1.6f);
    // With l = 1.6 she is busy for 2.24 + 0.9 = 3.14. Falling takes 1.36 / 1.3 = 1.046, lying 0.75
    // and getting up 1.36 / 1.7 = 0.8, together 2.596, so the busy time outlasts the whole fall.
    EXPECT_NEAR(z.beschaeftigt, 1.4f * 1.6f + 0.9f, 1e-5);
    EXPECT_NEAR(z.fallen, 0.85f * 1.6f / 1.3f, 1e-5);
    EXPECT_FLOAT_EQ(z.liegen, 0.75f);
    EXPECT_NEAR(z.aufstehen, 0.85f * 1.6f / 1.7f, 1e-5);
    // On the ground for about 1.15 l + 0.75 s in all.
    EXPECT_NEAR(z.fallen + z.liegen + z.aufstehen, 1.15f * 1.6f + 0.75f, 0.02f);
}

TEST(gegner_regeln, ThresholdsBloodAndCheer) {
    EXPECT_FLOAT_EQ(gegner_regeln::taumel_anteil(1.0f), 0.25f);
    EXPECT_FLOAT_EQ(gegner_regeln::taumel_anteil(1.05f), 0.25f);
    EXPECT_FLOAT_EQ(gegner_regeln::taumel_anteil(1.2f), 0.12f);
    EXPECT_FALSE(gegner_regeln::blutet(11.f, false));
    EXPECT_TRUE(gegner_regeln::blutet(12.f, false));
    EXPECT_TRUE(gegner_regeln::blutet(1.f, true));
    // The first two values fit 0.6 + 0.02 per point of damage; 100 would then give 2.6 and is held
    // at 1.6. The cheer below works alike: 2 dB more per step from -16, never above -6.
    EXPECT_FLOAT_EQ(gegner_regeln::blut_seite(0.f), 0.6f);
    EXPECT_FLOAT_EQ(gegner_regeln::blut_seite(20.f), 1.0f);
    EXPECT_FLOAT_EQ(gegner_regeln::blut_seite(100.f), 1.6f);
    EXPECT_FLOAT_EQ(gegner_regeln::jubel_db(1), -16.f);
    EXPECT_FLOAT_EQ(gegner_regeln::jubel_db(4), -10.f);
    EXPECT_FLOAT_EQ(gegner_regeln::jubel_db(20), -6.f);
}

TEST(gegner_regeln, BendCurvePeaksEarlyAndEndsAtDuration) {
    float best = 0, best_t = 0;
    // Samples the curve once per millisecond. The strict comparison keeps the earliest of equal
    // peaks.
    for (int i = 0; i <= 320; ++i) {
        float t = static_cast<float>(i) / 1000.f;
        if (float k = gegner_regeln::biege_kurve(t); k > best) best = k, best_t = t;
    }
    EXPECT_NEAR(best_t, 0.15f, 0.02f);
    EXPECT_GT(best, 0.8f);
    EXPECT_FLOAT_EQ(gegner_regeln::biege_kurve(0.33f), 0.f);
    EXPECT_FLOAT_EQ(gegner_regeln::biege_staerke(-1), 0.32f);
    EXPECT_FLOAT_EQ(gegner_regeln::biege_staerke(1), 0.42f);
    EXPECT_FLOAT_EQ(gegner_regeln::biege_staerke(7), 0.55f);
}

TEST(gegner_regeln, BossNameFromTheLastLabel) {
    EXPECT_EQ(gegner_regeln::boss_name({}), "BOSS");
    EXPECT_EQ(gegner_regeln::boss_name({"Schläger"}), "SCHLÄGER");
    // An empty last label is passed over for the one before it, and with no label at all the name
    // is "BOSS". The ä must become Ä, which a byte by byte conversion of UTF-8 would not do.
    EXPECT_EQ(gegner_regeln::boss_name({"Schläger", ""}), "SCHLÄGER");
    EXPECT_EQ(gegner_regeln::boss_name({"Flink", "Nyx die Jägerin"}), "NYX DIE JÄGERIN");
    EXPECT_TRUE(gegner_regeln::boss_leiste(1.1f, "schlaeger"));
    // The bar needs a size above 1.08, while gross() already accepts 1.08 itself. The architect
    // has the bar at any size, here 1.0.
    EXPECT_FALSE(gegner_regeln::boss_leiste(1.08f, "schlaeger"));
    EXPECT_TRUE(gegner_regeln::boss_leiste(1.0f, "architekt"));
    EXPECT_TRUE(gegner_regeln::gross(1.08f));
    // A type without a line of its own gives a null pointer, so callers must test the result
    // before using it as text.
    EXPECT_EQ(gegner_regeln::typ_zeile("kaempfer"), nullptr);
}

// The career's effect on play: skills and styles on the heroine, spending points, difficulty and
// chapter switches, knock-out pay once per enemy, and one settlement per outcome.
#include <gtest/gtest.h>

#include "game/geschichte/karriere_wirkung.hpp"
#include "game/spielstand/karriere.hpp"
#include "tests/game/heldin/abwehr_testboden.hpp"

using spiel::karriere;
using spiel::karriere_wirkung;

// Checks how the career record changes play, first as a plain calculation and then on a running
// scene. The calculation test passes skills and a style to berechnen and needs no tree. The other
// tests go through aufbauen, which edits the static record, then adds the heroine, the record's
// node and the effect node under it, and ticks so the values reach her. Tests then set flags such
// as tot or call the button methods, and read the result from the record, the actors and the
// signals collected by the fixture. Because the record is static, it is discarded before and after
// each test.
TEST(karriere_wirkung_regeln, skills_and_styles_give_her_values) {
    struct fall {
        int kraft, tempo, ausdauer, konter, stil;
        // The expected values fit 0.1 damage, 6 % speed, 15 health, 0.04 s of counter window and
        // 0.25 counter factor per point, before the style is applied. Row three: speed 4 x 1.3 for
        // five points, then x 1.08 for style 2; health 100 + 3 x 15 = 145.
        karriere_wirkung::werte w;
    } faelle[] = {
        {0, 0, 0, 0, 0, {1.05f, 4.f, 100.f, 0.25f, 1.f, 5.f, 1.f}},
        {2, 0, 0, 5, 1, {0.92f * 1.2f, 4.f, 100.f, 0.57f, 3.6f, 5.f, 1.f}},
        {0, 5, 3, 0, 2, {0.95f, 4.f * 1.3f * 1.08f, 145.f, 0.25f, 1.f, 3.f, 1.3f}},
        {1, 1, 1, 1, 7, {1.1f, 4.24f, 115.f, 0.29f, 1.25f, 5.f, 1.f}},  // an unknown style adds nothing
    };
    for (const auto& f : faelle) {
        auto w = karriere_wirkung::berechnen(f.kraft, f.tempo, f.ausdauer, f.konter, f.stil);
        // The style number differs in every row, so printing it names the row that failed.
        EXPECT_NEAR(w.schaden_faktor, f.w.schaden_faktor, 1e-5f) << f.stil;
        EXPECT_NEAR(w.tempo, f.w.tempo, 1e-4f) << f.stil;
        EXPECT_NEAR(w.max_leben, f.w.max_leben, 1e-4f) << f.stil;
        EXPECT_NEAR(w.konter_fenster, f.w.konter_fenster, 1e-5f) << f.stil;
        EXPECT_NEAR(w.konter_faktor, f.w.konter_faktor, 1e-5f) << f.stil;
        EXPECT_FLOAT_EQ(w.trick_pause_max, f.w.trick_pause_max) << f.stil;
        EXPECT_FLOAT_EQ(w.roll_faktor, f.w.roll_faktor) << f.stil;
    }
}

namespace {

class karriere_wirkung_test : public abwehr_testboden {
protected:
    // Both pointers are borrowed from the tree: the effect node is a child of the record's node,
    // and TearDown removes the two together.
    karriere* akte = nullptr;
    karriere_wirkung* w = nullptr;
    std::vector<bool> ergebnisse;
    std::vector<std::string> beacons;

    void SetUp() override {
        abwehr_testboden::SetUp();
        spiel::lauf().zuruecksetzen();
        karriere::daten_verwerfen();
    }
    void TearDown() override {
        // A test may never have built the node, hence the lookup. It has to go while the base
        // fixture's tree is still in use.
        if (auto* c = tree.root()->get_node("Karriere")) tree.root()->remove_child(c).reset();
        karriere::daten_verwerfen();
        abwehr_testboden::TearDown();
    }
    // The order matters: the record is loaded first, the test's edits go on top, and only then are
    // the nodes made, so they start with the edited values. Both signals are connected before the
    // first tick, so nothing sent from a frame is missed.
    void aufbauen(std::function<void()> vorher = {}) {
        karriere::daten_laden();
        if (vorher) vorher();
        verteidigerin_bereit();
        akte = tree.root()->make_child<karriere>();
        w = akte->make_child<karriere_wirkung>();
        w->ergebnis_zeigen.connect([this](bool g) { ergebnisse.push_back(g); });
        w->beacon.connect([this](std::string_view e, std::string_view t) {
            beacons.push_back(std::string(e) + " " + std::string(t));
        });
        tick(2);
    }
    int64_t credits() const { return karriere::zahl("credits", 0); }
};

}  // namespace

TEST_F(karriere_wirkung_test, applied_at_start_and_after_spending_a_point) {
    // Five points of ausdauer give 100 + 5 x 15 = 175 health, and style 2 brings the trick pause
    // down from 5 to 3.
    aufbauen([] { karriere::daten["punkte"] = 1, karriere::daten["ausdauer"] = 5, karriere::daten["stil"] = 2; });
    EXPECT_FLOAT_EQ(v->max_leben, 175.f);
    EXPECT_FLOAT_EQ(v->trick_pause_max, 3.f);
    // Lowered so that the refill after the next successful spending can be seen.
    v->leben = 20;
    w->steigern("ausdauer");  // already at 5: nothing
    EXPECT_EQ(karriere::zahl("punkte", 0), 1);
    w->steigern("kraft");
    EXPECT_EQ(karriere::zahl("punkte", 0), 0);
    EXPECT_EQ(karriere::zahl("kraft", 0), 1);
    // One point of kraft gives 1.1, times the 0.95 of style 2.
    EXPECT_NEAR(v->schaden_faktor, 1.1f * 0.95f, 1e-5f);
    EXPECT_FLOAT_EQ(v->leben, 175.f);  // every application refills her
    w->steigern("tempo");              // no points left
    EXPECT_EQ(karriere::zahl("tempo", 0), 0);
}

TEST_F(karriere_wirkung_test, each_knocked_out_enemy_is_paid_once_big_ones_more) {
    aufbauen();
    auto* klein = kerl({0, 0, 3});
    auto* gross = kerl({3, 0, 0}, "schlaeger", [](spiel::gegner& g) { g.groesse = 1.18f; });
    tick(1);
    klein->tot = true;
    // The enemy stays in the tot state for many frames, so a payment made per frame instead of per
    // enemy would show up in the sum.
    tick(30);
    EXPECT_EQ(akte->verdient_cr, karriere::skaliert(20, 1.0, 1));
    gross->tot = true;
    tick(30);
    // The two payments are scaled separately and then added, as they are earned; scaling 80 at
    // once could round differently.
    EXPECT_EQ(akte->verdient_cr, karriere::skaliert(20, 1.0, 1) + karriere::skaliert(60, 1.0, 1));
    EXPECT_EQ(w->gegner_tot.size(), 2u);
}

TEST_F(karriere_wirkung_test, each_outcome_is_settled_once) {
    struct fall {
        int liga, liga_max;
        bool gewonnen, finale;
        int liga_danach, liga_max_danach;
        bool neu;
        int64_t extra;
    } faelle[] = {
        {3, 3, true, false, 4, 4, true, 0},      // the highest chapter so far opens the next
        {2, 3, true, false, 2, 3, false, 0},     // replaying an earlier chapter unlocks nothing
        {4, 4, true, false, 4, 4, false, 0},     // chapter 4 opens the fifth only through its closing
        {5, 5, true, false, 1, 5, false, 1500},  // the story's end starts it over
        {5, 5, true, true, 5, 5, false, 0},      // after the closing sequence: the mark is taken off
        {3, 3, false, false, 3, 3, false, 0},    // knocked out
    };
    for (const auto& f : faelle) {
        // Each row needs a fresh scene and record. The framework has already called SetUp once and
        // calls TearDown at the end, so tearing down first keeps the calls paired.
        TearDown();
        SetUp();
        // These lists belong to the fixture object and survive SetUp, so the previous row's
        // entries must be cleared by hand.
        ergebnisse.clear();
        beacons.clear();
        aufbauen([&] { karriere::daten["liga"] = f.liga, karriere::daten["liga_max"] = f.liga_max; });
        if (f.finale) akte->set_meta(karriere_wirkung::FINALE, true);
        // Read after building, so that only what the outcome pays is counted.
        const int64_t vorher = credits();
        if (f.gewonnen)
            v->gewonnen = true;
        else
            v->tot = true;
        // Ten frames with the outcome still set: a second settlement would add a second entry to
        // ergebnisse and pay again.
        tick(10);
        EXPECT_EQ(ergebnisse, std::vector<bool>{f.gewonnen}) << f.liga;
        EXPECT_EQ(karriere::zahl("liga", 0), f.liga_danach) << f.liga;
        EXPECT_EQ(karriere::zahl("liga_max", 0), f.liga_max_danach) << f.liga;
        EXPECT_EQ(w->neue_liga, f.neu) << f.liga;
        EXPECT_FALSE(akte->has_meta(karriere_wirkung::FINALE));
        // Index 1 is Normal, the difficulty a fresh record has.
        const double lohn = karriere::SCHWIERIGKEIT[1].lohn;
        // Pay follows the chapter that was played, not the one reached by winning: the first row
        // is scaled for chapter 3 although the record then says 4.
        const int64_t bezahlt =
            f.gewonnen ? karriere::skaliert(300, lohn, f.liga) : karriere::skaliert(30, lohn, f.liga);
        EXPECT_EQ(credits() - vorher, bezahlt + f.extra) << f.liga;
        EXPECT_EQ(beacons.size(), f.gewonnen ? 0u : 1u);
        // Saved: the file holds what the record holds.
        auto datei = nlohmann::json::parse(temp_folder::read(daten / "karriere.json"));
        EXPECT_EQ(datei["liga"], f.liga_danach);

        // Resetting clears the settled mark and the earnings counter, which allows the next run to
        // be settled.
        w->zuruecksetzen();
        EXPECT_FALSE(w->abgerechnet);
        EXPECT_EQ(akte->verdient_cr, 0);
    }
}

TEST_F(karriere_wirkung_test, difficulty_switch_rescales_live_enemies_and_a_quick_second_click_is_ignored) {
    aufbauen();
    auto* g = kerl({0, 0, 3}, "normal", [](spiel::gegner& e) { e.max_leben = 100, e.schaden = 10, e.lauf_tempo = 3; });
    tick(1);
    // Well below the maximum, to show that the switch refills: keeping the 40 % share would give
    // 52 of 130, but 130 is expected.
    g->leben = 40;
    w->schwierigkeit_wechseln();
    EXPECT_EQ(karriere::zahl("schwierigkeit", 0), 2);
    EXPECT_FLOAT_EQ(g->max_leben, 130.f);
    EXPECT_FLOAT_EQ(g->leben, 130.f);
    EXPECT_FLOAT_EQ(g->schaden, 14.f);
    EXPECT_FLOAT_EQ(g->lauf_tempo, 3.45f);
    // Tests both sides of the limit: at 399 ms the click is dropped, at exactly 400 ms it counts.
    // The dropped click does not restart the wait, since the 400 ms run from the first switch.
    engine::clock::advance_fake_ms(399);
    w->schwierigkeit_wechseln();
    EXPECT_EQ(karriere::zahl("schwierigkeit", 0), 2) << "within 400 ms";
    engine::clock::advance_fake_ms(1);
    w->schwierigkeit_wechseln();
    EXPECT_EQ(karriere::zahl("schwierigkeit", 0), 0);  // Schwer -> Leicht
}

TEST_F(karriere_wirkung_test, chapter_button_cycles_the_unlocked_chapters) {
    aufbauen([] { karriere::daten["liga"] = 3, karriere::daten["liga_max"] = 3; });
    // Chapter 3 is the highest unlocked, so the button wraps to 1 and not on to 4.
    w->liga_wechseln();
    EXPECT_EQ(karriere::zahl("liga", 0), 1);
    engine::clock::advance_fake_ms(500);
    w->liga_wechseln();
    EXPECT_EQ(karriere::zahl("liga", 0), 2);
}

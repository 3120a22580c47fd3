/*
 * Hits enemies by calling nehme_schaden directly and checks what follows: block, dodge, stagger,
 * flight, knock-down, knock-out, blood and the onlookers' cheer. The call returns true when the
 * hit lands and false when it is blocked, dodged or comes after the enemy is out. Its last
 * argument makes a hit unblockable, which most tests use to get an exact amount of damage through.
 * Sequences such as the stagger or getting up run on afterwards, so the tests step the time and
 * look shortly before and shortly after each limit.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/asset_lookup.hpp"
#include "engine/scene3d/label_3d.hpp"
#include "engine/ui/font_glyph_source.hpp"
#include "tests/game/gegner/gegner_testboden.hpp"

class gegner_treffer : public gegner_testboden {
protected:
    // She stands far off so that the enemy under test only stands there.
    spiel::gegner* ziel(std::string typ = "normal", const std::function<void(spiel::gegner&)>& fn = {}) {
        sie({0, 0, 60});
        s->im_auto = true;
        return feind({0, 0, 0}, std::move(typ), [&](spiel::gegner& e) {
            // The wait is set before the test's own settings run, so a test can still replace it.
            e.wartet_bis = 100;
            if (fn) fn(e);
        });
    }
};

TEST_F(gegner_treffer, BlockerBlocksOnceThenItsGuardBreaksForTwoAndAHalfSeconds) {
    auto* g = ziel("blocker");  // 110 health
    EXPECT_FALSE(g->nehme_schaden(10, {0, 0, 1}, 5));
    EXPECT_FLOAT_EQ(g->leben, 110.f);
    EXPECT_EQ(g->warn_schild()->text(), "Block");
    EXPECT_NEAR(glm::length(g->stoss), 1.5f, 1e-5);
    sekunden(0.5);
    // The second plain hit breaks the guard and counts 1.6 times: 10 becomes 16, and 110 falls to
    // 94. While the guard is open the next hit counts the same and leaves 78.
    EXPECT_TRUE(g->nehme_schaden(10, {0, 0, 1}, 0));
    EXPECT_FLOAT_EQ(g->leben, 94.f);
    EXPECT_EQ(g->warn_schild()->text(), "Deckung offen!");
    sekunden(0.5);
    EXPECT_TRUE(g->nehme_schaden(10, {0, 0, 1}, 0));
    EXPECT_FLOAT_EQ(g->leben, 78.f);
    sekunden(2.1);  // the guard closes again
    // A busy blocker takes hits even with its guard closed, so the busy time left by the last hit
    // has to be cleared before the block can show.
    g->beschaeftigt = 0;
    EXPECT_FALSE(g->nehme_schaden(10, {0, 0, 1}, 0));
}

TEST_F(gegner_treffer, BlockerTakesUnblockableBusyAndMidAttackHits) {
    auto* g = ziel("blocker");
    EXPECT_TRUE(g->nehme_schaden(5, {}, 0, true));
    // An unblockable hit does not count towards the series that breaks the guard.
    EXPECT_EQ(g->block_serie, 0);
    g->beschaeftigt = 0.3f;
    EXPECT_TRUE(g->nehme_schaden(5));
    g->beschaeftigt = 0;
    g->greift_an = true;
    EXPECT_TRUE(g->nehme_schaden(5));
    EXPECT_FALSE(g->greift_an);  // the landed hit cancels the attack
    // None of the three hits got the broken guard's extra damage, so exactly 3 x 5 is missing.
    EXPECT_FLOAT_EQ(g->leben, 110.f - 15.f);
}

TEST_F(gegner_treffer, QuickFighterDodgesPlainHitsAtMostEveryThreeSeconds) {
    // The dodge is left to chance, so the enemy is hit until one call returns false, with a cap of
    // 200 tries. The large health keeps it on its feet through all of them.
    auto* g = ziel("flink", [](spiel::gegner& e) { e.max_leben = 10000; });
    int bis = 0;
    while (g->nehme_schaden(1, {0, 0, 1}) && bis < 200) {
        g->beschaeftigt = 0;
        ++bis;
    }
    ASSERT_LT(bis, 200);
    EXPECT_EQ(g->warn_schild()->text(), "ausgewichen");
    EXPECT_NEAR(glm::length(g->stoss), 7.f, 1e-4);
    EXPECT_NEAR(g->stoss.z, 0.f, 1e-6);  // sideways to the blow
    // Sixty steps of 0.04 s make 2.4 s, which stays inside the 3 s after a dodge.
    for (int i = 0; i < 60; ++i) {
        sekunden(0.04);
        g->beschaeftigt = 0;
        EXPECT_TRUE(g->nehme_schaden(1, {0, 0, 1})) << "within 3 s of the dodge, hit " << i;
    }
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(g->nehme_schaden(1, {0, 0, 1}, 0, true));
}

TEST_F(gegner_treffer, ThresholdsForStaggerKnockOutAndFlight) {
    struct fall {
        const char* name;
        float groesse, max_leben, flieht_bei;
        std::vector<float> treffer;
        bool taumelt, tot, geflohen;
    };
    // Each limit is tried from both sides. At normal size 30 of 100 stands and 24 staggers; at
    // size 1.2, 20 stands and 11 staggers. Flight at 0.4 of 120 begins below 48, so exactly 48
    // stays and 47 runs. A hit that goes straight to 0 skips the stagger.
    const fall FAELLE[] = {
        {"normal: 30 left stands", 1.0f, 100, 0, {70}, false, false, false},
        {"normal: below 25 staggers", 1.0f, 100, 0, {70, 6}, true, false, false},
        {"normal: straight to 0 is out, no stagger", 1.0f, 100, 0, {100}, false, true, false},
        {"big: 20 left stands", 1.2f, 100, 0, {80}, false, false, false},
        {"big: below 12 staggers", 1.2f, 100, 0, {80, 9}, true, false, false},
        {"30 on 20 health: out at once", 1.0f, 20, 0, {30}, false, true, false},
        {"flight: 48 of 120 stays", 1.0f, 120, 0.4f, {72}, false, false, false},
        {"flight: below 48 flees", 1.0f, 120, 0.4f, {72, 1}, false, true, true},
    };
    for (const auto& f : FAELLE) {
        SCOPED_TRACE(f.name);
        auto* g = feind({0, 0, 0}, "normal", [&](spiel::gegner& e) {
            e.groesse = f.groesse, e.max_leben = f.max_leben, e.flieht_bei = f.flieht_bei, e.wartet_bis = 100;
        });
        for (float t : f.treffer) EXPECT_TRUE(g->nehme_schaden(t, {1, 0, 0}, 0, true));
        EXPECT_EQ(g->taumelt, f.taumelt);
        EXPECT_EQ(g->tot, f.tot);
        // An enemy that fled is tot as well, and only this mark tells it from one that was knocked
        // out. Without the mark the answer is false.
        EXPECT_EQ(g->get_meta<bool>("geflohen", false), f.geflohen);
        tree.root()->remove_child(g).reset();
    }
}

TEST_F(gegner_treffer, StaggerLastsTwoAndAHalfSecondsOnceAndShowsTheFinishSign) {
    auto* g = ziel();
    g->nehme_schaden(80, {1, 0, 0}, 0, true);
    ASSERT_TRUE(g->taumelt);
    EXPECT_EQ(g->warn_schild()->text(), "▼ FINISH");
    EXPECT_TRUE(g->nehme_schaden(5, {1, 0, 0}, 0, true));  // still hurts
    sekunden(2.4);
    EXPECT_TRUE(g->taumelt);
    sekunden(0.2);
    EXPECT_FALSE(g->taumelt);
    EXPECT_FALSE(g->warn_schild()->visible());
    EXPECT_LE(g->beschaeftigt, 0.f);
    // This leaves 14 of 100 health, still below the stagger limit of 25, but an enemy staggers
    // only once.
    g->nehme_schaden(1, {1, 0, 0}, 0, true);
    EXPECT_FALSE(g->taumelt);
}

// Whatever sign was up before ("BLOCK!", "Deckung offen!", a taunt, "Am Boden!"), its hide timer
// does not end the finish sign, and no lesser sign replaces it while the stagger lasts.
TEST_F(gegner_treffer, TheFinishSignStaysForTheWholeStagger) {
    auto* g = ziel();
    g->warnzeichen("BLOCK!", {1, 1, 1}, 0.5f);
    g->warnzeichen("Am Boden!", {1, 1, 1}, 1.0f, true);
    sekunden(0.1);
    g->nehme_schaden(80, {1, 0, 0}, 0, true);
    ASSERT_TRUE(g->taumelt);
    sekunden(1.2);  // both earlier timers have run out
    g->warnzeichen("Na los!", {1, 1, 1}, 1.0f);
    // The sign is checked on every frame from about 1.2 s to 2.3 s of the 2.5 s stagger, so a gap
    // of a single frame would show. The 0.3 s afterwards then carry the time past the end.
    for (double t = 0; t < 1.1; t += 1.0 / 60) {
        ASSERT_TRUE(g->taumelt);
        ASSERT_TRUE(g->warn_schild()->visible());
        ASSERT_EQ(g->warn_schild()->text(), "▼ FINISH");
        tick(1);
    }
    sekunden(0.3);
    EXPECT_FALSE(g->taumelt);
    EXPECT_FALSE(g->warn_schild()->visible());
}

// The warning sign draws in the title face; the type label keeps the body face.
TEST_F(gegner_treffer, TheWarningSignUsesTheTitleFont) {
    // The source has no font behind it, because the test only compares which object the sign
    // holds.
    auto titel = std::make_shared<engine::font_glyph_source>(nullptr);
    engine::label_3d::set_title_font(titel);
    auto* g = feind({0, 0, 3}, "schlaeger");
    // The title font is a setting shared by all labels, so it is put back before anything is
    // checked and does not leak into later tests. The sign must have kept the font it was given on
    // entry.
    engine::label_3d::set_title_font(nullptr);
    EXPECT_EQ(g->warn_schild()->font(), titel);
    ASSERT_NE(g->typ_schild(), nullptr);
    EXPECT_NE(g->typ_schild()->font(), titel);
}

TEST_F(gegner_treffer, FlightRunsFourteenMetresAndRemovesItself) {
    auto* g = ziel("normal", [](spiel::gegner& e) { e.max_leben = 120, e.flieht_bei = 0.4f; });
    // The enemy frees itself at the end of its run, so g may be used only as long as this
    // reference is set.
    engine::ref<spiel::gegner> weg(g);
    EXPECT_TRUE(g->nehme_schaden(80, {1, 0, 0}, 0, true));
    EXPECT_TRUE(g->tot);
    EXPECT_FALSE(g->nehme_schaden(5, {1, 0, 0}, 0, true));  // out already
    sekunden(0.9);
    ASSERT_TRUE(weg);
    // Halfway through its 14 m after 0.9 s, it has covered the rest and is gone by 1.9 s.
    EXPECT_NEAR(g->global_position().x, 7.f, 0.5f);
    sekunden(1.0);
    EXPECT_FALSE(weg);
}

TEST_F(gegner_treffer, ComradesWithinSevenMetresHesitate) {
    sie({0, 0, 60});
    s->im_auto = true;
    auto* a = feind({0, 0, 0}, "normal", [](spiel::gegner& e) { e.wartet_bis = 100; });
    auto* b = feind({3, 0, 0}, "normal", [](spiel::gegner& e) { e.wartet_bis = 100; });
    auto* c = feind({-6.5f, 0, 0}, "normal", [](spiel::gegner& e) { e.wartet_bis = 100; });
    auto* d = feind({0, 0, 9}, "normal", [](spiel::gegner& e) { e.wartet_bis = 100; });
    // The three stand 3, 6.5 and 9 m from the one knocked out, so the 7 m limit falls between the
    // last two. No frame runs before the check, so the hesitation is read as it was drawn, between
    // 0.6 and 1.1 s.
    a->nehme_schaden(200, {}, 0, true);
    for (auto* g : {b, c}) {
        EXPECT_GE(g->zoegern, 0.6f);
        EXPECT_LE(g->zoegern, 1.1f);
    }
    EXPECT_EQ(d->zoegern, 0.f);
}

TEST_F(gegner_treffer, KnockDownFollowsTheDeathClipAndStopsAtAKnockOut) {
    auto* g = ziel();
    g->umwerfen({0, 0, 1});
    EXPECT_TRUE(g->am_boden);
    EXPECT_EQ(g->warn_schild()->text(), "Am Boden!");
    EXPECT_NEAR(g->beschaeftigt, 1.4f * TOD + 0.9f, 1e-4);
    EXPECT_GE(g->angriff_pause, 2.6f);
    EXPECT_NEAR(glm::length(g->stoss), 9.f, 1e-4);
    // The time on the ground has three parts: 85 percent of the 1.6 s clip at speed 1.3 (1.05 s),
    // 0.75 s lying still, and the same stretch at speed 1.7 for getting up (0.8 s), about 2.6 s in
    // all.
    const float am_boden = 0.85f * TOD / 1.3f + 0.75f + 0.85f * TOD / 1.7f;
    sekunden(0.85 * TOD / 1.3 + 0.05);
    EXPECT_FALSE(g->anim->is_playing());  // lies still
    sekunden(am_boden - (0.85 * TOD / 1.3 + 0.05) - 0.1);
    EXPECT_TRUE(g->am_boden);
    g->hinfallen({1, 0, 0});  // already down: nothing new
    sekunden(0.15);
    EXPECT_FALSE(g->am_boden);
    // The knock-down set 3.14 s of busy time, of which more than 0.5 s would be left here. Getting
    // up cuts it to 0.2 s, and 0.05 s of that has passed.
    EXPECT_NEAR(g->beschaeftigt, 0.2f - 0.05f, 0.03f);

    // Knocked out while lying: it stays down in its death clip.
    g->hinfallen({0, 0, 1}, 12);
    sekunden(0.5);
    g->nehme_schaden(500, {}, 0, true);
    EXPECT_TRUE(g->tot);
    // Three seconds is longer than the whole 2.6 s sequence, so an enemy that still meant to get
    // up would be standing by now.
    sekunden(3);
    EXPECT_TRUE(g->am_boden);
    EXPECT_EQ(g->anim->assigned_animation(), "tod/mixamo_com");
}

TEST_F(gegner_treffer, BossAndStaggeredEnemiesStayOnTheirFeet) {
    auto* boss = ziel("architekt");
    boss->umwerfen({1, 0, 0});
    EXPECT_FALSE(boss->am_boden);
    EXPECT_FALSE(boss->warn_schild()->visible());
    // Of the boss's 110 health 11 are left, under both stagger limits, and it still does not
    // stagger.
    boss->nehme_schaden(boss->max_leben * 0.9f, {}, 0, true);
    EXPECT_FALSE(boss->taumelt);
    auto* g = feind({3, 0, 0}, "normal", [](spiel::gegner& e) { e.wartet_bis = 100; });
    g->nehme_schaden(80, {}, 0, true);
    ASSERT_TRUE(g->taumelt);
    g->hinfallen({1, 0, 0});
    EXPECT_FALSE(g->am_boden);
}

TEST_F(gegner_treffer, BloodNeedsTwelveOrAKillAndKeepsTwentyFive) {
    temp_folder bilder;
    std::filesystem::create_directories(bilder / "texturen");
    // The test ground's own asset folder is empty, so the one picture the blood needs is copied
    // into a temporary folder. copy_file throws if the source is not there.
    std::filesystem::copy_file(std::filesystem::path(VESK_FIXTURES) / "../../assets/texturen/blut.png",
                               bilder / "texturen/blut.png");
    engine::asset_lookup::set_roots_override({bilder.path});
    auto* g = ziel("normal", [](spiel::gegner& e) { e.max_leben = 10000; });
    g->nehme_schaden(11, {1, 0, 0}, 0, true);
    EXPECT_EQ(tree.group_size("blut"), 0u);
    g->nehme_schaden(12, {1, 0, 0}, 0, true);
    EXPECT_EQ(tree.group_size("blut"), 1u);
    auto* erster = tree.group_members("blut").front();
    engine::ref<engine::node> aeltester(erster);
    // With the mark from the hit of 12 these make exactly 25, the most that may lie at once, so
    // the oldest one must still be there.
    for (int i = 0; i < 24; ++i) g->nehme_schaden(20, {1, 0, 0}, 0, true);
    EXPECT_EQ(tree.group_size("blut"), 25u);
    EXPECT_TRUE(aeltester);
    g->nehme_schaden(20, {1, 0, 0}, 0, true);  // the 26th
    EXPECT_EQ(tree.group_size("blut"), 25u);
    // The group is back at 25 right after the hit, but the oldest node is checked only after a
    // frame, when queued removals have run.
    frame();
    EXPECT_FALSE(aeltester);
    auto* k = feind({5, 0, 0}, "normal", [](spiel::gegner& e) { e.max_leben = 3, e.wartet_bis = 100; });
    k->nehme_schaden(3, {}, 0, true);  // a killing hit of any size
    EXPECT_EQ(tree.group_size("blut"), 25u);
    sekunden(65);
    EXPECT_EQ(tree.group_size("blut"), 0u);  // faded and gone after a minute
}

TEST_F(gegner_treffer, OnlookersCheerAKnockOut) {
    std::vector<std::pair<std::string, float>> klaenge;
    auto* g = ziel();
    g->klang.connect([&](std::string_view n, float db, float) { klaenge.emplace_back(n, db); });
    for (int i = 0; i < 5; ++i) {
        auto* p = tree.root()->make_child<engine::node_3d>("Passant");
        p->add_to_group("passant");
        p->set_position({static_cast<float>(i) * 5.f, 0, 3});
        // Four people at x = 0, 5, 10 and 15 watch and one does not. The extra figure in the "npc"
        // group stands 40 m off.
        p->set_meta("gafft", i < 4 ? 2.f : 0.f);  // the fifth does not watch
    }
    tree.root()->make_child<engine::node_3d>("Fern")->add_to_group("npc");
    tree.root()->get_node_as<engine::node_3d>("Fern")->set_position({0, 0, 40});
    g->nehme_schaden(500, {}, 0, true);
    // The crowd gives one cheer together, not one for each onlooker.
    ASSERT_EQ(klaenge.size(), 1u);
    EXPECT_EQ(klaenge[0].first, "jubel");
    EXPECT_FLOAT_EQ(klaenge[0].second, -10.f);
}

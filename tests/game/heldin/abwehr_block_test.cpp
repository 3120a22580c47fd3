// Her block, the parry at the start of a block and the counter on a block press, against real
// enemy fighters.
#include <gtest/gtest.h>

#include "engine/platform/os.hpp"
#include "engine/scene3d/particles_3d.hpp"
#include "game/heldin/funken_pool.hpp"
#include "tests/game/heldin/abwehr_testboden.hpp"

// The base class supplies the heroine v, the enemies and the helpers that press keys and advance
// time. Tests call verteidigerin_bereit() before they touch v.
class abwehr_block : public abwehr_testboden {
protected:
    // She blocks (the action held), facing +z.
    void blocken() {
        // One tick lets the held action start the block. The assertion below is fatal only inside
        // this helper: when it fails, the helper returns but the calling test runs on.
        halten("blocken", true);
        tick(1);
        ASSERT_TRUE(v->blockt);
    }
};

TEST_F(abwehr_block, HeldBlockTakesAFifthHoldsTheGuardPoseAndShowsItsPopup) {
    verteidigerin_bereit();
    auto* g = kerl({0, 0, 1.4f});
    blocken();
    EXPECT_EQ(clip(), "block/mixamo_com");
    sekunden(1.0);
    ASSERT_TRUE(v->blockt);
    EXPECT_NEAR(v->block_zeit, 1.0f, 0.05f);
    // The guard pose: the clip never passes 45 % of its length.
    EXPECT_LE(v->anim->current_animation_position(), 0.45 * v->anim->current_animation_length() + 0.02);
    EXPECT_EQ(v->richtung(), glm::vec3(0.f)) << "she does not walk while blocking";

    // The vector is the direction of the blow, here from the man in front at +z toward her. Of 20
    // damage a fifth gets through, 4, leaving 96 of 100, and the push of 10 shrinks to 4 along the
    // same direction.
    v->nehme_schaden(20, {0, 0, -1}, 10, g);
    EXPECT_FLOAT_EQ(v->leben, 96.f);
    // Small sparks 1.3 m up and 0.4 m in front of her.
    ASSERT_NE(v->funken_vorrat(), nullptr);
    // naechster() is the slot to be used next, so the spark just fired is one before it. Adding 5
    // modulo 6 steps back once around the six slots without going negative: from 0 it gives 5.
    auto* funke = v->funken_vorrat()->funke((v->funken_vorrat()->naechster() + 5) % 6);
    const glm::vec3 bei = funke->global_position() - v->global_position();
    EXPECT_NEAR(bei.y, 1.3f, 1e-4f);
    EXPECT_NEAR(bei.z, 0.4f, 1e-4f);
    EXPECT_NEAR(bei.x, 0.f, 1e-4f);
    EXPECT_EQ(funke->settings().amount, 16);
    EXPECT_NEAR(v->stoss.z, -4.f, 1e-4f);
    EXPECT_TRUE(v->blockt) << "no hit reaction";
    EXPECT_EQ(v->schonfrist, 0.f) << "no grace after a blocked hit";
    EXPECT_FALSE(g->am_boden);

    auto* ebene = v->block_ebene();
    ASSERT_NE(ebene, nullptr);
    EXPECT_EQ(ebene->layer(), 9);
    auto* l = text_von(ebene);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->text(), "\xF0\x9F\x9B\xA1 GEBLOCKT");
    EXPECT_FLOAT_EQ(l->modulate().a, 1.f);
    // The popup stays fully opaque for at least 0.3 s and is invisible after 0.8 s. It is faded,
    // not removed, which is why the second hit can show the same layer and label again.
    sekunden(0.3);
    EXPECT_FLOAT_EQ(l->modulate().a, 1.f);
    sekunden(0.5);
    EXPECT_FLOAT_EQ(l->modulate().a, 0.f);

    // The second blocked hit reuses the popup and shows it fully again.
    v->nehme_schaden(20, {0, 0, -1}, 10, g);
    EXPECT_EQ(v->block_ebene(), ebene);
    EXPECT_EQ(text_von(ebene), l);
    EXPECT_FLOAT_EQ(l->modulate().a, 1.f);
    EXPECT_TRUE(konter_popups().empty());

    // Let go: the block ends.
    halten("blocken", false);
    tick(1);
    EXPECT_FALSE(v->blockt);
}

// The limit lies between 0.24 and 0.26 s normally and between 0.32 and 0.34 s on a phone. A parry
// costs her nothing and hurts the attacker; a moment later the same blow is an ordinary blocked
// hit with a fifth of the damage.
TEST_F(abwehr_block, ParryOnlyInsideTheWindowWithThePhoneAllowance) {
    struct fall {
        bool handy;
        float block_zeit;
        bool pariert;
    };
    for (auto f :
         {fall{false, 0.24f, true}, fall{false, 0.26f, false}, fall{true, 0.32f, true}, fall{true, 0.34f, false}}) {
        SCOPED_TRACE(testing::Message() << "phone " << f.handy << ", block " << f.block_zeit);
        // The platform is overridden before she is set up, so the whole round runs under it, and
        // the override is cleared at the end of the round.
        engine::os::override_phone(f.handy);
        verteidigerin_bereit();
        auto* g = kerl({0, 0, 1.4f});
        tick(2);
        blocken();
        // The block's age is written directly and no tick follows before the blow, so exactly this
        // value is judged against the window.
        v->block_zeit = f.block_zeit;
        v->nehme_schaden(20, {0, 0, -1}, 10, g);
        if (f.pariert) {
            EXPECT_FLOAT_EQ(v->leben, 100.f);
            EXPECT_EQ(v->stoss, glm::vec3(0.f));
            EXPECT_EQ(v->schonfrist, 0.f);
            EXPECT_FLOAT_EQ(g->leben, g->max_leben - 12.f);
            EXPECT_TRUE(g->am_boden);
            EXPECT_FLOAT_EQ(v->konter_bonus, 2.f);
            EXPECT_FLOAT_EQ(v->ulti, 22.f);
            EXPECT_EQ(v->aufgaben, std::vector<std::string>{"konter 1"});
            ASSERT_EQ(konter_popups().size(), 1u);
            EXPECT_EQ(konter_popups()[0]->layer(), 9);
            EXPECT_EQ(text_von(konter_popups()[0])->text(), "KONTER!");
            // She is new in each round, so a missing block layer means that this blow was not also
            // treated as a blocked hit.
            EXPECT_EQ(v->block_ebene(), nullptr);
        } else {
            EXPECT_FLOAT_EQ(v->leben, 96.f);
            EXPECT_FLOAT_EQ(g->leben, g->max_leben);
            EXPECT_FALSE(g->am_boden);
            EXPECT_TRUE(v->aufgaben.empty());
            EXPECT_TRUE(konter_popups().empty());
            EXPECT_NE(v->block_ebene(), nullptr);
        }
        halten("blocken", false);
        tree.root()->remove_child(v).reset();
        tree.root()->remove_child(g).reset();
        // Counter popups hang on the root, not on her, so removing her leaves them behind; they
        // would be counted again in the next round.
        for (auto* p : konter_popups()) tree.root()->remove_child(p).reset();
        engine::os::clear_overrides();
    }
}

// Unlike the block popup, each counter creates a layer of its own that removes itself. It is still
// opaque after 0.4 s, partly faded after 0.7 s and gone after 1.1 s.
TEST_F(abwehr_block, CounterPopupFadesAndGoesAndEachCounterHasItsOwn) {
    verteidigerin_bereit();
    v->zeige_konter();
    tick(3);
    v->zeige_konter();
    ASSERT_EQ(konter_popups().size(), 2u);
    auto* l = text_von(konter_popups()[0]);
    sekunden(0.4);
    EXPECT_FLOAT_EQ(l->modulate().a, 1.f);
    sekunden(0.3);
    EXPECT_GT(l->modulate().a, 0.f);
    EXPECT_LT(l->modulate().a, 1.f);
    // From here on l may point into a popup that has been removed, so only the number of popups is
    // checked.
    sekunden(0.4);
    EXPECT_TRUE(konter_popups().empty());
    EXPECT_EQ(v->aufgaben.size(), 2u);
}

TEST_F(abwehr_block, BlowFromBehindWhileBlockingIsTakenInFull) {
    verteidigerin_bereit();
    auto* g = kerl({0, 0, -4.f});  // out of the block's turn toward the nearest enemy
    blocken();
    // Half a second is well past the parry window, so only the direction of the blow can decide
    // the outcome.
    sekunden(0.5);
    v->nehme_schaden(20, {0, 0, 1}, 10, g);
    EXPECT_FLOAT_EQ(v->leben, 80.f);
    EXPECT_FALSE(v->blockt);
    EXPECT_EQ(clip(), "hit/mixamo_com");
    EXPECT_GT(v->schonfrist, 0.f);
    EXPECT_EQ(v->block_ebene(), nullptr);
    // Still held: once she is free the block begins anew, with a new parry window.
    sekunden(0.6);
    // An unbroken block would be about 1.1 s old by now, so a small block_zeit proves a restart.
    EXPECT_TRUE(v->blockt);
    EXPECT_LT(v->block_zeit, 0.4f) << "it began again after her hit reaction";
}

TEST_F(abwehr_block, CounterCutsIntoHerPunchAndCancelsTheWindUp) {
    verteidigerin_bereit();
    // Both waiting times are cleared so that he attacks as soon as he can; the wind-up itself
    // comes from his own behaviour, not from the test.
    auto* g = kerl({0, 0, 2.5f}, "normal", [](spiel::gegner& e) {
        e.wartet_bis = 0;
        e.angriff_pause = 0;
    });
    // Waits tick by tick for the wind-up, at most 600 ticks, so a man who never attacks fails the
    // assertion instead of hanging the test.
    int frames = 0;
    while (!g->konterbar && frames++ < 600) tick(1);
    ASSERT_TRUE(g->konterbar) << "no wind-up";
    druecken("schlagen");
    tick(1);
    ASSERT_GT(v->beschaeftigt, 0.f) << "she is in her punch";
    const float vorher = g->leben;
    const float ihr_leben = v->leben;
    // No tick follows this press: the checks below expect the counter to be complete at once, not
    // in the next frame.
    druecken("blocken");
    EXPECT_FALSE(g->konterbar);
    EXPECT_FALSE(g->greift_an);
    EXPECT_FLOAT_EQ(g->leben, vorher - 25.f);
    EXPECT_TRUE(g->am_boden);
    EXPECT_EQ(clip(), "haken/mixamo_com");
    EXPECT_FLOAT_EQ(v->beschaeftigt, 0.35f);
    // The combo is reset and no further punch stays queued; a leftover entry would start a punch
    // after the counter that she did not ask for.
    EXPECT_EQ(v->kombo_stufe, -1);
    EXPECT_FALSE(v->vorgemerkt);
    EXPECT_FLOAT_EQ(v->schonfrist, 0.4f);
    EXPECT_FLOAT_EQ(v->konter_bonus, 2.f);
    EXPECT_EQ(v->aufgaben, std::vector<std::string>{"konter 1"});
    EXPECT_EQ(konter_popups().size(), 1u);
    EXPECT_FALSE(v->blockt) << "the press was consumed";
    sekunden(1.0);
    EXPECT_FLOAT_EQ(v->leben, ihr_leben) << "the cancelled blow never lands";
}

// Reach ends between 2.7 and 2.9 m. Being knocked out, rolling or in a finisher rules the counter
// out, while being busy with her own move does not, because a counter may cut into it.
TEST_F(abwehr_block, CounterNeedsAnOpenWindowWithinReachAndAFreeHeroine) {
    struct fall {
        const char* was;
        float abstand;
        std::function<void(verteidigerin&)> lage;
        bool kontert;
    };
    const std::vector<fall> faelle{
        {"at 2.7 m", 2.7f, {}, true},
        {"at 2.9 m", 2.9f, {}, false},
        {"knocked out", 1.5f, [](verteidigerin& h) { h.tot = true; }, false},
        {"rolling", 1.5f, [](verteidigerin& h) { h.rollt = 0.3f; }, false},
        {"in a finisher", 1.5f, [](verteidigerin& h) { h.finisher_laeuft = true; }, false},
        {"busy with her own move", 1.5f, [](verteidigerin& h) { h.beschaeftigt = 0.6f; }, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        verteidigerin_bereit();
        auto* g = kerl({0, 0, f.abstand});
        tick(1);
        // The open window is set by hand and no tick follows, so his own behaviour cannot close it
        // before kontern() is asked.
        g->konterbar = g->greift_an = true;
        // Rows without a special situation hold an empty std::function, and calling one would
        // throw.
        if (f.lage) f.lage(*v);
        EXPECT_EQ(v->kontern(), f.kontert);
        // A counter closes the window and costs him life; a refused one must leave both untouched.
        EXPECT_EQ(g->konterbar, !f.kontert);
        EXPECT_EQ(g->leben < g->max_leben, f.kontert);
        tree.root()->remove_child(v).reset();
        tree.root()->remove_child(g).reset();
        for (auto* p : konter_popups()) tree.root()->remove_child(p).reset();
    }
}

TEST_F(abwehr_block, AfterAParryHerComboHitsDoubleForTwoSeconds) {
    verteidigerin_bereit();
    // This opponent records the blows it receives in schlaege, so amount, direction and
    // blockability can be read one by one.
    auto* p = feind({0, 0, 1.2f});
    blocken();
    // The parry is called directly, so the age of the block plays no part. The blow comes along -z
    // and the answer goes back along +z.
    v->parieren(p, {0, 0, -1});
    ASSERT_EQ(p->schlaege.size(), 1u);
    EXPECT_FLOAT_EQ(p->schlaege[0].menge, 12.f);
    EXPECT_TRUE(p->schlaege[0].unblockbar);
    EXPECT_NEAR(p->schlaege[0].richtung.z, 1.f, 1e-5f) << "pushed away from her";
    halten("blocken", false);
    tick(1);
    druecken("schlagen");
    echt(0.6);
    ASSERT_EQ(p->schlaege.size(), 2u);
    const float doppelt = p->schlaege[1].menge;
    // With the 0.6 s before, more than two seconds have passed since the parry, so the next punch
    // lands without the bonus and serves as the measure for the doubled one.
    echt(2.0);
    druecken("schlagen");
    echt(0.6);
    ASSERT_GE(p->schlaege.size(), 3u);
    EXPECT_NEAR(doppelt, 2.f * p->schlaege.back().menge, 1e-3f);
}

// Her defence rules against enemies on the test ground: counter target, parry window, grab
// eligibility, the hold step and the throw cone.
#include <gtest/gtest.h>

#include "game/gegner/abwehr.hpp"
#include "tests/game/gegner/gegner_testboden.hpp"

using spiel::abwehr;

// Places enemies at measured spots and asks the defence rules about them. The rules take her
// position and facing as arguments, so she herself is put 40 m off and the queries are made from
// the origin. Most cases sit just inside or just outside a limit, or fail for a single reason, so
// a shifted limit or a dropped condition shows up. Where a search over the tree is tested, enemies
// that must be ignored stand among the valid ones.
class gegner_abwehr : public gegner_testboden {
protected:
    spiel::gegner* steht(glm::vec3 lage, std::string typ = "normal", float groesse = 1.f) {
        return feind(lage, std::move(typ), [&](spiel::gegner& e) { e.groesse = groesse, e.wartet_bis = 100; });
    }
};

TEST_F(gegner_abwehr, CounterTakesTheNearestOpenWindowWithinReach) {
    sie({0, 0, 40});
    auto* weit = steht({0, 0, 2.7f});
    auto* nah = steht({1.5f, 0, 0});
    // Nearest of all at 1 m but with no open window, so distance alone must not win.
    auto* zu = steht({0, 0, -1.0f});
    auto* liegt = steht({-3.0f, 0, 0});
    weit->konterbar = nah->konterbar = liegt->konterbar = true;
    EXPECT_EQ(abwehr::konter_ziel(tree, {0, 0, 0}), nah);  // the nearer open window; `zu` is shut
    nah->konterbar = false;
    EXPECT_EQ(abwehr::konter_ziel(tree, {0, 0, 0}), weit);
    weit->nehme_schaden(500, {}, 0, true);  // out: no longer a target
    // The one at 3 m still has its window open here, so the empty answer also shows that the reach
    // ends between 2.7 and 3 m.
    EXPECT_EQ(abwehr::konter_ziel(tree, {0, 0, 0}), nullptr);
    EXPECT_FALSE(zu->konterbar);
}

TEST_F(gegner_abwehr, ParryWindowOnDesktopAndPhone) {
    EXPECT_TRUE(abwehr::pariert(0.24f, 0.25f, false));
    EXPECT_FALSE(abwehr::pariert(0.26f, 0.25f, false));
    // With the phone flag the same 0.25 window stretches to somewhere between 0.32 and 0.34.
    EXPECT_TRUE(abwehr::pariert(0.32f, 0.25f, true));
    EXPECT_FALSE(abwehr::pariert(0.34f, 0.25f, true));
}

TEST_F(gegner_abwehr, WhoCanBeGrabbed) {
    sie({0, 0, 40});
    struct fall {
        const char* name;
        const char* typ;
        float groesse, abstand;
        bool unten, soll;
    };
    // Both limits are inclusive: 1.9 m and size 1.1 pass. The boss is near and of plain size, so
    // only its type can refuse it.
    const fall FAELLE[] = {
        {"plain, near", "normal", 1.0f, 1.5f, false, true},
        {"at 1.9 m", "normal", 1.0f, 1.9f, false, true},
        {"beyond 1.9 m", "normal", 1.0f, 1.95f, false, false},
        {"size 1.1", "schlaeger", 1.1f, 1.0f, false, true},
        {"size 1.11", "schlaeger", 1.11f, 1.0f, false, false},
        {"the final boss", "architekt", 1.0f, 1.0f, false, false},
        {"lying", "normal", 1.0f, 1.0f, true, false},
    };
    for (const auto& f : FAELLE) {
        auto* g = steht({f.abstand, 0, 0}, f.typ, f.groesse);
        if (f.unten) g->hinfallen({1, 0, 0}, 0);
        EXPECT_EQ(abwehr::packbar(*g, {0, 0, 0}), f.soll) << f.name;
        // Taken out and freed at once, so the next case does not stand among the earlier enemies.
        tree.root()->remove_child(g).reset();
    }
    // The first value may be at most 0.15, and each flag alone forbids the grab even at 0.
    EXPECT_TRUE(abwehr::darf_packen(0.15f, false, false, false));
    EXPECT_FALSE(abwehr::darf_packen(0.16f, false, false, false));
    EXPECT_FALSE(abwehr::darf_packen(0.f, true, false, false));
    EXPECT_FALSE(abwehr::darf_packen(0.f, false, true, false));
    EXPECT_FALSE(abwehr::darf_packen(0.f, false, false, true));
}

TEST_F(gegner_abwehr, HoldPullsTowardThePointInFrontOfHer) {
    glm::vec3 p = abwehr::halten({2, 0.3f, 0}, {0, 0, 0}, {0, 0, 1});
    // The numbers fit a step of 40 % toward a point 0.95 m ahead of her: x goes from 2 to 1.2, z
    // from 0 to 0.38. Height is left as it was.
    EXPECT_NEAR(p.x, 1.2f, 1e-5);
    EXPECT_NEAR(p.z, 0.38f, 1e-5);
    EXPECT_FLOAT_EQ(p.y, 0.3f);
}

TEST_F(gegner_abwehr, ThrowConeReachesFiveMetresAhead) {
    sie({0, 0, 40});
    auto* geworfen = steht({0, 0, 1});
    auto* vorn = steht({0, 0, 4.5f});
    auto* schraeg = steht({2.5f, 0, 3.2f});   // dot 0.79
    auto* seitlich = steht({3.0f, 0, 2.5f});  // dot 0.64
    auto* fern = steht({0, 0, 5.2f});
    auto* hinten = steht({0, 0, -2});
    auto* liegt = steht({0.4f, 0, 3});
    liegt->nehme_schaden(500, {}, 0, true);
    auto k = abwehr::wurf_kegel(tree, {0, 0, 0}, {0, 0, 1}, geworfen);
    // The count also rules out the thrown enemy and the beaten one, which both stand inside the
    // cone and are not in the loop below.
    EXPECT_EQ(k.size(), 2u);
    EXPECT_NE(std::find(k.begin(), k.end(), vorn), k.end());
    EXPECT_NE(std::find(k.begin(), k.end(), schraeg), k.end());
    for (auto* g : {seitlich, fern, hinten}) EXPECT_EQ(std::find(k.begin(), k.end(), g), k.end());
}

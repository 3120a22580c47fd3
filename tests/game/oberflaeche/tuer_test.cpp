// Her home door: who a press of "einsteigen" belongs to there, and the pause while the hideout
// overview is open.
#include "tests/game/oberflaeche/hud_testboden.hpp"

#include "game/kampf/zuhause.hpp"
#include "game/oberflaeche/zuhause_tuer.hpp"

using spiel::zuhause;

TEST(zuhause, near_the_door_on_foot_and_which_cars_take_the_press) {
    const glm::vec3 T = zuhause::ZUHAUSE;
    EXPECT_TRUE(zuhause::nah(T + glm::vec3(3.4f, 5.f, 0), false));  // flat distance: height counts not
    EXPECT_FALSE(zuhause::nah(T + glm::vec3(3.6f, 0, 0), false));
    // She stands exactly on the door, so only the second argument, being in a car, can turn this
    // down.
    EXPECT_FALSE(zuhause::nah(T, true));
    struct fall {
        float abstand;
        bool fahrer, an_der_tuer, nimmt;
    };
    // The usual reach ends between 3.2 and 3.3 m; a press made at the door extends it to between 5
    // and 5.1 m. A driver rules the car out at any distance, even 1 m.
    const fall FAELLE[] = {
        {3.2f, false, false, true}, {3.3f, false, false, false}, {1.f, true, false, false},  // someone drives it
        {5.f, false, true, true},   {5.1f, false, true, false},  {1.f, true, true, false},
    };
    for (const auto& f : FAELLE)
        EXPECT_EQ(zuhause::auto_nimmt(f.abstand, f.fahrer, f.an_der_tuer), f.nimmt) << f.abstand << f.an_der_tuer;
    // Her own car is parked 4.8 m from the door: beyond its own reach, but it takes a press made there.
    const glm::vec3 SEIN_PLATZ{-156.f, 0.05f, 116.3f};
    // Without the third argument the short reach applies, and 4.8 m is too far. With it the same
    // distance lies within 5 m.
    EXPECT_FALSE(zuhause::auto_nimmt(zuhause::flach(SEIN_PLATZ, T), false));
    EXPECT_TRUE(zuhause::auto_nimmt(zuhause::flach(SEIN_PLATZ, T), false, true));
}

class tuer : public hud_testboden {
protected:
    test_menue* menue = nullptr;
    void SetUp() override {
        hud_testboden::SetUp();
        runden();
        menue = tree.root()->add_child(std::make_unique<test_menue>());
    }
    // The position is set before the car joins the tree, so it is never there at another place.
    // The tree owns it and the returned pointer is borrowed.
    test_auto* wagen(glm::vec3 lage, bool fahrer = false) {
        auto a = std::make_unique<test_auto>(fahrer);
        a->set_position(lage);
        return tree.root()->add_child(std::move(a));
    }
    // Goes through the real key, while the tests that need the return value call druecken() on the
    // door directly.
    void einsteigen() { taste(engine::key::e); }
};

TEST_F(tuer, at_the_door_the_press_puts_her_into_her_car_parked_beside_it) {
    heldin(zuhause::ZUHAUSE);
    // At 4.9 m this car is within the door's reach too, so distance has to decide: 4.8 m wins.
    test_auto* fern = wagen(zuhause::ZUHAUSE + glm::vec3(0, 0, -4.9f));
    test_auto* ihrer = wagen({-156.f, 0.05f, 116.3f});  // her own car at its parking spot, 4.8 m off
    wagen(zuhause::ZUHAUSE + glm::vec3(0, 0, 5.2f));    // beyond 5 m
    einsteigen();
    EXPECT_EQ(ihrer->aufgenommen, 1) << "the nearest car takes her";
    EXPECT_EQ(fern->aufgenommen, 0);
    EXPECT_EQ(menue->geoeffnet, 0);
    EXPECT_FALSE(tree.paused());
}

TEST_F(tuer, at_the_door_without_a_car_the_press_opens_the_hideout_and_pauses_until_it_closes) {
    heldin(zuhause::ZUHAUSE + glm::vec3(1.f, 0, 0));
    wagen(zuhause::ZUHAUSE + glm::vec3(0, 0, 6.f));  // parked elsewhere
    einsteigen();
    ASSERT_EQ(menue->geoeffnet, 1);
    EXPECT_TRUE(tree.paused());
    engine::node* seite = menue->get_node("Unterschlupf");
    ASSERT_NE(seite, nullptr);
    // The tree is paused while the page is open, so it has to process regardless, or nothing could
    // close it.
    EXPECT_EQ(seite->get_process_mode(), engine::process_mode::always);
    // Removing the page is what ends the pause, at once and without a tick.
    menue->remove_child(seite).reset();
    EXPECT_FALSE(tree.paused());
}

TEST_F(tuer, the_press_belongs_elsewhere_near_a_car_away_from_home_or_when_she_is_out) {
    struct fall {
        const char* was;
        glm::vec3 sie;
        bool auto_nah, fahrer, im_auto, tot;
        // genommen is what druecken() returns, oeffnet whether the hideout opened. Taken but not
        // opened means that the car took her, which is how the car's count is derived below.
        bool genommen, oeffnet;
    };
    const glm::vec3 T = zuhause::ZUHAUSE;
    const fall FAELLE[] = {
        {"a free car within reach takes her in", T, true, false, false, false, true, false},
        {"a driven car does not", T, true, true, false, false, true, true},
        {"too far from the door", T + glm::vec3(0, 0, 3.6f), false, false, false, false, false, false},
        {"in a car", T, false, false, true, false, false, false},
        {"knocked out", T, false, false, false, true, false, false},
    };
    for (const auto& f : FAELLE) {
        SCOPED_TRACE(f.was);
        heldin(f.sie);
        // At 2.5 m the car is within even the usual reach, so in the second row only its driver
        // keeps it from taking her and the press falls to the hideout.
        test_auto* a = f.auto_nah ? wagen(f.sie + glm::vec3(2.5f, 0, 0), f.fahrer) : nullptr;
        s->im_auto = f.im_auto;
        s->tot = f.tot;
        menue->geoeffnet = 0;
        EXPECT_EQ(hud->tuer()->druecken(), f.genommen);
        EXPECT_EQ(menue->geoeffnet, f.oeffnet ? 1 : 0);
        if (a) {
            EXPECT_EQ(a->aufgenommen, f.genommen && !f.oeffnet ? 1 : 0);
        }
        // Whatever this row did not create is null and skipped. The page goes before the heroine,
        // since her leaving first would keep the game paused.
        for (auto& c : std::vector<engine::node*>{menue->get_node("Unterschlupf"), a, s})
            if (c) c->parent()->remove_child(c).reset();
        tree.set_paused(false);
    }
}

TEST_F(tuer, the_game_stays_paused_when_she_left_the_scene_before_the_overview) {
    heldin(zuhause::ZUHAUSE);
    einsteigen();
    ASSERT_TRUE(tree.paused());
    // The order is the point here: with her gone before the page closes, closing it no longer
    // lifts the pause.
    tree.root()->remove_child(s).reset();
    menue->remove_child(menue->get_node("Unterschlupf")).reset();
    EXPECT_TRUE(tree.paused());
    tree.set_paused(false);
}

TEST_F(tuer, without_a_menu_nothing_opens_and_the_press_goes_on) {
    // The menu is destroyed here, so the rest of the test must not use the pointer. With nothing
    // to open, the press is reported as not taken and stays free for others.
    tree.root()->remove_child(menue).reset();
    heldin(zuhause::ZUHAUSE);
    EXPECT_FALSE(hud->tuer()->druecken());
    EXPECT_FALSE(tree.paused());
}

// The finisher and the ultimate as timelines in real seconds: slow motion, contact, slam into a
// car or a wall, the tail, and their refusals.
#include "tests/game/heldin/angriff_testboden.hpp"

#include "engine/core/pcg32.hpp"
#include "engine/physics/static_body.hpp"

// Adds a career node, through which the credit rewards can be read, and helpers for the victims
// and obstacles of a finisher. Contact times hang on the length of the clip that was chosen, so
// the tests ask gespielt() for it after the press and work in shares of it.
class zeit_finisher : public angriff_testboden {
protected:
    spiel::karriere* karriere = nullptr;
    void SetUp() override {
        angriff_testboden::SetUp();
        karriere = tree.root()->make_child<spiel::karriere>();
        kaempfer();
        // A fixed seed makes random choices, such as which clip is drawn, the same in each run.
        engine::global_random().seed(17);
    }
    int64_t credits() const { return spiel::karriere::zahl("credits", 0); }
    // Sets the stagger flag by hand instead of earning it with blows. The default place is 1.5 m
    // in front of her, along +z.
    puppe* taumler(glm::vec3 lage = {0, 0, 1.5f}) {
        auto* g = feind(lage, "Taumler");
        g->taumelt = true;
        return g;
    }
    // The box takes half extents, so a wall centred at z = 3.6 with 0.2 has its near face at 3.4.
    // The tree owns the body; the returned pointer is good until remove_child() hands it back.
    engine::static_body* wand(glm::vec3 mitte, glm::vec3 halb) {
        auto w = std::make_unique<engine::static_body>("Wand");
        w->set_position(mitte);
        w->add_shape(engine::shape::box(halb));
        return tree.root()->add_child(std::move(w));
    }
    // Animation names have the form clip/track, and clip_laenge() wants the part before the slash:
    // "tritt/mixamo_com" gives "tritt". A name without a slash is passed whole, as find() then
    // returns npos. Call it only after the move has started, or it measures the clip before.
    float gespielt() const {
        std::string a = k->anim->assigned_animation();
        return k->clip_laenge(a.substr(0, a.find('/')));
    }
};

TEST_F(zeit_finisher, a_punch_on_a_staggering_enemy_is_a_finisher_in_slow_motion) {
    auto* g = taumler();
    // Read before the press, so that the reward is checked as a difference and not as a total.
    const int64_t vorher = credits();
    druecken("schlagen");
    ASSERT_TRUE(k->finisher_laeuft);
    EXPECT_EQ(k->kombo_stufe, -1) << "the finisher is no combo step";
    const float l = gespielt();
    ASSERT_GT(l, 0.f);
    EXPECT_NEAR(k->beschaeftigt, 0.8f * l, 1e-5f);
    EXPECT_FLOAT_EQ(k->kamera_ziel, 2.4f);
    EXPECT_NEAR(k->stoss.z, 4.f, 1e-5f);
    EXPECT_FLOAT_EQ(k->kamera_frei, -2.f);
    EXPECT_EQ(k->zeit_prio, 3);
    EXPECT_FLOAT_EQ(skala(), 0.45f);
    ASSERT_NE(k->balken_ebene(), nullptr);

    // Until 0.35 L real seconds nothing lands; a knock-out's slow motion meanwhile changes nothing.
    sekunden(0.35 * l - 0.05);
    EXPECT_TRUE(g->schlaege.empty());
    k->zeitlupe(0.1f);
    EXPECT_FLOAT_EQ(skala(), 0.45f);
    // The clock now stands at 0.35 L + 0.05: contact is past, and so is the end of the 0.1 s slow
    // motion begun at 0.35 L - 0.05. That end must not touch the scale, as its request was refused
    // under priority 3.
    sekunden(0.1);
    ASSERT_EQ(g->schlaege.size(), 1u);
    EXPECT_FLOAT_EQ(g->schlaege[0].menge, 99999.f);
    EXPECT_FLOAT_EQ(g->schlaege[0].kraft, 14.f);
    EXPECT_TRUE(g->schlaege[0].unblockbar);
    EXPECT_EQ(k->gross, std::vector<std::string>{"FINISHER!"});
    EXPECT_EQ(k->extras.size(), 1u);
    EXPECT_EQ(credits() - vorher, 15);
    EXPECT_FLOAT_EQ(skala(), 0.25f) << "the short slow motion that ended meanwhile left the scale alone";

    // The tail: 0.7 s at 0.25, then everything back.
    sekunden(0.6);
    EXPECT_FLOAT_EQ(skala(), 0.25f);
    EXPECT_TRUE(k->finisher_laeuft);
    sekunden(0.1);
    EXPECT_FLOAT_EQ(skala(), 1.f);
    EXPECT_EQ(k->zeit_prio, 0);
    EXPECT_FLOAT_EQ(k->kamera_ziel, -1.f);
    EXPECT_FALSE(k->finisher_laeuft);
}

TEST_F(zeit_finisher, the_environment_decides_between_car_wall_and_open_ground) {
    struct fall {
        const char* name;
        bool mit_auto;
        glm::vec3 auto_lage;
        bool mit_wand;
        const char* text;
        int64_t cr;
        float kraft;
    } faelle[] = {
        {"parked car behind the enemy", true, {0, 0, 3.5f}, false, "AUTO-CRASH!", 30, 3.f},
        {"car beside it, not ahead", true, {2.2f, 0, 1.5f}, false, "FINISHER!", 15, 14.f},
        {"wall behind the enemy", false, {}, true, "WANDKRACHER!", 30, 3.f},
        {"open ground", false, {}, false, "FINISHER!", 15, 14.f},
    };
    // One world serves all rows, so each must remove what it added: a wall left from the third row
    // would turn the open ground of the fourth into another slam.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        auto* g = taumler();
        wagen* w = f.mit_auto ? auto_bei(f.auto_lage) : nullptr;
        auto* m = f.mit_wand ? wand({0, 1.5f, 3.6f}, {3.f, 1.5f, 0.2f}) : nullptr;
        tick();

        const auto u = k->umgebung_finden(g, {0, 0, 1});
        // For the car rows the reward tells whether the car should be found: 30 credits for the
        // one ahead, 15 for the one standing beside the enemy.
        EXPECT_EQ(u.da, f.mit_auto ? f.cr == 30 : f.mit_wand);
        if (f.mit_auto && u.da) {
            // The car stands at z = 3.5 and the enemy at 1.5, so the spot is 3.5 - 1.2 = 2.3.
            EXPECT_NEAR(u.ort.z, 1.5f + 0.8f, 1e-4f);  // 1.2 m short of the car
        }
        if (f.mit_wand) {
            EXPECT_NEAR(u.ort.z, 3.4f - 0.45f, 1e-3f);  // 0.45 m off the wall
        }

        k->gross.clear();
        k->klaenge.clear();
        const int64_t vorher = credits();
        druecken("schlagen");
        if (u.da) {
            EXPECT_EQ(k->anim->assigned_animation(), "tritt/mixamo_com");
        }
        const float l = gespielt();
        // Contact plus 0.2 s, by which time a slammed enemy must have arrived at its spot.
        sekunden(0.35 * l + 0.2);
        ASSERT_EQ(g->schlaege.size(), 1u);
        EXPECT_FLOAT_EQ(g->schlaege[0].kraft, f.kraft);
        EXPECT_EQ(k->gross, std::vector<std::string>{f.text});
        EXPECT_EQ(credits() - vorher, f.cr);
        if (u.da) {
            // Slammed: slid to the spot, keeping its height, with the heavy sounds.
            EXPECT_NEAR(g->global_position().z, u.ort.z, 1e-3f);
            EXPECT_NEAR(g->global_position().y, 0.f, 1e-4f);
            EXPECT_NE(std::find(k->klaenge.begin(), k->klaenge.end(), "aufprall 0 0.8"), k->klaenge.end());
        }
        // The horn belongs to the car crash alone; a wall slam pays the same 30 credits but stays
        // without it.
        const bool hupe = std::find(k->klaenge.begin(), k->klaenge.end(), "hupe -8 1.0") != k->klaenge.end();
        EXPECT_EQ(hupe, f.cr == 30 && f.mit_auto);
        if (w && f.cr == 30) {
            // A rocking body passes through zero, so the first check only asks for some tilt. By
            // about 0.62 s after contact it must stand level again.
            sekunden(0.02);
            EXPECT_GT(std::abs(w->kar->rotation().z), 0.f) << "the body rocks";
            sekunden(0.4);
            EXPECT_NEAR(w->kar->rotation().z, 0.f, 1e-5f);
        }
        sekunden(1.0);
        EXPECT_FALSE(k->finisher_laeuft);
        tree.root()->remove_child(g).reset();
        if (w) tree.root()->remove_child(w).reset();
        if (m) tree.root()->remove_child(m).reset();
        // The finisher pushes her forward, and the distances of the next row are measured from the
        // origin with her facing +z.
        k->set_global_position({0, 0, 0});
        k->figur->set_yaw(0.f);
        k->zuruecksetzen();
    }
}

TEST_F(zeit_finisher, an_enemy_gone_before_contact_takes_nothing_but_the_tail_still_runs) {
    auto* g = taumler();
    druecken("schlagen");
    const float l = gespielt();
    tick(3);
    // Frees the enemy between press and contact. The timeline has to notice this by itself and
    // still switch to the tail at 0.25, or the time scale would stay slowed.
    tree.root()->remove_child(g).reset();
    sekunden(0.35 * l + 0.05);
    EXPECT_TRUE(k->gross.empty());
    EXPECT_FLOAT_EQ(skala(), 0.25f);
    sekunden(0.7);
    EXPECT_FLOAT_EQ(skala(), 1.f);
    EXPECT_FALSE(k->finisher_laeuft);
}

TEST_F(zeit_finisher, the_ultimate_is_refused_without_a_full_meter_knocked_out_in_a_car_or_during_a_finisher) {
    struct fall {
        const char* name;
        float ulti;
        bool tot, im_auto, laeuft;
    } faelle[] = {
        {"meter at 99", 99.f, false, false, false},
        {"knocked out", 100.f, true, false, false},
        {"in a car", 100.f, false, true, false},
        {"finisher running", 100.f, false, false, true},
    };
    // Each row sets all four fields, so nothing carries over, and the last three have a full
    // meter, so only the named reason can refuse. A refusal must leave the meter unspent.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        k->ulti = f.ulti;
        k->tot = f.tot;
        k->im_auto = f.im_auto;
        k->finisher_laeuft = f.laeuft;
        k->ultimate();
        EXPECT_FLOAT_EQ(k->ulti, f.ulti);
        EXPECT_FLOAT_EQ(skala(), 1.f);
        EXPECT_TRUE(k->ereignisse.empty());
    }
}

TEST_F(zeit_finisher, the_ultimate_hits_everyone_within_5_m_all_round_even_while_busy_or_blocking) {
    // The distances lie around the 5 m limit: 4.9 m behind her is hit, 5.2 m to the side is not.
    auto* vorn = feind({0, 0, 2.f}, "Vorn");
    auto* hinten = feind({0, 0, -4.9f}, "Hinten");
    auto* dicht = feind({0.05f, 0, 0.f}, "Dicht");
    dicht->set_collision_layer(0);  // standing inside her, it must not push her away
    auto* fern = feind({5.2f, 0, 0}, "Fern");
    k->ulti = 100.f;
    k->beschaeftigt = 0.5f;
    k->blockt = true;
    k->schaden_faktor = 1.1f;
    druecken("ulti");
    EXPECT_FLOAT_EQ(k->ulti, 0.f);
    EXPECT_TRUE(k->finisher_laeuft);
    EXPECT_EQ(k->ereignisse, std::vector<std::string>{"ulti"});
    EXPECT_EQ(k->gross, std::vector<std::string>{"ULTIMATIV!"});
    EXPECT_EQ(k->blitze, 1);
    EXPECT_FLOAT_EQ(k->beschaeftigt, 1.6f);
    EXPECT_FLOAT_EQ(k->kamera_ziel, 3.2f);
    EXPECT_EQ(k->zeit_prio, 3);
    EXPECT_FLOAT_EQ(skala(), 0.35f);
    EXPECT_EQ(k->anim->assigned_animation(), "wirbeltritt/mixamo_com");

    // The blow falls at 0.35 s of real time: 0.3 s is still before it, 0.4 s past it.
    sekunden(0.3);
    EXPECT_TRUE(vorn->schlaege.empty());
    sekunden(0.1);
    for (puppe* g : {vorn, hinten, dicht}) {
        SCOPED_TRACE(g->name());
        ASSERT_EQ(g->schlaege.size(), 1u);
        // 70 base damage times the factor 1.1 set above. The blow itself has no push; the 14 goes
        // into the fall instead.
        EXPECT_NEAR(g->schlaege[0].menge, 77.f, 1e-4f);
        EXPECT_FLOAT_EQ(g->schlaege[0].kraft, 0.f);
        EXPECT_TRUE(g->schlaege[0].unblockbar);
        EXPECT_EQ(g->faelle, (std::vector<std::optional<float>>{14.f}));
    }
    EXPECT_TRUE(fern->schlaege.empty());
    EXPECT_NEAR(hinten->schlaege[0].richtung.z, -1.f, 1e-5f);
    // An offset of 0.05 m is too short to give a direction, so a fixed one is used instead of +x.
    EXPECT_EQ(dicht->schlaege[0].richtung, glm::vec3(0, 0, -1)) << "closer than 0.1 m";
    EXPECT_EQ(k->extras.size(), 3u);
    EXPECT_GT(k->wackeln, 0.f);

    // 0.35 s + 0.9 s of real time, then all back.
    sekunden(0.8);
    EXPECT_FLOAT_EQ(skala(), 0.35f);
    sekunden(0.1);
    EXPECT_FLOAT_EQ(skala(), 1.f);
    EXPECT_EQ(k->zeit_prio, 0);
    EXPECT_FALSE(k->finisher_laeuft);
    EXPECT_FLOAT_EQ(k->kamera_ziel, -1.f);
}

TEST_F(zeit_finisher, knocked_out_before_the_blow_the_ultimate_deals_nothing_yet_time_comes_back) {
    auto* g = feind({0, 0, 2.f});
    k->ulti = 100.f;
    k->ultimate();
    k->tot = true;
    sekunden(1.4);
    EXPECT_TRUE(g->schlaege.empty());
    EXPECT_FLOAT_EQ(skala(), 1.f);
    EXPECT_FALSE(k->finisher_laeuft);
}

TEST_F(zeit_finisher, without_its_kick_clips_the_finisher_falls_back_to_the_plain_kick) {
    // Destroys the fighter from SetUp(); kaempfer() then sets k to a new one that has only the
    // listed clips.
    tree.root()->remove_child(k).reset();
    kaempfer({"idle", "run", "punch", "haken", "tritt", "hit", "rolle"});
    // The kick is a random choice, so one try could hit the plain kick by luck. The 1.5 s at the
    // end let each finisher finish before the next press.
    for (int i = 0; i < 6; ++i) {
        auto* g = taumler();
        druecken("schlagen");
        EXPECT_EQ(k->anim->assigned_animation(), "tritt/mixamo_com");
        sekunden(1.5);
        tree.root()->remove_child(g).reset();
    }
}

TEST_F(zeit_finisher, knocked_out_before_contact_the_finisher_deals_nothing_yet_time_comes_back) {
    auto* g = taumler();
    druecken("schlagen");
    const float l = gespielt();
    // Set after the press, so the finisher has been accepted and its timeline is running. The blow
    // must be checked against tot at contact, not only at the start.
    k->tot = true;
    sekunden(0.35 * l + 0.05);
    EXPECT_TRUE(g->schlaege.empty());
    EXPECT_TRUE(k->gross.empty());
    sekunden(0.7);
    EXPECT_FLOAT_EQ(skala(), 1.f);
    EXPECT_FALSE(k->finisher_laeuft);
}

TEST_F(zeit_finisher, a_scripted_fight_fills_the_meter_with_a_combo_and_spends_it_on_the_ultimate) {
    auto* g = feind({0, 0, 1.4f});
    // Enough health to outlive all four blows, so that each of them is recorded.
    g->leben = 1e6f;
    k->ulti = 85.f;
    engine::input_script sc;  // space punches, R the ultimate; frames of 1/60 s
    sc.tap(2, engine::key::space, 1).tap(24, engine::key::space, 1).tap(46, engine::key::space, 1);
    // Frame 90 is 1.5 s. The blow of the ultimate falls at 1.85 s and its end at 2.75 s, so the
    // checks after 2 s see all four hits with the slow motion still on, and the one after 3 s sees
    // it gone.
    sc.tap(90, engine::key::r, 1);
    spielen(sc);
    sekunden(2.0);
    // Three combo hits: 5 + 5 + 9, capped at 100 with one announcement.
    EXPECT_EQ(std::count(k->gross.begin(), k->gross.end(), "ULTI BEREIT!"), 1);
    EXPECT_TRUE(k->finisher_laeuft) << "the ultimate runs";
    EXPECT_FLOAT_EQ(k->ulti, 0.f);
    EXPECT_EQ(k->ereignisse, std::vector<std::string>{"ulti"});
    ASSERT_EQ(g->schlaege.size(), 4u);
    EXPECT_FLOAT_EQ(g->schlaege[0].menge, 17.f);
    EXPECT_FLOAT_EQ(g->schlaege[1].menge, 20.f);
    EXPECT_FLOAT_EQ(g->schlaege[2].menge, 30.f);
    EXPECT_FLOAT_EQ(g->schlaege[3].menge, 70.f);
    sekunden(1.0);
    EXPECT_FLOAT_EQ(skala(), 1.f);
}

// The combo's timing from the clip lengths, the queue and the buffer under scripted input, the
// technique rotation and the counter bonus.
#include "tests/game/heldin/angriff_testboden.hpp"

#include "game/kampf/kombo.hpp"

using spiel::kombo;

// Covers the punch combo from its arithmetic up to its effect on enemies. The first two tests call
// the timing and rotation functions directly with fixed numbers; the rest press buttons and step
// frames on a heroine with clips of the asset pack's lengths. The numbers hang together: busy
// time, cancel point and combo window decide whether a press is queued, buffered, dropped,
// continues the combo or starts it over. Waits between presses are therefore chosen to fall on a
// certain side of those limits.
TEST(angriff_kombo_zeiten, each_step_takes_its_times_from_the_clip_length) {
    struct fall {
        int stufe;
        const char* clip;
        // Clips play at 1.35 speed. The busy time is (0.6 x length - lead-in) / 1.35, for the kick
        // (0.72 - 0.18) / 1.35 = 0.4 s. The window is 0.6 x length / 1.35 + 0.6, without taking
        // off the lead-in. The wait runs from the lead-in to the contact, and the cancel point
        // lies 0.05 s after it.
        float start, beschaeftigt, fenster, abbrechbar, warten;
    } faelle[] = {
        // punch 1.0 s, contact 0.45: no lead-in on the first step
        {0, "punch", 0.f, 0.6f / 1.35f, 0.6f / 1.35f + 0.6f, 0.45f / 1.35f + 0.05f, 0.45f / 1.35f},
        // hook 1.0 s, contact 0.40: lead-in min(0.15, 0.20)
        {1, "haken", 0.15f, 0.45f / 1.35f, 0.6f / 1.35f + 0.6f, 0.25f / 1.35f + 0.05f, 0.25f / 1.35f},
        // kick 1.2 s, contact 0.50: lead-in min(0.18, 0.25)
        {2, "tritt", 0.18f, 0.54f / 1.35f, 0.72f / 1.35f + 0.6f, 0.32f / 1.35f + 0.05f, 0.32f / 1.35f},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.clip);
        const float l = pack_laengen().at(f.clip);
        const auto z = kombo::zeiten(f.stufe, l);
        EXPECT_NEAR(z.start, f.start, 1e-5f);
        EXPECT_NEAR(z.beschaeftigt, f.beschaeftigt, 1e-5f);
        EXPECT_NEAR(z.fenster, f.fenster, 1e-5f);
        EXPECT_NEAR(z.abbrechbar, f.abbrechbar, 1e-5f);
        EXPECT_NEAR(z.warten, f.warten, 1e-5f);
    }
    // A contact before the lead-in would end still waits a moment.
    EXPECT_FLOAT_EQ(kombo::zeiten(1, 10.f).warten, std::max((0.4f - 0.2f) / 1.35f, 0.05f));
    // Even a clip length of 0 keeps the cancel point 0.05 s behind the contact.
    EXPECT_FLOAT_EQ(kombo::zeiten(0, 0.f).warten, kombo::zeiten(0, 0.f).abbrechbar - 0.05f);
}

TEST(angriff_kombo_zeiten, the_rotation_puts_each_free_technique_between_kicks) {
    // Rows: free techniques; columns: technik_nr 0..7; -1 is the plain kick. Every kick is
    // followed by each free technique once.
    struct fall {
        int frei;
        // A round is the kick plus each free technique, and every new round starts one technique
        // later. With 3 free, nr 5 is round 1, place 1, so technique 1 follows the kick, then 2,
        // then 0.
        std::array<int, 8> wahl;
    } faelle[] = {
        {0, {-1, -1, -1, -1, -1, -1, -1, -1}},
        {1, {-1, 0, -1, 0, -1, 0, -1, 0}},
        {2, {-1, 0, 1, -1, 1, 0, -1, 0}},
        {3, {-1, 0, 1, 2, -1, 1, 2, 0}},
    };
    for (const auto& f : faelle)
        for (int nr = 0; nr < 8; ++nr)
            EXPECT_EQ(kombo::technik_wahl(nr, f.frei), f.wahl[size_t(nr)]) << "frei " << f.frei << " nr " << nr;
}

class angriff_kombo : public angriff_testboden {
protected:
    // The clip that starts at each frame of a script, in order (repeats left out).
    std::vector<std::string> ablauf(int frames, std::vector<float>* busy = nullptr) {
        std::vector<std::string> clips;
        std::string vorher = k->anim->current_animation();
        for (int i = 0; i < frames; ++i) {
            tick();
            std::string jetzt = k->anim->assigned_animation();
            // Idle and run are left out of the list but still stored in vorher, so the same blow
            // after an idle counts as a new start.
            if (jetzt != vorher && jetzt.rfind("idle", 0) != 0 && jetzt.rfind("run", 0) != 0) {
                clips.push_back(jetzt.substr(0, jetzt.find('/')));
                // Read after the frame that started the clip, so one frame has already been taken
                // off.
                if (busy) busy->push_back(k->beschaeftigt);
            }
            vorher = jetzt;
        }
        return clips;
    }
};

TEST_F(angriff_kombo, three_quick_presses_give_punch_hook_kick_the_later_two_queued) {
    kaempfer();
    engine::input_script sc;
    // The punch is busy for about 27 frames from frame 5, so the press at 20 is queued. The hook
    // then runs for about 20 frames from 32, so the press at 42 is queued too.
    sc.tap(5, engine::key::space, 1).tap(20, engine::key::space, 1).tap(42, engine::key::space, 1);
    spielen(sc);
    std::vector<float> busy;
    auto clips = ablauf(100, &busy);
    EXPECT_EQ(clips, (std::vector<std::string>{"punch", "haken", "tritt"}));
    ASSERT_EQ(busy.size(), 3u);
    // Each step set its own busy time (less the frame it has already run).
    EXPECT_NEAR(busy[0], 0.6f / 1.35f - SCHRITT, 0.02f);
    EXPECT_NEAR(busy[1], 0.45f / 1.35f - SCHRITT, 0.02f);
    EXPECT_NEAR(busy[2], 0.54f / 1.35f - SCHRITT, 0.02f);
    EXPECT_FALSE(k->vorgemerkt);
    // The third step moved the technique rotation on by one, although it was the plain kick.
    EXPECT_EQ(k->technik_nr, 1);
}

TEST_F(angriff_kombo, the_window_decides_whether_a_press_goes_on_or_starts_over) {
    struct fall {
        const char* name;
        // The punch's window is 0.6 / 1.35 + 0.6 = 1.04 s, which lies between the two pauses.
        double pause;  // seconds between the two presses
        int stufe;     // step of the second press
    } faelle[] = {
        {"within the window", 0.8, 1},
        {"after the window", 1.2, 0},
    };
    kaempfer();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Long enough for the window of the case before to run out, so the next press starts at
        // step 0.
        sekunden(2.0);
        ASSERT_EQ(k->kombo_stufe, -1);
        druecken("schlagen");
        EXPECT_EQ(k->kombo_stufe, 0);
        EXPECT_NEAR(k->kombo_fenster, 0.6f / 1.35f + 0.6f, 1e-5f);
        // 0.45 / 1.35 + 0.05 = 0.3833 s, cut to whole milliseconds.
        EXPECT_EQ(k->abbrechbar_ms - engine::clock::ms_since_start(), 383);
        sekunden(f.pause);
        druecken("schlagen");
        EXPECT_EQ(k->kombo_stufe, f.stufe);
        EXPECT_EQ(k->anim->assigned_animation(), f.stufe == 1 ? "haken/mixamo_com" : "punch/mixamo_com");
        if (f.stufe == 1) {
            EXPECT_NEAR(k->anim->current_animation_position(), 0.15, 1e-4);  // the lead-in
        }
    }
    // A press while the final step is busy is dropped, not queued.
    sekunden(2.0);
    druecken("schlagen");
    // Half a second is longer than the busy time of punch or hook and shorter than their windows,
    // so each press takes the next step directly, without the queue.
    sekunden(0.5);
    druecken("schlagen");
    sekunden(0.5);
    druecken("schlagen");
    tick(3);
    ASSERT_EQ(k->kombo_stufe, 2);
    ASSERT_GT(k->beschaeftigt, 0.f);
    druecken("schlagen");
    EXPECT_FALSE(k->vorgemerkt);
    EXPECT_EQ(k->kombo_stufe, 2);
}

TEST_F(angriff_kombo, a_punch_with_nobody_near_steps_forward_and_hits_nothing) {
    kaempfer();
    auto* fern = feind({0, 0, 8});
    druecken("schlagen");
    // The forward step shows as a push along +z, her facing.
    EXPECT_NEAR(k->stoss.z, 2.2f, 1e-5f);
    EXPECT_NEAR(k->stoss.x, 0.f, 1e-5f);
    sekunden(0.6);
    EXPECT_TRUE(fern->schlaege.empty());
    EXPECT_FLOAT_EQ(k->ulti, 0.f);
}

TEST_F(angriff_kombo, a_buffered_trick_runs_if_she_is_free_within_300_ms) {
    struct fall {
        const char* name;
        float rest;  // busy time left when the trick is pressed
        bool laeuft;
    } faelle[] = {{"free in 0.2 s", 0.2f, true}, {"free in 0.4 s", 0.4f, false}};
    kaempfer();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        k->trick_pause = 0.f;
        // Sets the busy time by hand, so the case does not depend on the length of a clip.
        k->beschaeftigt = f.rest;
        druecken("trick");
        EXPECT_EQ(k->puffer_aktion, "trick");
        EXPECT_FLOAT_EQ(k->trick_pause, 0.f);
        sekunden(0.45);
        // The buffer is empty in both cases, once because the trick ran and once because it
        // expired; only trick_pause tells them apart.
        EXPECT_TRUE(k->puffer_aktion.empty());
        EXPECT_EQ(k->trick_pause > 0.f, f.laeuft);
        sekunden(1.5);
    }
}

TEST_F(angriff_kombo, a_roll_cuts_a_step_only_after_its_contact_point) {
    kaempfer();
    druecken("schlagen");
    // Five frames are about 0.08 s.
    tick(5);  // before the contact at 0.33 s
    druecken("rollen");
    EXPECT_EQ(k->puffer_aktion, "rollen");
    EXPECT_EQ(k->kombo_stufe, 0);
    sekunden(1.5);
    druecken("schlagen");
    // The punch stays busy until 0.44 s, so 0.4 s falls in the short span where a roll may cut it.
    sekunden(0.4);  // past the cancel point at 0.38 s, still busy
    ASSERT_GT(k->beschaeftigt, 0.f);
    druecken("rollen");
    EXPECT_EQ(k->kombo_stufe, -1);
    EXPECT_GT(k->rollt, 0.f);
}

class angriff_technik : public angriff_testboden {
protected:
    void stufe(int n) {
        // Loaded before the level is written, so that loading cannot replace the value set here.
        spiel::karriere::daten_laden();
        spiel::karriere::daten["stufe"] = n;
    }
    // The library the next three presses end in (one full combo).
    std::string dritter() {
        druecken("schlagen");
        // Longer than the 0.44 s busy time and shorter than the 1.04 s window, so the next press
        // goes on with the combo.
        sekunden(0.7);
        druecken("schlagen");
        sekunden(0.7);
        druecken("schlagen");
        std::string a = k->anim->assigned_animation();
        // Lets the last blow and the combo window run out, so the next call begins with a punch
        // again.
        sekunden(2.2);
        return a.substr(0, a.find('/'));
    }
};

TEST_F(angriff_technik, freed_techniques_take_turns_with_the_kick_by_career_level) {
    struct fall {
        int stufe;
        std::vector<std::string> dritte;
    } faelle[] = {
        {1, {"tritt", "tritt", "tritt"}},
        {3, {"tritt", "aufwaerts", "tritt", "aufwaerts"}},
        {5, {"tritt", "aufwaerts", "knie", "tritt"}},
        {8, {"tritt", "aufwaerts", "knie", "kopfstoss", "tritt"}},
    };
    kaempfer();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.stufe);
        // Puts the rotation back to its start, so each row begins with the plain kick.
        k->technik_nr = 0;
        stufe(f.stufe);
        std::vector<std::string> dritte;
        for (size_t i = 0; i < f.dritte.size(); ++i) dritte.push_back(dritter());
        EXPECT_EQ(dritte, f.dritte);
    }
}

TEST_F(angriff_technik, a_technique_without_its_clip_never_comes_up) {
    kaempfer({"idle", "run", "punch", "haken", "tritt", "hit", "rolle", "knie"});  // no "aufwaerts"
    // The level would free more techniques, but only "knie" has its clip, so the rotation works as
    // with one free technique: kick, knee, kick, knee.
    stufe(10);
    std::vector<std::string> dritte;
    for (int i = 0; i < 4; ++i) dritte.push_back(dritter());
    EXPECT_EQ(dritte, (std::vector<std::string>{"tritt", "knie", "tritt", "knie"}));
}

TEST_F(angriff_technik, a_technique_hits_the_front_half_unblockably_and_the_upper_cut_fells) {
    kaempfer();
    stufe(3);
    // At level 3 one technique is free, and with one free the odd numbers choose it.
    k->technik_nr = 1;  // the next third step is the upper cut
    auto* vorn = feind({0.4f, 0, 1.2f}, "Vorn");
    auto* hinten = feind({0, 0, -1.2f}, "Hinten");
    auto* fern = feind({0, 0, 4.0f}, "Fern");
    // Stands in for the first two presses: step 1 done and the window open, so the next press is
    // the third step.
    k->kombo_stufe = 1;
    k->kombo_fenster = 1.f;
    druecken("schlagen");
    // A technique ends the combo at once, whereas the plain kick leaves the step at 2.
    EXPECT_EQ(k->kombo_stufe, -1);
    EXPECT_EQ(k->anim->assigned_animation(), "aufwaerts/mixamo_com");
    EXPECT_NEAR(k->beschaeftigt, 0.8f * 0.9f, 1e-5f);
    // The contact comes at 0.42 x 0.9 = 0.378 s; 0.05 s more makes sure it has passed.
    sekunden(0.42 * 0.9 + 0.05);
    ASSERT_EQ(vorn->schlaege.size(), 1u);
    EXPECT_FLOAT_EQ(vorn->schlaege[0].menge, 42.f);
    EXPECT_FLOAT_EQ(vorn->schlaege[0].kraft, 10.f);
    EXPECT_TRUE(vorn->schlaege[0].unblockbar);
    EXPECT_EQ(vorn->faelle, (std::vector<std::optional<float>>{10.f}));
    // As near as the one in front, so it is spared for its direction, while the far one is spared
    // for its distance.
    EXPECT_TRUE(hinten->schlaege.empty());
    EXPECT_TRUE(fern->schlaege.empty());
    EXPECT_FLOAT_EQ(k->ulti, 9.f);
    EXPECT_GT(k->wackeln, 0.f);
    EXPECT_TRUE(k->extras.empty());  // techniques add nothing to the hit streak
}

TEST_F(angriff_kombo, after_a_counter_the_combo_hits_double_but_the_trick_does_not) {
    kaempfer();
    auto* g = feind({0, 0, 1.2f});
    k->konter_bonus = 2.f;
    druecken("schlagen");
    // Past the punch's contact at 0.33 s.
    sekunden(0.4);
    ASSERT_EQ(g->schlaege.size(), 1u);
    // Twice the punch's plain 17.
    EXPECT_FLOAT_EQ(g->schlaege[0].menge, 34.f);
    EXPECT_FALSE(g->schlaege[0].unblockbar);
    sekunden(1.0);
    // Set again so that the bonus is surely in force when the trick is pressed; the 45 below is
    // then the trick's undoubled damage.
    k->konter_bonus = 2.f;
    druecken("trick");
    sekunden(0.6);
    ASSERT_EQ(g->schlaege.size(), 2u);
    EXPECT_FLOAT_EQ(g->schlaege[1].menge, 45.f);
}

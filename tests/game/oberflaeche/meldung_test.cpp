// Her centre message: sizing, layers and countdowns; continuing after a knock-out or a win; the
// free-fight win; a message that waits while an outcome is on screen.
#include "tests/game/oberflaeche/hud_testboden.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/progress_bar.hpp"
#include "game/oberflaeche/meldung_regeln.hpp"
#include "game/steuerung/hinweis_texte.hpp"

using spiel::meldung_regeln;

namespace {

std::string zeichen(size_t n, const char* z = "ä") {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += z;
    return s;
}

}  // namespace

TEST(meldung_regeln, size_layer_and_countdown_follow_the_length_in_characters) {
    struct fall {
        size_t laenge;
        bool lang;
        int ebene;
        double countdown;
    };
    // Umlauts are two bytes: the rule counts characters.
    for (auto f :
         {fall{1, false, 1, 6.0}, fall{119, false, 1, 6.0}, fall{120, true, 20, 14.0}, fall{300, true, 20, 14.0}}) {
        const std::string t = zeichen(f.laenge);
        EXPECT_EQ(meldung_regeln::lang(t), f.lang) << f.laenge;
        EXPECT_EQ(meldung_regeln::ebene(t), f.ebene) << f.laenge;
        EXPECT_EQ(meldung_regeln::countdown(t), f.countdown) << f.laenge;
        EXPECT_LT(meldung_regeln::schrift(t), f.lang ? meldung_regeln::SCHRIFT : 100.f);
    }
    EXPECT_EQ(meldung_regeln::knopf_beschriftung("NOCHMAL"), "NOCHMAL  ▶");
}

TEST(meldung_regeln, who_goes_by_itself_when_keys_work_and_what_waits) {
    // hat_knopf, tot, gewonnen -> goes by itself
    EXPECT_TRUE(meldung_regeln::geht_selbst(false, false, false));
    EXPECT_FALSE(meldung_regeln::geht_selbst(true, false, false));
    EXPECT_FALSE(meldung_regeln::geht_selbst(false, true, false));
    EXPECT_FALSE(meldung_regeln::geht_selbst(false, false, true));

    EXPECT_FALSE(meldung_regeln::taste_wirkt(1000 + 1500, 1000));
    EXPECT_TRUE(meldung_regeln::taste_wirkt(1000 + 1501, 1000));
    EXPECT_FALSE(meldung_regeln::taste_wirkt(1000, 1000));

    // tot, gewonnen, the one shown has a button, the new one has a button -> waits
    EXPECT_TRUE(meldung_regeln::wartet(false, true, true, false));
    EXPECT_TRUE(meldung_regeln::wartet(true, false, true, false));
    EXPECT_FALSE(meldung_regeln::wartet(false, true, true, true));    // a new outcome replaces it
    EXPECT_FALSE(meldung_regeln::wartet(false, true, false, false));  // nothing to protect
    EXPECT_FALSE(meldung_regeln::wartet(false, false, true, false));  // during play: replaced
}

using meldung_hud = hud_testboden;

TEST_F(meldung_hud, a_knock_out_shows_its_message_with_button_and_countdown_and_replaces_the_one_before) {
    heldin();
    runden();
    s->zeige_meldung("Einsteigen geht mit E.", "LOS GEHT'S");
    auto* erste = meldung();
    ASSERT_NE(erste, nullptr);
    niederschlagen();
    auto* m = meldung();
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m, erste);
    EXPECT_FALSE(erste->visible());  // replaced at once, freed at the end of the frame
    EXPECT_EQ(m->text_label()->text(), "K.O.");
    EXPECT_EQ(m->layer(), 1);
    ASSERT_TRUE(m->hat_knopf());
    EXPECT_EQ(m->knopf()->text(), "NOCHMAL  ▶");
    EXPECT_EQ(m->hintergrund(), nullptr);
    EXPECT_DOUBLE_EQ(m->countdown(), 6.0);
    tick();
    int schichten = 0;
    for (auto& c : hud->children()) schichten += dynamic_cast<spiel::zentrale_meldung*>(c.get()) != nullptr;
    EXPECT_EQ(schichten, 1);  // the first one is gone

    // The driving help is long: backdrop, small text, layer 20, 14 s.
    const std::string hilfe = spiel::hinweis_texte::fahr_text();
    ASSERT_GE(engine::utf8::length(hilfe), 120u);
    s->zeige_meldung(hilfe, "LOS GEHT'S");
    m = meldung();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->lang());
    EXPECT_EQ(m->layer(), 20);
    EXPECT_NE(m->hintergrund(), nullptr);
    EXPECT_DOUBLE_EQ(m->countdown(), 14.0);
    EXPECT_EQ(m->text_label()->font_size(), meldung_regeln::SCHRIFT_LANG);
}

TEST_F(meldung_hud, continue_keys_wait_one_and_a_half_seconds_the_button_works_at_once) {
    heldin();
    auto* r = runden();
    niederschlagen();
    tick();
    engine::clock::fake_ms_since_start(s->ende_ms + 1500);
    taste(engine::key::space);  // "schlagen"
    taste(engine::key::enter);  // "neustart"
    EXPECT_TRUE(r->neustarts.empty());
    EXPECT_TRUE(s->tot);
    engine::clock::advance_fake_ms(1);
    taste(engine::key::enter);
    EXPECT_EQ(r->neustarts, std::vector<bool>{true});

    // A fresh knock-out: the button needs no wait.
    s->zuruecksetzen();
    niederschlagen();
    tick();
    meldung()->knopf()->pressed.emit();
    EXPECT_EQ(r->neustarts, (std::vector<bool>{true, true}));
}

TEST_F(meldung_hud, the_countdown_continues_by_itself_and_stands_still_while_paused) {
    heldin();
    auto* r = runden();
    s->gewonnen = true;
    s->zeige_meldung("KAPITEL 1 GESCHAFFT!", "NÄCHSTES KAPITEL");
    tree.set_time_scale(0.3);  // a slow-motion finisher ended the fight: the bar runs in real seconds
    sekunden(3.0);
    EXPECT_NEAR(meldung()->rest(), 3.0, 0.1);
    tree.set_paused(true);
    sekunden(5.0);
    EXPECT_NEAR(meldung()->rest(), 3.0, 0.1);
    EXPECT_TRUE(r->neustarts.empty());
    tree.set_paused(false);
    sekunden(3.1);
    EXPECT_EQ(r->neustarts, std::vector<bool>{false});
    EXPECT_EQ(tree.time_scale(), 1.0);
}

TEST_F(meldung_hud, a_message_without_button_goes_after_four_seconds_during_play_only) {
    heldin();
    runden();
    s->zeige_meldung("NEUE TECHNIK\nKniestoß");
    sekunden(3.9);
    EXPECT_NE(meldung(), nullptr);
    sekunden(0.2);
    EXPECT_EQ(meldung(), nullptr);

    s->gewonnen = true;
    s->zeige_meldung("Geschafft.");
    sekunden(10);
    EXPECT_NE(meldung(), nullptr);  // stays until she continues
    s->zuruecksetzen();
    EXPECT_EQ(meldung(), nullptr);
}

TEST_F(meldung_hud, during_play_continue_only_closes_the_message) {
    heldin();
    auto* r = runden();
    s->zeige_meldung("So fährst du.", "LOS GEHT'S");
    meldung()->knopf()->pressed.emit();
    EXPECT_EQ(meldung(), nullptr);
    EXPECT_TRUE(r->neustarts.empty());
}

TEST_F(meldung_hud, a_technique_unlocked_by_the_win_waits_behind_the_chapter_message) {
    heldin();
    runden();
    s->gewonnen = true;
    s->zeige_meldung("KAPITEL 2 GESCHAFFT!\nAuf zu Leonards Ring.\n\n✓ Fortschritt gespeichert", "NÄCHSTES KAPITEL");
    auto* sieg = meldung();
    const int64_t ende = s->ende_ms;
    sekunden(1.0);
    s->zeige_meldung("NEUE TECHNIK\nKniestoß\n\nKommt jetzt als 3. Schlag deiner Kombo");
    EXPECT_EQ(meldung(), sieg);
    EXPECT_EQ(s->ende_ms, ende);  // the keys still open 1.5 s after the win
    ASSERT_EQ(hud->wartende().size(), 1u);

    // Continuing resets her (as the director does); then the technique shows and goes by itself.
    meldung()->knopf()->pressed.emit();
    s->zuruecksetzen();
    tick();
    ASSERT_NE(meldung(), nullptr);
    EXPECT_EQ(meldung()->text_label()->text(), "NEUE TECHNIK\nKniestoß\n\nKommt jetzt als 3. Schlag deiner Kombo");
    EXPECT_FALSE(meldung()->hat_knopf());
    sekunden(4.1);
    EXPECT_EQ(meldung(), nullptr);
}

TEST_F(meldung_hud, the_outcome_is_settled_before_play_goes_on) {
    heldin();
    auto* r = runden();
    std::vector<std::string> protokoll;
    r->protokoll = &protokoll;
    hud->vor_neustart.connect([&](bool ko) { protokoll.push_back(ko ? "abrechnen ko" : "abrechnen sieg"); });
    niederschlagen();
    meldung()->knopf()->pressed.emit();  // in the very frame of the knock-out
    EXPECT_EQ(protokoll, (std::vector<std::string>{"abrechnen ko", "neustart ko"}));
}

TEST_F(meldung_hud, without_a_director_all_enemies_down_is_a_win_and_continuing_reloads) {
    int gebaut = 0;
    tree.set_scene_builder([&](engine::node*) { ++gebaut; });
    heldin();
    auto* g = feind();
    spiel::lauf().niederlagen = 1;
    tick(3);
    EXPECT_FALSE(s->gewonnen);  // one still stands
    g->tot = true;
    tick();
    EXPECT_TRUE(s->gewonnen);
    EXPECT_EQ(spiel::lauf().niederlagen, 0);
    EXPECT_EQ(s->summen, std::vector<int>{150});
    ASSERT_NE(meldung(), nullptr);
    EXPECT_EQ(meldung()->text_label()->text(), "SIEG!");
    EXPECT_EQ(meldung()->knopf()->text(), "NOCHMAL  ▶");
    tick(5);
    EXPECT_EQ(s->summen.size(), 1u);  // once

    meldung()->knopf()->pressed.emit();
    s = nullptr;
    hud = nullptr;
    tick();
    EXPECT_EQ(gebaut, 1);
    EXPECT_EQ(tree.root()->get_node("Spieler"), nullptr);
}

TEST_F(meldung_hud, no_enemies_at_all_counts_as_all_down_but_never_with_a_director) {
    heldin();
    tick();
    EXPECT_TRUE(s->gewonnen);

    s->zuruecksetzen();
    runden();
    tick(10);
    EXPECT_FALSE(s->gewonnen);
}

// The menu's decisions as tables: page switch effects, the pause action, the countdown, the
// loading picture's fade and dots, the mouse capture, the restart and the start page's texts.
#include <gtest/gtest.h>

#include "game/oberflaeche/menue_regeln.hpp"

namespace r = spiel::menue_regeln;
using r::seite;

// The inner loop compares each page slot with sichtbar, so a row demands exactly one visible page,
// and -1, which matches no index, demands that none is visible.
TEST(menue_regeln, a_page_switch_shows_one_page_and_pauses_exactly_while_a_page_is_shown) {
    struct fall {
        seite s;
        int sichtbar;  // index into the pages, -1 none
        bool schleier, pause_knopf, hud_text, pausiert;
    };
    // Two rows stand out. Without a page the pause button shows and play runs. The start page
    // pauses like the other pages but has neither the veil nor the HUD text, which the pages over
    // a running game keep.
    const fall FAELLE[] = {
        {seite::keine, -1, false, true, true, false},    {seite::start, 0, false, false, false, true},
        {seite::pause, 1, true, false, true, true},      {seite::pause_mehr, 2, true, false, true, true},
        {seite::hilfe, 3, true, false, true, true},      {seite::einst, 4, true, false, true, true},
        {seite::einst_mehr, 5, true, false, true, true}, {seite::erfolge, 6, true, false, true, true},
    };
    for (const auto& f : FAELLE) {
        const auto w = r::wirkung(f.s);
        for (int i = 0; i < r::SEITEN; ++i) EXPECT_EQ(w.sichtbar[i], i == f.sichtbar) << int(f.s) << " page " << i;
        EXPECT_EQ(w.schleier, f.schleier) << int(f.s);
        EXPECT_EQ(w.pause_knopf, f.pause_knopf) << int(f.s);
        EXPECT_EQ(w.hud_text, f.hud_text) << int(f.s);
        EXPECT_EQ(w.pausiert, f.pausiert) << int(f.s);
    }
}

// The second argument of pause_taste tells whether the countdown runs. The table passes false
// throughout; the last check covers true, where the page is keine as well.
TEST(menue_regeln, the_pause_action_resumes_goes_back_pauses_or_does_nothing_by_page) {
    // Resuming belongs to the pause page alone and going back to the help page alone. The
    // remaining pages except the start page answer with pausieren, the same result as no page at
    // all.
    const std::pair<seite, r::pause_folge> FAELLE[] = {
        {seite::start, r::pause_folge::nichts},      {seite::pause, r::pause_folge::weiter},
        {seite::hilfe, r::pause_folge::zurueck},     {seite::pause_mehr, r::pause_folge::pausieren},
        {seite::einst, r::pause_folge::pausieren},   {seite::einst_mehr, r::pause_folge::pausieren},
        {seite::erfolge, r::pause_folge::pausieren}, {seite::keine, r::pause_folge::pausieren},
    };
    for (auto [s, folge] : FAELLE) EXPECT_EQ(r::pause_taste(s, false), folge) << int(s);
    // During the countdown (no page shown) the press brings the pause page back.
    EXPECT_EQ(r::pause_taste(seite::keine, true), r::pause_folge::pausieren);
}

// The first row is the only one that pauses, and each later row changes a single flag against it,
// so every condition is shown to block the pause by itself. A new condition needs a row built the
// same way.
TEST(menue_regeln, focus_loss_pauses_only_running_play_with_her_standing) {
    struct fall {
        bool gestartet, pausiert, im_baum, tot, gewonnen, pause;
    };
    const fall FAELLE[] = {
        {true, false, true, false, false, true},   {false, false, true, false, false, false},  // the start page
        {true, true, true, false, false, false},                                               // paused already
        {true, false, false, false, false, false},  // the layer left the tree
        {true, false, true, true, false, false},    // knocked out
        {true, false, true, false, true, false},    // won
    };
    for (const auto& f : FAELLE)
        EXPECT_EQ(r::fokus_pause(f.gestartet, f.pausiert, f.im_baum, f.tot, f.gewonnen), f.pause)
            << f.gestartet << f.pausiert << f.im_baum << f.tot << f.gewonnen;
}

TEST(menue_regeln, the_countdown_shows_three_two_one_for_point_six_seconds_each) {
    // A boundary belongs to the next digit: 0.59 still gives 3, while 0.6 gives 2 and 1.8 gives 0.
    // Times outside the range are clamped, so -1.0 stays at 3 and 5.0 stays at 0.
    const std::pair<double, int> FAELLE[] = {{0.0, 3},  {0.59, 3}, {0.6, 2}, {1.19, 2}, {1.2, 1},
                                             {1.79, 1}, {1.8, 0},  {5.0, 0}, {-1.0, 3}};
    for (auto [t, ziffer] : FAELLE) EXPECT_EQ(r::countdown_ziffer(t), ziffer) << t;
    // Three digits of 0.6 s make 1.8 s, so the length must change together with the digit steps or
    // the last digit would be cut short or followed by a 0.
    EXPECT_DOUBLE_EQ(r::COUNTDOWN, 1.8);
}

// The rows fit whole thirds counted modulo three, plus one dot: 0.34 s is 1.02 thirds, so step 1
// and two dots; 1.4 s is 4.2 thirds, step 4, which wraps to 1 and gives two dots again.
TEST(menue_regeln, the_loading_dots_step_every_third_of_a_second_and_wrap_after_three) {
    const std::pair<double, const char*> FAELLE[] = {
        {0.0, "Die Stadt erwacht ."},    {0.33, "Die Stadt erwacht ."}, {0.34, "Die Stadt erwacht .."},
        {0.67, "Die Stadt erwacht ..."}, {1.0, "Die Stadt erwacht ."},  {1.4, "Die Stadt erwacht .."},
    };
    for (auto [t, text] : FAELLE) EXPECT_EQ(r::lade_text(t), text) << t;
}

// There are two ways out: more than 40 frames and more than 1.2 s with a quick current frame, or
// more than 12 s whatever the frame length. The twelve in the test's name are seconds, not frames.
TEST(menue_regeln, the_loading_picture_goes_after_forty_quick_frames_and_a_second_or_after_twelve) {
    struct fall {
        int bilder;
        double sekunden, schritt;
        bool ende;
    };
    // The rows place the limit for a quick frame somewhere between 0.016 and 0.1 s without fixing
    // it. Both limits of the first way are strict, as 40 frames or exactly 1.2 s are not enough.
    const fall FAELLE[] = {
        {41, 1.21, 0.016, true},  {40, 1.5, 0.016, false},  // not more than 40 frames
        {100, 1.2, 0.016, false},                           // not more than 1.2 s
        {41, 1.21, 0.1, false},                             // a slow frame waits
        {120, 11.9, 0.1, false},  {121, 12.1, 0.1, true},   // a slow machine still gets the game after 12 s
        {121, 12.1, 0.5, true},
    };
    for (const auto& f : FAELLE)
        EXPECT_EQ(r::lade_ende(f.bilder, f.sekunden, f.schritt), f.ende) << f.bilder << " " << f.sekunden;
}

TEST(menue_regeln, the_mouse_is_captured_only_in_play_on_a_desktop_without_touch) {
    struct fall {
        bool handy, touch, pausiert, heldin, tot, gewonnen, fangen;
    };
    // Only the first row captures. Each other row differs from it in one input, so a single reason
    // is enough to leave the mouse free, a missing heroine included.
    const fall FAELLE[] = {
        {false, false, false, true, false, false, true},   {true, false, false, true, false, false, false},
        {false, true, false, true, false, false, false},   {false, false, true, true, false, false, false},
        {false, false, false, false, false, false, false}, {false, false, false, true, true, false, false},
        {false, false, false, true, false, true, false},
    };
    for (const auto& f : FAELLE)
        EXPECT_EQ(r::maus_fangen(f.handy, f.touch, f.pausiert, f.heldin, f.tot, f.gewonnen), f.fangen)
            << f.handy << f.touch << f.pausiert << f.heldin << f.tot << f.gewonnen;
}

// The argument says whether a director is there to restart softly; without one, reloading the
// scene is the only way left.
TEST(menue_regeln, a_restart_goes_through_the_director_or_reloads_the_scene) {
    EXPECT_EQ(r::neustart(true), r::neustart_weg::weich);
    EXPECT_EQ(r::neustart(false), r::neustart_weg::neu_laden);
}

TEST(menue_regeln, chip_and_chapter_texts) {
    EXPECT_EQ(r::credits_chip(0), "$ 0");
    EXPECT_EQ(r::credits_chip(12345), "$ 12345");
    EXPECT_EQ(r::stufe_chip(1), "Stufe 1");
    // A streak of 0 is shown as day 1, so a new career never reads "Tag 0".
    EXPECT_EQ(r::serie_chip(0), "Serie: Tag 1");
    EXPECT_EQ(r::serie_chip(4), "Serie: Tag 4");
    EXPECT_FLOAT_EQ(r::xp_anteil(0, 160), 0.f);
    EXPECT_FLOAT_EQ(r::xp_anteil(80, 160), 0.5f);
    // The share is clamped: 500 of 160 would be 3.125 and must come out as a full bar.
    EXPECT_FLOAT_EQ(r::xp_anteil(500, 160), 1.f);
    // A requirement of 0 yields an empty bar instead of a division by zero.
    EXPECT_FLOAT_EQ(r::xp_anteil(5, 0), 0.f);
    // The last two rows go outside the five chapters: 0 falls back to the first and 9 to the last,
    // so an odd stored league still gets a title.
    const std::pair<int, const char*> KAPITEL[] = {
        {1, "Kapitel 1 · Der Hinterhof"},         {2, "Kapitel 2 · Die Lagerhalle"},  {3, "Kapitel 3 · Leonards Ring"},
        {4, "Kapitel 4 · Das Lagerhaus am Pier"}, {5, "Kapitel 5 · Die alte Fabrik"}, {0, "Kapitel 1 · Der Hinterhof"},
        {9, "Kapitel 5 · Die alte Fabrik"},
    };
    for (auto [liga, text] : KAPITEL) EXPECT_EQ(r::kapitel_zeile(liga), text) << liga;
}

TEST(menue_regeln, the_outfit_steps_to_the_next_one_the_streak_unlocks) {
    struct fall {
        int jetzt, serie_max, naechstes;
    };
    // The second number limits how far the steps go before they wrap to 0: at 3, outfit 2 is
    // followed by 0, while at 7 it takes outfit 5 to wrap. For 9 the result is 4, since 9 wraps to
    // 3 in a list of six and the step adds one.
    const fall FAELLE[] = {
        {0, 1, 0},                         // nothing unlocked: stays on the first
        {0, 2, 1},  {1, 2, 0},             // one unlocked: back and forth
        {0, 7, 1},  {4, 7, 5}, {5, 7, 0},  // all free, wrapping
        {2, 3, 0},  {9, 7, 4},             // a stored number out of range wraps into the list
        {-1, 7, 0},
    };
    for (const auto& f : FAELLE)
        EXPECT_EQ(r::naechstes_outfit(f.jetzt, f.serie_max), f.naechstes) << f.jetzt << " " << f.serie_max;
    // The hint counts the outfits still locked, five of six at a streak of 1, and disappears once
    // none is left.
    EXPECT_EQ(r::outfit_meldung(0, 1), "Outfit: Original   (5 weitere über die Tages-Serie)");
    EXPECT_EQ(r::outfit_meldung(5, 7), "Outfit: VESK-Neon");
}

// The menu layer in a tree ticked by hand with a gui but no window: start-up on a first and a
// later run, the page switch, the pause action, resuming with the countdown in a fight, focus
// loss, the restart through the director, pauses of other owners, and the loading picture.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/input/key_event.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/io/user_data.hpp"
#include "engine/physics/collision_shape.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/touch_button.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/pause_gruende.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/runden_ziel.hpp"
#include "game/oberflaeche/fahndungs_anzeige.hpp"
#include "game/oberflaeche/lade_bild.hpp"
#include "game/oberflaeche/menue.hpp"
#include "game/oberflaeche/start_seite.hpp"
#include "game/schale/einstellungen.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/steuerung/steuerung.hpp"
#include "game/steuerung/touch_bedienung.hpp"
#include "game/welt/tageszeit.hpp"
#include "tests/support/temp_folder.hpp"

using spiel::menue;
using seite = spiel::menue::seite;

namespace {

// A director that only records. The test merely adds it to the tree, so the menu has to find it
// there by itself; once it does, a restart must arrive as a call to weich_neustarten instead of a
// scene reload.
struct regie_attrappe : engine::node, spiel::runden_ziel {
    regie_attrappe() : engine::node("Runden") {}
    int neustarts = 0;
    // Starts as true so that a later false proves the menu passed it, not that the field was left
    // untouched.
    bool war_ko = true;
    void weich_neustarten(bool ko) override {
        ++neustarts;
        war_ko = ko;
    }
};

class menue_test : public testing::Test {
protected:
    // The order of these members matters because they are destroyed in reverse: the gui goes
    // before the tree it refers to, and the tree with its nodes goes before the physics world
    // registered as its service.
    temp_folder daten, leer;
    engine::physics_world physik;
    engine::scene_tree tree;
    engine::input_server in;
    engine::gui ui{tree};
    engine::canvas_layer* hud = nullptr;

    // Settings and career go to a temporary folder, so a test neither reads nor changes a player's
    // own files. The run state is shared by the whole process and has to be reset before a menu
    // reads it.
    void SetUp() override {
        engine::user_data::set_folder_override(daten.path);
        engine::asset_lookup::set_roots_override({leer.path});
        spiel::lauf().zuruecksetzen();
        tree.set_service<engine::physics_world>(&physik);
        in.attach(tree);
        ui.set_viewport_size({1280, 720});
        // The layer is known to the menu only through its group; tests use it to see the HUD
        // hidden on the start page and shown again in play.
        hud = tree.root()->make_child<engine::canvas_layer>("Hud", 15);
        hud->add_to_group(menue::HUD_GRUPPE);
    }
    // The overrides and the run state outlive the fixture, so they are undone here; otherwise the
    // next test would inherit folders that are already gone and a game that counts as started.
    void TearDown() override {
        in.detach();
        engine::user_data::set_folder_override({});
        engine::asset_lookup::set_roots_override({});
        spiel::lauf().zuruecksetzen();
    }
    // Marks the introduction as seen, which makes the menu open on the start page. Call it before
    // bauen(), since the menu decides at its start-up; without it the test plays a first run.
    void spaeterer_lauf() { spiel::einstellungen::einstellung_speichern("einfuehrung_gesehen", true); }
    // Her children are attached before she enters the tree, so she is complete when she does. The
    // tree owns her afterwards and the returned pointer is only borrowed.
    spiel::spieler* heldin() {
        auto h = std::make_unique<spiel::spieler>();
        h->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f))
            ->set_position({0, 0.875f, 0});
        h->make_child<engine::node_3d>("Figur");
        h->make_child<engine::camera_3d>("Kamera");
        return tree.root()->add_child(std::move(h));
    }
    // Creating the menu does not finish its start-up: play or the start page is in place only
    // after the first frame, so tests call takt() before they check or press anything.
    menue* bauen() { return tree.root()->make_child<menue>(); }
    void takt(int n = 1, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) tree.process_frame(dt);
    }
    // Real seconds of frames: the menu's timers follow real time.
    void sekunden(double s, double dt = 1.0 / 60) { takt(static_cast<int>(s / dt + 0.5), dt); }
    // Sends a press and then a release, the second event keeping pressed at its default, so no key
    // stays held between two calls. It goes through the input server and thus tests the key
    // bindings too.
    void taste(engine::key k) {
        engine::key_event e;
        e.physical = k;
        e.pressed = true;
        in.dispatch(e);
        engine::key_event los;
        los.physical = k;
        in.dispatch(los);
    }
};

TEST_F(menue_test, a_first_run_begins_play_at_the_end_of_the_first_frame_under_the_loading_picture) {
    auto* m = bauen();
    EXPECT_FALSE(menue::gestartet());
    takt();
    EXPECT_TRUE(menue::gestartet());
    EXPECT_EQ(m->gezeigt(), seite::keine);
    EXPECT_FALSE(tree.paused());
    EXPECT_FALSE(m->startseite()->visible());
    EXPECT_NE(m->ladebild(), nullptr);
}

TEST_F(menue_test, a_later_run_opens_on_the_start_page_paused_with_the_hud_hidden_and_the_gear_focused) {
    spaeterer_lauf();
    auto* m = bauen();
    takt();
    EXPECT_FALSE(menue::gestartet());
    EXPECT_EQ(m->gezeigt(), seite::start);
    EXPECT_TRUE(tree.paused());
    EXPECT_TRUE(m->startseite()->visible());
    EXPECT_FALSE(m->abdunkeln->visible());
    EXPECT_FALSE(m->pause_knopf->visible());
    EXPECT_FALSE(hud->visible());
    EXPECT_EQ(ui.focus_owner(), m->startseite()->zahnrad);
    // "SPIELEN" begins play.
    m->startseite()->spiel_knopf->pressed.emit();
    EXPECT_TRUE(menue::gestartet());
    EXPECT_FALSE(tree.paused());
    EXPECT_TRUE(hud->visible());
    EXPECT_TRUE(m->pause_knopf->visible());
    EXPECT_FALSE(m->startseite()->visible());
}

// The run state survives a scene reload, so a started flag that is set before the menu is built
// stands for a reload in the middle of play. It outranks the setting that would otherwise bring up
// the start page.
TEST_F(menue_test, a_reload_during_play_shows_neither_start_page_nor_loading_picture) {
    spaeterer_lauf();
    spiel::lauf().gestartet = true;
    auto* m = bauen();
    takt();
    EXPECT_EQ(m->gezeigt(), seite::keine);
    EXPECT_FALSE(tree.paused());
    EXPECT_EQ(m->ladebild(), nullptr);
}

TEST_F(menue_test, the_pause_pages_switch_with_veil_focus_and_pause) {
    auto* m = bauen();
    takt();
    m->pausieren();
    EXPECT_EQ(m->gezeigt(), seite::pause);
    EXPECT_TRUE(tree.paused());
    EXPECT_TRUE(m->pause_seite->visible());
    EXPECT_TRUE(m->abdunkeln->visible());
    EXPECT_FALSE(m->pause_knopf->visible());
    // The focus owner may be any control, hence the cast; the ASSERT after it stops the test
    // before a null pointer is used.
    auto* fokus = dynamic_cast<engine::button*>(ui.focus_owner());
    ASSERT_NE(fokus, nullptr);
    EXPECT_EQ(fokus->text(), "Weiter");
    m->zeige(seite::pause_mehr);
    EXPECT_FALSE(m->pause_seite->visible());
    EXPECT_TRUE(m->pause_mehr_seite->visible());
    fokus = dynamic_cast<engine::button*>(ui.focus_owner());
    ASSERT_NE(fokus, nullptr);
    EXPECT_EQ(fokus->text(), "Laden");
    // Outside a fight "Weiter" resumes at once.
    m->zeige(seite::pause);
    // No heroine is in the tree, so there is no fight and the countdown is skipped.
    m->weiter();
    EXPECT_EQ(m->gezeigt(), seite::keine);
    EXPECT_FALSE(tree.paused());
    EXPECT_FALSE(m->countdown_laeuft);
}

TEST_F(menue_test, the_pause_action_pauses_play_resumes_the_pause_page_and_does_nothing_on_the_start_page) {
    spaeterer_lauf();
    auto* m = bauen();
    takt();
    taste(engine::key::escape);
    EXPECT_EQ(m->gezeigt(), seite::start);
    m->starten();
    taste(engine::key::p);
    EXPECT_EQ(m->gezeigt(), seite::pause);
    taste(engine::key::escape);
    EXPECT_EQ(m->gezeigt(), seite::keine);
    EXPECT_FALSE(tree.paused());
}

TEST_F(menue_test, in_a_fight_weiter_counts_down_while_paused_and_in_slow_motion_then_gives_grace) {
    auto* s = heldin();
    auto* m = bauen();
    takt();
    m->pausieren();
    s->im_kampf = true;
    // Slow motion tells real time from game time: after 0.7 s only 0.21 s of scaled time would
    // have passed, and the digit would still be 3.
    tree.set_time_scale(0.3);
    m->weiter();
    EXPECT_TRUE(m->countdown_laeuft);
    EXPECT_TRUE(tree.paused());
    EXPECT_FALSE(m->pause_seite->visible());
    EXPECT_TRUE(m->abdunkeln->visible());
    // Timeline in real seconds, whatever the time scale: 3, 2, 1, then play.
    EXPECT_EQ(m->countdown_text->text(), "3");
    sekunden(0.5);
    EXPECT_EQ(m->countdown_ziffer(), 3);
    m->weiter();  // a second press during the countdown changes nothing
    // 0.7 s in total, past the first step at 0.6 s. Had the second press restarted the countdown,
    // only 0.2 s would count and the digit would still be 3.
    sekunden(0.2);
    EXPECT_EQ(m->countdown_ziffer(), 2);
    EXPECT_EQ(m->countdown_text->text(), "2");
    sekunden(0.6);
    EXPECT_EQ(m->countdown_ziffer(), 1);
    EXPECT_TRUE(tree.paused());
    // Brings the total to 1.85 s, just past the 1.8 s of the countdown; at 1.3 s before this the
    // tree was still paused.
    sekunden(0.55);
    EXPECT_FALSE(m->countdown_laeuft);
    EXPECT_FALSE(tree.paused());
    EXPECT_FALSE(m->countdown_text->visible());
    EXPECT_FALSE(m->abdunkeln->visible());
    // The grace comes with the end of the countdown; the next test shows that a countdown broken
    // off leaves it at 0.
    EXPECT_FLOAT_EQ(s->schonfrist, 1.5f);
}

TEST_F(menue_test, the_pause_action_during_the_countdown_stops_it_and_the_pause_page_stays) {
    auto* s = heldin();
    auto* m = bauen();
    takt();
    m->pausieren();
    s->im_kampf = true;
    m->weiter();
    sekunden(0.7);
    taste(engine::key::escape);
    EXPECT_FALSE(m->countdown_laeuft);
    EXPECT_EQ(m->gezeigt(), seite::pause);
    EXPECT_FALSE(m->countdown_text->visible());
    // Longer than a whole countdown of 1.8 s, so one that kept running unseen would have resumed
    // play by now and granted the grace.
    sekunden(2.0);
    EXPECT_EQ(m->gezeigt(), seite::pause);
    EXPECT_TRUE(tree.paused());
    EXPECT_FLOAT_EQ(s->schonfrist, 0.f);
}

TEST_F(menue_test, focus_loss_pauses_play_but_not_the_start_page_nor_her_knock_out) {
    auto* s = heldin();
    auto* m = bauen();
    takt();
    // Her knock-out blocks both ways into the pause page, the lost focus and the button. Clearing
    // the flag lets the same call through, which shows that nothing else held it back.
    s->tot = true;
    m->fokus_verloren();
    EXPECT_EQ(m->gezeigt(), seite::keine);
    m->pausieren();
    EXPECT_EQ(m->gezeigt(), seite::keine);  // nor does the button
    s->tot = false;
    m->fokus_verloren();
    EXPECT_EQ(m->gezeigt(), seite::pause);
    m->hauptmenue();
    EXPECT_FALSE(menue::gestartet());
    // With no director in the tree, hauptmenue() takes the reload route. The test ticks no further
    // frame and puts up the start page itself.
    m->zeige(seite::start);
    m->fokus_verloren();
    EXPECT_EQ(m->gezeigt(), seite::start);
}

TEST_F(menue_test, hauptmenue_restarts_through_the_director_and_ends_on_the_start_page) {
    auto* r = tree.root()->make_child<regie_attrappe>();
    auto* k = tree.root()->make_child<spiel::karriere>();
    (void)k;
    spiel::karriere::daten_laden();
    // Set after loading, so that the load cannot replace it, and to a value other than 0, so that
    // the reset by hauptmenue() becomes visible.
    spiel::karriere::daten["zwischen_runde"] = 3;
    auto* m = bauen();
    takt();
    m->pausieren();
    tree.set_time_scale(0.3);
    m->hauptmenue();
    EXPECT_EQ(r->neustarts, 1);
    // A restart chosen in the menu is not reported to the director as a knock-out.
    EXPECT_FALSE(r->war_ko);
    EXPECT_EQ(spiel::karriere::daten["zwischen_runde"], 0);
    EXPECT_DOUBLE_EQ(tree.time_scale(), 1.0);
    EXPECT_FALSE(menue::gestartet());
    // No frame has been ticked since hauptmenue(), so with a director the start page has to appear
    // within the call itself.
    EXPECT_EQ(m->gezeigt(), seite::start);
    EXPECT_TRUE(tree.paused());
    // The chapter restart from play stays in play.
    m->starten();
    // Uses the director as well, but leaves the game started, so no page comes up and the tree
    // runs on.
    m->neu_starten();
    EXPECT_EQ(r->neustarts, 2);
    EXPECT_EQ(m->gezeigt(), seite::keine);
    EXPECT_FALSE(tree.paused());
}

TEST_F(menue_test, without_a_director_a_restart_reloads_the_scene) {
    // Needed for the last checks: on a first run the rebuilt menu would begin play at once instead
    // of showing the start page.
    spaeterer_lauf();
    int gebaut = 0;
    // The builder runs once per load of the scene, so its counter shows whether a reload really
    // took place.
    tree.change_scene([&](engine::node* root) {
        ++gebaut;
        root->make_child<menue>();
    });
    takt();
    ASSERT_EQ(gebaut, 1);
    auto* m = tree.root()->get_node_as<menue>("Menue");
    ASSERT_NE(m, nullptr);
    m->starten();
    m->hauptmenue();
    takt();
    EXPECT_EQ(gebaut, 2);
    EXPECT_FALSE(menue::gestartet());
    // The old menu went away with the old scene, so the pointer must be fetched again before it is
    // used.
    m = tree.root()->get_node_as<menue>("Menue");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gezeigt(), seite::start);
    EXPECT_TRUE(tree.paused());
}

// The tree stays paused as long as one owner holds a reason. The menu may give up only its own, so
// weiter() closes the page here while the portrait blocker keeps the tree still.
TEST_F(menue_test, closing_a_page_never_lifts_a_pause_another_owner_holds) {
    auto* m = bauen();
    takt();
    spiel::pause_gruende::halten(tree, spiel::pause_gruende::HOCHKANT, true);
    EXPECT_TRUE(tree.paused());
    m->pausieren();  // focus loss while the portrait blocker holds: paused already, no page
    // pausieren() has shown no page, so the test opens one directly to have something to close.
    m->zeige(seite::pause);
    m->weiter();
    EXPECT_EQ(m->gezeigt(), seite::keine);
    EXPECT_TRUE(tree.paused());
    spiel::pause_gruende::halten(tree, spiel::pause_gruende::HOCHKANT, false);
    EXPECT_FALSE(tree.paused());
}

TEST_F(menue_test, the_loading_picture_fades_after_forty_quick_frames_and_stays_twelve_seconds_on_slow_ones) {
    for (const double dt : {1.0 / 60, 0.1}) {
        // The pass before has started the game; without a reset the second menu would take this
        // for a reload and show no picture.
        spiel::lauf().zuruecksetzen();
        auto* m = bauen();
        takt();
        auto* bild = m->ladebild();
        ASSERT_NE(bild, nullptr);
        int bilder = 1;
        // The cap of 1000 frames ends the loop if the picture never goes, and the bounds below
        // then fail instead of the test hanging.
        while (m->ladebild() && bilder < 1000) {
            takt(1, dt);
            ++bilder;
        }
        if (dt < 0.1) {
            // At 60 frames a second the 1.2 s take about 72 frames, so time decides here and not
            // the 40 frames; the upper bound leaves a few frames of slack.
            EXPECT_GT(bilder, 40);
            EXPECT_LT(bilder, 80);
        } else {
            // A frame of 0.1 s is too slow for the early way out, so the picture waits for the 12
            // s limit, about 120 frames.
            EXPECT_NEAR(bilder * dt, 12.0, 0.25);
        }
        // The fade takes half a second, paused too, and the layer goes.
        tree.set_paused(true);
        sekunden(0.6);
        // ladebild() is already null when the loop ends, so the layer is looked up by its path to
        // see that it has left the tree after the fade.
        EXPECT_EQ(tree.root()->get_node("Menue/Ladebild"), nullptr);
        tree.set_paused(false);
        // remove_child hands back ownership and reset() destroys the menu at once, so the next
        // pass does not run with two menus in the tree.
        tree.root()->remove_child(m).reset();
    }
}

TEST_F(menue_test, a_new_career_shows_its_chips_and_the_first_chapter_and_the_row_folds) {
    spaeterer_lauf();
    // The data folder is fresh, so this career starts without a saved game and the chips show
    // their lowest values.
    tree.root()->make_child<spiel::karriere>();
    auto* m = bauen();
    takt();
    auto* st = m->startseite();
    EXPECT_EQ(st->leiste_credits->text(), "$ 0");
    EXPECT_EQ(st->leiste_stufe->text(), "Stufe 1");
    EXPECT_FLOAT_EQ(st->leiste_xp, 0.f);
    EXPECT_EQ(st->leiste_serie->text(), "Serie: Tag 1");
    EXPECT_EQ(st->spiel_unter->text(), "Kapitel 1 · Der Hinterhof");
    for (auto* b : st->mehr_knoepfe) EXPECT_FALSE(b->visible()) << b->text();
    st->mehr_umschalten();
    // The button names what the next press does: it offers to close while the row is open and to
    // show more while it is folded.
    EXPECT_EQ(st->mehr_knopf->text(), "◂ ZU");
    for (auto* b : st->mehr_knoepfe) EXPECT_TRUE(b->visible()) << b->text();
    EXPECT_EQ(st->mehr_knoepfe.back()->text(), "ENDE");  // a desktop build
    st->mehr_umschalten();
    EXPECT_EQ(st->mehr_knopf->text(), "MEHR ▸");
    EXPECT_FALSE(st->kiste_knopf->visible());
}

}  // namespace

TEST_F(menue_test, the_pause_button_the_clock_the_wanted_stars_and_the_touch_roll_button_keep_apart) {
    auto* m = bauen();
    auto* uhr = tree.root()->make_child<spiel::tageszeit>();
    auto* sterne = tree.root()->make_child<spiel::fahndungs_anzeige>();
    auto* st = tree.root()->make_child<spiel::steuerung>();
    // The roll button belongs to the touch controls, so they are switched on even though this is a
    // desktop test.
    st->setze_touch(true);
    st->touch()->faktor = 1.2f;  // the default size
    takt(3);
    ASSERT_TRUE(m->pause_knopf->visible());
    ASSERT_NE(uhr->anzeige, nullptr);
    // The usual wide shape, the same at half size where room is scarcest, and a much wider one.
    // For each size the touch buttons are arranged and the gui laid out again before any rectangle
    // is read, or the old positions would be compared.
    for (glm::vec2 groesse : {glm::vec2(1280, 720), glm::vec2(640, 360), glm::vec2(2560, 1080)}) {
        ui.set_viewport_size(groesse);
        st->touch()->anordnen();
        ui.update_layout();
        const std::pair<const char*, engine::control*> teile[] = {
            {"pause", m->pause_knopf},
            {"uhr", uhr->anzeige},
            {"sterne", sterne->sterne()},
            {"meldung", sterne->meldung()},
            {"rolle", st->touch()->knopf_von(spiel::knopf::rolle)}};
        for (size_t i = 0; i < std::size(teile); ++i) {
            const engine::rect2 a = teile[i].second->global_rect();
            // Keeps the no-overlap check honest: parts could also avoid each other by drifting
            // away, so each must end within 200 units of the right edge and not beyond it.
            EXPECT_GT(a.end().x, groesse.x - 200) << teile[i].first << " stays at the right edge";
            EXPECT_LE(a.end().x, groesse.x) << teile[i].first;
            // Starting at i + 1 compares each pair once and no part with itself: five parts give
            // ten pairs per size.
            for (size_t j = i + 1; j < std::size(teile); ++j) {
                const engine::rect2 b = teile[j].second->global_rect();
                const engine::rect2 ab = a.intersection(b);
                // The shared area must be 0, so parts that merely touch along an edge still pass.
                EXPECT_EQ(ab.size.x * ab.size.y, 0.f)
                    << teile[i].first << " and " << teile[j].first << " overlap at " << groesse.x << "x" << groesse.y;
            }
        }
    }
}

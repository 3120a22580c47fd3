// The touch controls in a tree with an overlay gui and no window, fed touches through the input
// server: the stick's actions, buttons and the swipe camera, the layout changing in the car, the
// quarter-second rules, and the portrait blocker's own pause.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_events.hpp"
#include "engine/input/input_server.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/touch_button.hpp"
#include "game/gemeinsam/pause_gruende.hpp"
#include "game/steuerung/hochkant_sperre.hpp"
#include "game/steuerung/steuerung.hpp"
#include "game/steuerung/touch_bedienung.hpp"
#include "game/steuerung/vollbild_anfrage.hpp"

using namespace spiel;

namespace {

// Takes the place of the game behind the touch controls. Tests write `lage` to pretend she is in a
// car, a scene or at a level, and the controls pick it up on a later frame; camera swipes are only
// recorded, so their number and size can be checked.
struct falsche_quelle : touch_quelle {
    touch_lage lage;
    std::vector<glm::vec2> wische;
    touch_lage lesen(engine::scene_tree&) override { return lage; }
    void kamera_wischen(engine::scene_tree&, glm::vec2 d) override { wische.push_back(d); }
};

class touch_test : public testing::Test {
protected:
    engine::scene_tree tree;
    engine::input_server in;
    // Declared after the tree it refers to, so it is built later and destroyed earlier.
    engine::gui ui{tree};
    steuerung* st = nullptr;
    touch_bedienung* t = nullptr;
    // Only borrowed: the object itself is handed to the steuerung node in SetUp.
    falsche_quelle* q = nullptr;

    void SetUp() override {
        lauf().zuruecksetzen();
        in.attach(tree);
        ui.set_viewport_size({915, 412});
        st = tree.root()->make_child<steuerung>();
        auto fq = std::make_unique<falsche_quelle>();
        // The raw pointer has to be taken before the move, which leaves fq empty.
        q = fq.get();
        st->touch_quelle_setzen(std::move(fq));
        t = st->touch();
        // Size and hand are set explicitly because the tests below count on exact pixel positions;
        // anordnen() then lays the buttons out with these values.
        t->faktor = 1.2f;
        t->linkshaendig = false;
        t->anordnen();
        st->setze_touch(true);
        takt();
    }
    void TearDown() override {
        in.detach();
        lauf().zuruecksetzen();
    }
    void takt(int n = 1) {
        // Fixed steps of 1/60 s keep the timing independent of the real clock. The gui layout is
        // brought up to date once, after the last of the n frames.
        for (int i = 0; i < n; ++i) tree.process_frame(1.0 / 60);
        ui.update_layout();
    }
    // Frames until `fertig` holds, at most `sekunden` of game time.
    bool bis(const std::function<bool()>& fertig, double sekunden = 1.0) {
        // The condition is tested before the first frame, so one that already holds costs no game
        // time, and once more after the last frame. A limit of 0.3 s means about 18 frames.
        for (double z = 0; z < sekunden; z += 1.0 / 60) {
            if (fertig()) return true;
            takt();
        }
        return fertig();
    }
    void finger(int i, glm::vec2 p, bool runter) { in.dispatch(engine::touch_event(i, p, runter)); }
    // A drag event carries the new position and the movement since the last one, so both ends are
    // needed here.
    void ziehen(int i, glm::vec2 von, glm::vec2 nach) { in.dispatch(engine::touch_drag_event(i, nach, nach - von)); }
    glm::vec2 mitte(knopf k) const {
        auto* b = t->knopf_von(k);
        return b->position() + b->size() * 0.5f;
    }
    bool gedrueckt(const char* a) const { return in.is_action_pressed(a); }
};

}  // namespace

// However the stick goes away, she never walks on by herself.
TEST_F(touch_test, a_release_a_hide_and_a_mode_change_let_go_of_the_movement_actions) {
    struct weg {
        const char* name;
        std::function<void()> tun;
    };
    const weg WEGE[] = {
        {"the finger lifts",
         [this] {
             finger(0, {250, 330}, false);
         }},
        {"touch is switched off", [this] { st->setze_touch(false); }},
        {"a dialogue scene begins", [this] { q->lage.in_szene = true; }},
        {"she gets into a car", [this] { q->lage.im_auto = true; }},
    };
    for (const auto& w : WEGE) {
        SCOPED_TRACE(w.name);
        // Undoes what the row before left behind: a scene or car flag in lage, or touch switched
        // off. The wait is needed because the controls notice the new lage only after some frames.
        q->lage = {};
        st->setze_touch(true);
        ASSERT_TRUE(bis([&] { return !t->auto_modus && !t->szene_modus; }));
        finger(0, {100, 330}, true);
        ziehen(0, {100, 330}, {250, 330});
        ASSERT_TRUE(gedrueckt("rechts"));
        EXPECT_GT(in.action_raw_strength("rechts"), 0.9f);
        w.tun();
        // No finger is lifted in the last three rows, so the release must come from the controls
        // themselves. Half a second leaves time for the ways that work through lage.
        EXPECT_TRUE(bis([&] { return !gedrueckt("rechts"); }, 0.5));
        EXPECT_EQ(t->stick.finger, -1);
        // Ends the touch in the rows where the finger is still down, so the next row can press
        // finger 0 anew. In the first row it is a second lift, which must do no harm.
        finger(0, {250, 330}, false);
    }
}

TEST_F(touch_test, buttons_press_their_action_and_a_touch_starting_on_one_never_turns_the_camera) {
    const glm::vec2 schlag = mitte(knopf::schlag);
    EXPECT_NEAR(schlag.x, 915 - 150, 1e-3f);
    finger(1, schlag, true);
    EXPECT_TRUE(gedrueckt("schlagen"));
    // The finger slides 40 px, but where it was put down decides: it began on a button, so no
    // swipe may reach the source.
    ziehen(1, schlag, schlag + glm::vec2(-40, 0));
    EXPECT_TRUE(q->wische.empty());
    EXPECT_TRUE(t->kamera_finger.empty());
    finger(1, schlag, false);
    EXPECT_FALSE(gedrueckt("schlagen"));

    // The rim of a button's 1.2 radii still belongs to it.
    const glm::vec2 rand = mitte(knopf::rolle) + glm::vec2(0, -46 * 1.2f * 1.15f);
    finger(2, rand, true);
    EXPECT_TRUE(t->kamera_finger.empty());
    finger(2, rand, false);

    // Clear of the buttons and right of 40 % of the width (366 px), so this finger belongs to the
    // camera.
    finger(3, {600, 80}, true);
    ziehen(3, {600, 80}, {630, 70});
    ASSERT_EQ(q->wische.size(), 1u);
    EXPECT_EQ(q->wische[0], glm::vec2(30, -10));
    finger(3, {630, 70}, false);
    ziehen(3, {630, 70}, {660, 70});
    EXPECT_EQ(q->wische.size(), 1u);  // lifted: no more camera

    // Left-handed, the camera side is the left 60 % and the stick sits on the right.
    t->linkshaendig = true;
    // The hand alone moves nothing; the positions are worked out anew here.
    t->anordnen();
    finger(4, {300, 80}, true);
    ziehen(4, {300, 80}, {310, 80});
    EXPECT_EQ(q->wische.size(), 2u);
    finger(4, {310, 80}, false);
    // With 915 px of width the camera side now ends at 549, so x = 800 is the stick's.
    finger(5, {800, 330}, true);
    EXPECT_EQ(t->stick.finger, 5);
    finger(5, {800, 330}, false);
    EXPECT_NEAR(mitte(knopf::schlag).x, 150, 1e-3f);
}

TEST_F(touch_test, getting_into_a_car_switches_the_layout_within_a_quarter_second) {
    const glm::vec2 zu_fuss = mitte(knopf::schlag);
    q->lage.im_auto = true;
    // The limit is a little longer than the quarter second, to allow for the frames around it.
    ASSERT_TRUE(bis([&] { return t->auto_modus; }, 0.3));
    EXPECT_TRUE(t->stick.nur_lenken);
    EXPECT_EQ(t->knopf_text(knopf::schlag), "Hand-\nbremse");
    EXPECT_NE(mitte(knopf::schlag), zu_fuss);
    EXPECT_NEAR(mitte(knopf::schlag).x, 915 - 348, 1e-3f);
    for (knopf k : {knopf::gas, knopf::bremse, knopf::auto_}) EXPECT_TRUE(t->knopf_sichtbar(k));
    for (knopf k : {knopf::block, knopf::rolle, knopf::trick, knopf::ulti}) EXPECT_FALSE(t->knopf_sichtbar(k));
    finger(0, mitte(knopf::gas), true);
    EXPECT_TRUE(gedrueckt("gas"));
    // Hidden while held (she gets out), the Gas button lets go.
    q->lage.im_auto = false;
    ASSERT_TRUE(bis([&] { return !t->auto_modus; }, 0.3));
    // The finger is still on the glass, as no lift was sent; hiding the button alone has to
    // release the action, or the car would keep its gas pressed.
    EXPECT_FALSE(gedrueckt("gas"));
    EXPECT_EQ(t->knopf_text(knopf::schlag), "Schlag");
    EXPECT_FALSE(t->stick.nur_lenken);
}

TEST_F(touch_test, trick_ulti_and_auto_follow_the_game_with_pulses) {
    ASSERT_TRUE(bis([&] { return !t->knopf_sichtbar(knopf::trick) && !t->knopf_sichtbar(knopf::auto_); }, 0.3));
    EXPECT_FALSE(t->knopf_sichtbar(knopf::ulti));

    q->lage.stufe = 3;
    ASSERT_TRUE(bis([&] { return t->knopf_sichtbar(knopf::trick); }, 0.3));
    // A beat swells to 1.3 at its middle, so a value above 1.2 shows up during the first one.
    EXPECT_TRUE(bis([&] { return t->puls_groesse(knopf::trick) > 1.2f; }, 0.3));
    // Exactly 1, not nearly: once the pulse is over the button must be back at its normal size.
    EXPECT_TRUE(bis([&] { return t->puls_groesse(knopf::trick) == 1.f; }, 2.1));

    q->lage.ulti = 100;
    ASSERT_TRUE(bis([&] { return t->knopf_sichtbar(knopf::ulti); }, 0.3));
    EXPECT_TRUE(bis([&] { return t->puls_groesse(knopf::ulti) > 1.2f; }, 0.3));
    EXPECT_TRUE(bis([&] { return t->ulti_ring() == 1.f; }, 0.2));

    q->lage.zuhause_nah = true;
    ASSERT_TRUE(bis([&] { return t->knopf_sichtbar(knopf::auto_); }, 0.3));
    EXPECT_EQ(t->knopf_text(knopf::auto_), "Zuhause");
    // zuhause_nah stays set on purpose: with both in reach the car wins the label.
    q->lage.auto_nah = true;
    EXPECT_TRUE(bis([&] { return t->knopf_text(knopf::auto_) == "Auto"; }, 0.3));

    // A pulse from outside beats only visible buttons of that action.
    t->pulsieren("blocken", 1.2f);
    // Nine frames are 0.15 s, the middle of a 0.3 s beat, where the button is largest.
    takt(9);
    EXPECT_GT(t->puls_groesse(knopf::block), 1.2f);
    // On foot the Gas button is hidden, so this pulse must find nothing to beat.
    t->pulsieren("gas", 1.2f);
    takt(9);
    EXPECT_EQ(t->puls_groesse(knopf::gas), 1.f);

    q->lage.trick_pause = 2.5f;
    q->lage.trick_pause_max = 5.f;
    // Half of the 5 s wait is left, so the ring stands at 1 - 2.5 / 5 = 0.5.
    EXPECT_TRUE(bis([&] { return std::abs(t->trick_ring() - 0.5f) < 1e-4f; }, 0.2));
}

TEST_F(touch_test, a_dialogue_scene_hides_every_control_and_they_come_back) {
    q->lage.in_szene = true;
    ASSERT_TRUE(bis([&] { return t->szene_modus; }, 0.3));
    for (size_t i = 0; i < 8; ++i) EXPECT_FALSE(t->knopf_sichtbar(knopf(i))) << i;
    finger(0, {100, 330}, true);
    EXPECT_EQ(t->stick.finger, -1);  // no stick while hidden
    // Lifts the ignored finger as well, so it is no longer down when the controls return.
    finger(0, {100, 330}, false);
    q->lage.in_szene = false;
    ASSERT_TRUE(bis([&] { return !t->szene_modus; }, 0.3));
    EXPECT_TRUE(t->knopf_sichtbar(knopf::schlag));
    EXPECT_TRUE(t->knopf_sichtbar(knopf::block));
}

// The blocker's pause is its own: it never lifts what a menu holds.
TEST_F(touch_test, the_portrait_blocker_pauses_only_during_play_and_lifts_only_its_own_pause) {
    struct fall {
        const char* name;
        bool gestartet;
        bool menue_vorher;  // a menu held the game paused before she turned the phone
        bool menue_dazu;    // a menu opened while upright
        bool pause_hoch;    // paused while upright
        bool pause_quer;    // paused after turning back
    };
    const fall FAELLE[] = {
        {"on the start page it only shows", false, false, false, false, false},
        {"during play it pauses and resumes", true, false, false, true, false},
        {"a menu's pause stays", true, true, false, true, true},
        {"a menu opened behind it stays", true, false, true, true, true},
    };
    for (const auto& f : FAELLE) {
        SCOPED_TRACE(f.name);
        // The last two rows end with the menu still holding its pause, which would spoil the row
        // that follows.
        pause_gruende::alle_loesen(tree);
        ui.set_viewport_size({915, 412});
        // One frame in landscape first, so that the turn below is a real change for the blocker.
        takt();
        lauf().gestartet = f.gestartet;
        if (f.menue_vorher) pause_gruende::halten(tree, pause_gruende::MENUE, true);
        ui.set_viewport_size({412, 915});
        ASSERT_TRUE(bis([&] { return st->hochkant()->gezeigt(); }, 0.1));
        if (f.menue_dazu) pause_gruende::halten(tree, pause_gruende::MENUE, true);
        EXPECT_EQ(tree.paused(), f.pause_hoch);
        // Asked by reason, because tree.paused() alone cannot tell whose pause it is when a menu
        // holds one too.
        EXPECT_EQ(pause_gruende::haelt(tree, pause_gruende::HOCHKANT), f.gestartet);
        // Turned back while paused: seen at once.
        ui.set_viewport_size({915, 412});
        // In three of the rows the tree is paused here, so the blocker has to keep running during
        // a pause to notice the turn.
        EXPECT_TRUE(bis([&] { return !st->hochkant()->gezeigt(); }, 0.1));
        EXPECT_EQ(tree.paused(), f.pause_quer);
        EXPECT_FALSE(pause_gruende::haelt(tree, pause_gruende::HOCHKANT));
    }
    pause_gruende::alle_loesen(tree);
    // Without touch controls an upright window is just a window.
    st->setze_touch(false);
    // The last row left the game marked as started, so a blocker that showed itself here would
    // also pause the tree.
    ui.set_viewport_size({412, 915});
    takt(2);
    EXPECT_FALSE(st->hochkant()->gezeigt());
    EXPECT_FALSE(tree.paused());
}

TEST_F(touch_test, the_phone_on_the_blocker_waits_turns_and_holds) {
    // Angles are in radians, and one round takes 2.2 s: upright at first, a quarter turn to -pi/2,
    // a hold, then the start again. 2.5 s is therefore the same moment as 0.3 s.
    EXPECT_EQ(hochkant_sperre::winkel(0.3), 0.f);
    EXPECT_NEAR(hochkant_sperre::winkel(1.0), -0.7854f, 1e-3f);  // half way through the turn
    EXPECT_NEAR(hochkant_sperre::winkel(1.8), -1.5708f, 1e-3f);
    EXPECT_EQ(hochkant_sperre::winkel(2.2 + 0.3), 0.f);  // snapped back, waiting again
}

TEST_F(touch_test, outside_a_browser_no_fullscreen_is_asked_for) {
    auto* v = st->get_node_as<vollbild_anfrage>("Vollbild");
    ASSERT_NE(v, nullptr);
    // A whole tap, down and up, so that either half could have set off the request; it must still
    // be open afterwards.
    finger(0, {600, 80}, true);
    finger(0, {600, 80}, false);
    EXPECT_TRUE(v->offen());
}

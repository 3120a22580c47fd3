// The fast-travel screen under the menu, in a tree ticked by hand with a gui but no window: the
// block reasons, which buttons it offers and enables, a journey (place, motion, squads, resume),
// the chapter restart and the way back to the pause page.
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
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/strassenkampf_ziel.hpp"
#include "game/geschichte/runden.hpp"
#include "game/geschichte/ziel.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/gegner_ziel.hpp"
#include "game/kampf/runden_ziel.hpp"
#include "game/oberflaeche/menue.hpp"
#include "game/oberflaeche/schnellreise.hpp"
#include "game/unterwegs/fahndung_ziel.hpp"
#include "game/welt/viertel.hpp"
#include "tests/support/temp_folder.hpp"

using spiel::schnellreise;
using seite = spiel::menue::seite;

namespace {

// Records how often a soft restart is asked for, whatever the flag passed with it, so that a test
// can demand exactly one call per press.
struct regie_attrappe : engine::node, spiel::runden_ziel {
    regie_attrappe() : engine::node("Runden") {}
    int neustarts = 0;
    void weich_neustarten(bool) override { ++neustarts; }
};

// Joins the group "gegner" on construction, so its mere presence in the tree is enough for the
// fight block. It refuses all damage and therefore stays until the test removes it.
struct stehender : engine::node, spiel::gegner_ziel {
    stehender() : engine::node("Gegner") { add_to_group("gegner"); }
    bool nehme_schaden(float, const glm::vec3&, float, bool) override { return false; }
};

// Both reports are ignored, so the stars stay at whatever the test writes into sterne.
struct fahndung : engine::node, spiel::fahndung_ziel {
    fahndung() : engine::node("Fahndung") { add_to_group(GRUPPE); }
    void diebstahl(spiel::fahrzeug&, bool) override {}
    void vergehen(std::string_view, int) override {}
};

struct trupps : engine::node, spiel::strassenkampf_ziel {
    trupps() : engine::node("Strassenkampf") { add_to_group(GRUPPE); }
};

class schnellreise_test : public testing::Test {
protected:
    temp_folder daten, leer;
    // Declared before the tree because the tree keeps a plain pointer to it as a service. Members
    // are destroyed in reverse order, so the world outlives the nodes.
    engine::physics_world physik;
    engine::scene_tree tree;
    engine::input_server in;
    engine::gui ui{tree};
    // Both pointers are borrowed, the tree owns the nodes. sie stays null until heldin() runs and
    // must be cleared again when her node is removed.
    spiel::menue* m = nullptr;
    spiel::spieler* sie = nullptr;

    // The run state and both folder overrides are process-wide, so they are set before the first
    // node is built. Asset lookups go to an empty folder, which keeps these tests independent of
    // the asset pack.
    void SetUp() override {
        engine::user_data::set_folder_override(daten.path);
        engine::asset_lookup::set_roots_override({leer.path});
        spiel::lauf().zuruecksetzen();
        spiel::lauf().gestartet = true;
        tree.set_service<engine::physics_world>(&physik);
        in.attach(tree);
        ui.set_viewport_size({1280, 720});
    }
    void TearDown() override {
        in.detach();
        engine::user_data::set_folder_override({});
        engine::asset_lookup::set_roots_override({});
        spiel::lauf().zuruecksetzen();
    }
    // One step is a physics frame followed by a process frame, both of 1/60 s. The physics world
    // itself is not stepped here, only the nodes get their callbacks.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tree.physics_frame(1.0 / 60);
            tree.process_frame(1.0 / 60);
        }
    }
    void heldin() {
        auto h = std::make_unique<spiel::spieler>();
        // The capsule is 1.75 m high and centred on its node, so lifting it by half of that, 0.875
        // m, puts its lower end at her feet. The children are attached before she enters the tree.
        h->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f))
            ->set_position({0, 0.875f, 0});
        h->make_child<engine::node_3d>("Figur");
        h->make_child<engine::camera_3d>("Kamera");
        sie = tree.root()->add_child(std::move(h));
    }
    // The menu on its pause page, as a player opens it during play.
    void menue_bauen() {
        m = tree.root()->make_child<spiel::menue>();
        tick(2);
        m->zeige(seite::pause);
        tick(1);
    }
    // Finds the button by its visible text, so a changed label ends in a null result here. The
    // tick after the press gives the screen a frame before it is looked up.
    schnellreise* oeffnen() {
        auto* spalte = m->pause_seite->get_node("Spalte");
        for (const auto& k : spalte->children())
            if (auto* b = dynamic_cast<engine::button*>(k.get()); b && b->text() == "Schnellreise") b->pressed.emit();
        tick(1);
        return seite_da();
    }
    // A missing screen and a hidden one both give null, so null means closed to the tests.
    schnellreise* seite_da() const {
        auto* s = m->get_node_as<schnellreise>(schnellreise::NAME);
        return s && s->visible() ? s : nullptr;
    }
    // Sends a press and then a release through the input server, so the key takes the same route
    // as real input and is not left held down.
    void druecken(engine::key k) {
        engine::key_event e;
        e.physical = k;
        e.pressed = true;
        in.dispatch(e);
        engine::key_event los;
        los.physical = k;
        in.dispatch(los);
    }
    // Gathers the buttons a block reason has to disable. The restart button is left out because it
    // must keep working, and the fight place is added only when it is offered.
    std::vector<engine::button*> reisen(const schnellreise& s) const {
        std::vector<engine::button*> alle{s.zuhause_knopf()};
        for (auto* b : s.wahrzeichen_knoepfe()) alle.push_back(b);
        if (s.kampfort_knopf()) alle.push_back(s.kampfort_knopf());
        return alle;
    }
};

}  // namespace

// Each row takes away the cause that won in the row before, which pins the order of precedence.
// Three stars are still set in the third row, yet the fight is named; a single star is enough once
// nothing else applies.
TEST(schnellreise_regeln, the_first_block_reason_that_applies_is_given) {
    struct fall {
        bool da, im_auto, gegner;
        int sterne;
        std::string_view grund;
    } faelle[] = {
        {false, true, true, 3, "Gerade nicht möglich."},
        {true, true, true, 3, "Steig zuerst aus dem Auto."},
        {true, false, true, 3, "Nicht mitten im Kampf."},
        {true, false, false, 1, "Nicht während einer Fahndung."},
        {true, false, false, 0, ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(schnellreise::sperrgrund(f.da, f.im_auto, f.gegner, f.sterne), f.grund) << f.grund;
    // Landmarks: on the street east of the block.
    EXPECT_EQ(schnellreise::wahrzeichen_ziel(0), glm::vec3(120.f, 0.2f, 80.f));
    EXPECT_EQ(schnellreise::wahrzeichen_ziel(3), glm::vec3(360.f, 0.2f, -240.f));
}

TEST_F(schnellreise_test, on_foot_it_offers_the_fight_home_and_the_discovered_landmarks) {
    heldin();
    auto* r = tree.root()->make_child<spiel::runden>();
    r->szenen_aktiv = false;
    auto* v = tree.root()->make_child<spiel::viertel>();
    auto* t = tree.root()->make_child<trupps>();
    // Below the 15 s that a journey guarantees, so the trip to the church has to raise it. The
    // second trip starts at 40 and must leave it there: the result is the larger of the two.
    t->warte = 4.f;
    menue_bauen();
    // Only index 2 is known, and it is set before the screen opens, so the texts and enabled
    // states checked below must come from this set.
    v->entdeckt = {2};
    // The fight place is offered only with an active goal, so these two conditions are checked
    // before its button is.
    ASSERT_TRUE(r->ziel_aktiv);
    ASSERT_TRUE(r->marker()->aktiv);

    auto* s = oeffnen();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->grund(), "");
    EXPECT_EQ(s->grund_zeile(), nullptr);
    ASSERT_TRUE(s->kampfort_knopf());
    EXPECT_EQ(s->kampfort_knopf()->text(), "▶ Zum Kampfort: " + r->marker()->ziel_name);
    EXPECT_FALSE(s->zuhause_knopf()->disabled());
    ASSERT_EQ(s->wahrzeichen_knoepfe().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        auto* b = s->wahrzeichen_knoepfe()[size_t(i)];
        EXPECT_EQ(b->disabled(), i != 2) << i;
        EXPECT_EQ(b->text(), i == 2 ? "Die Kirchenruine" : "??? (noch nicht entdeckt)") << i;
    }
    // The keyboard starts on the way back and not on a journey. The button and the gui must agree
    // about it.
    EXPECT_TRUE(s->zurueck_knopf()->has_focus());
    EXPECT_EQ(ui.focus_owner(), s->zurueck_knopf());

    // A press on a disabled landmark does nothing; the discovered one takes her there.
    s->wahrzeichen_knoepfe()[0]->pressed.emit();
    // Emitting the signal directly goes past the gui, so the refusal has to come from the screen
    // itself. The same pointer is still shown, which keeps s usable below.
    ASSERT_EQ(seite_da(), s);
    // She gets some motion first, otherwise the zero velocity expected after the journey would
    // prove nothing.
    sie->set_velocity({3.f, 0.f, 1.f});
    s->wahrzeichen_knoepfe()[2]->pressed.emit();
    // Checked before any tick: the move, the stop and the squads' delay all happen within the
    // press itself.
    EXPECT_EQ(sie->global_position(), schnellreise::wahrzeichen_ziel(2));
    EXPECT_EQ(sie->velocity(), glm::vec3(0.f));
    EXPECT_FLOAT_EQ(t->warte, 15.f);
    tick(1);
    EXPECT_EQ(seite_da(), nullptr);
    EXPECT_EQ(m->gezeigt(), seite::keine) << "play goes on outside a fight at once";
    EXPECT_FALSE(tree.paused());

    // The fight place lies on the street through its block; squads already held back longer stay so.
    t->warte = 40.f;
    // The journey closed the menu altogether, so the pause page has to be shown again before its
    // button can be pressed.
    m->zeige(seite::pause);
    s = oeffnen();
    ASSERT_TRUE(s && s->kampfort_knopf());
    s->kampfort_knopf()->pressed.emit();
    EXPECT_EQ(sie->global_position(), schnellreise::kampfort_strasse(r->ort));
    EXPECT_FLOAT_EQ(t->warte, 40.f);
}

TEST_F(schnellreise_test, during_a_story_fight_there_is_no_fight_place_to_travel_to) {
    heldin();
    auto* r = tree.root()->make_child<spiel::runden>();
    menue_bauen();
    // The director and the menu stay in place, only the goal is switched off. That removes the
    // fight button but is no block reason, so the way home remains enabled.
    r->ziel_aktiv = false;
    auto* s = oeffnen();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kampfort_knopf(), nullptr);
    EXPECT_FALSE(s->zuhause_knopf()->disabled());
}

TEST_F(schnellreise_test, a_block_reason_disables_every_journey_but_not_the_restart) {
    enum class lage { auto_, kampf, fahndung_, ohne, szene };
    struct fall {
        lage l;
        std::string_view grund;
    } faelle[] = {
        {lage::auto_, "Steig zuerst aus dem Auto."},
        {lage::kampf, "Nicht mitten im Kampf."},
        {lage::fahndung_, "Nicht während einer Fahndung."},
        {lage::ohne, "Gerade nicht möglich."},
        {lage::szene, "Gerade nicht möglich."},
    };
    for (const auto& f : faelle) {
        auto* regie = tree.root()->make_child<regie_attrappe>();
        // Collects every node this round adds to the root, so that the end of the loop can remove
        // them all.
        std::vector<engine::node*> dazu{regie};
        if (f.l != lage::ohne) heldin(), dazu.push_back(sie);
        if (f.l == lage::auto_) sie->im_auto = true;
        // Both flags are set, yet the expected reason is the general one and not the car: a scene
        // outranks the car.
        if (f.l == lage::szene) sie->im_auto = sie->in_szene = true;  // a dialogue scene holds her
        if (f.l == lage::kampf) dazu.push_back(tree.root()->make_child<stehender>());
        if (f.l == lage::fahndung_) {
            auto* w = tree.root()->make_child<fahndung>();
            w->sterne = 2;
            dazu.push_back(w);
        }
        menue_bauen();
        dazu.push_back(m);
        auto* s = oeffnen();
        ASSERT_TRUE(s) << f.grund;
        EXPECT_EQ(s->grund(), f.grund);
        ASSERT_TRUE(s->grund_zeile());
        EXPECT_EQ(s->grund_zeile()->text(), f.grund);
        for (auto* b : reisen(*s)) EXPECT_TRUE(b->disabled()) << f.grund << ": " << b->text();
        EXPECT_FALSE(s->neustart_knopf()->disabled());
        // A journey asked for anyway changes nothing.
        const glm::vec3 vorher = sie ? sie->global_position() : glm::vec3(0.f);
        // Called past the disabled buttons, so the journey has to check the block reason on its
        // own. In the round without a heroine it must also cope with her absence.
        s->reisen(schnellreise::ZUHAUSE);
        if (sie) {
            EXPECT_EQ(sie->global_position(), vorher);
        }
        ASSERT_EQ(seite_da(), s);
        s->neustart_knopf()->pressed.emit();
        tick(1);
        EXPECT_EQ(seite_da(), nullptr);
        EXPECT_EQ(regie->neustarts, 1) << f.grund;
        // Destroyed at once, so that no enemy, wanted level or menu of this round is found by the
        // next.
        for (auto* n : dazu) tree.root()->remove_child(n).reset();
        // The node is gone. A round that builds no heroine would otherwise read through the old
        // pointer when it asks for her position.
        sie = nullptr;
    }
}

TEST_F(schnellreise_test, back_and_the_pause_key_close_it_over_the_pause_page) {
    heldin();
    menue_bauen();
    // The second round opens the screen from the same menu, so closing it the first time must
    // leave the pause page fully usable.
    for (bool taste : {false, true}) {
        auto* s = oeffnen();
        ASSERT_TRUE(s);
        EXPECT_FALSE(m->pause_seite->visible()) << "nothing of the page beneath reads through";
        if (taste) {
            // One press closes one layer only: the travel screen goes, the pause page beneath must
            // not close with it.
            druecken(engine::key::escape);
        } else {
            s->zurueck_knopf()->pressed.emit();
        }
        tick(1);
        EXPECT_EQ(seite_da(), nullptr) << taste;
        EXPECT_EQ(m->gezeigt(), seite::pause) << taste;
        EXPECT_TRUE(m->pause_seite->visible());
        EXPECT_EQ(ui.focus_owner(), ui.first_focusable(m->pause_seite)) << "the keys are back on the pause page";
        EXPECT_TRUE(tree.paused());
    }
}

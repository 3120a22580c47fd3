// The shop over a real career record, in a tree ticked by hand with a gui but no window: what
// each purchase costs and changes in the saved record, the labels of the rebuilt list, what
// reaches the heroine and her car, and how it opens and closes from the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/input/key_event.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/io/user_data.hpp"
#include "engine/physics/collision_shape.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/gui.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/geschichte/karriere_wirkung.hpp"
#include "game/heldin/spieler.hpp"
#include "game/oberflaeche/laden.hpp"
#include "game/oberflaeche/menue.hpp"
#include "game/oberflaeche/start_seite.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/unterwegs/fahrzeug.hpp"
#include "tests/support/temp_folder.hpp"

using spiel::karriere;
using spiel::laden;
using json = nlohmann::ordered_json;

namespace {

// A refusal for lack of credits answers with this sentence whether training, a style, an engine
// level or a paint was asked for. A purchase that is not on offer leaves the message empty
// instead, and the table below keeps the two apart.
constexpr const char* ZU_TEUER = "Dafür reichen deine Credits noch nicht.";

// Career record, run state and folder overrides are static, so they outlive a single test; SetUp
// and TearDown both reset them. The purchase test also calls the pair by hand between its cases,
// so both must work repeatedly on the same fixture object.
class laden_test : public testing::Test {
protected:
    // `daten` takes the saved record. `leer` stays empty and is the sole asset root, so lookups
    // cannot depend on files that happen to lie on the machine.
    temp_folder daten, leer;
    engine::physics_world physik;
    engine::scene_tree tree;
    engine::input_server in;
    engine::gui ui{tree};
    // Borrowed: the tree's root owns the node, so the pointer is good only until TearDown removes
    // the root's children.
    karriere* akte = nullptr;

    void SetUp() override {
        // The override has to stand before a record is loaded or saved, otherwise the test would
        // work on the player's real folder.
        engine::user_data::set_folder_override(daten.path);
        engine::asset_lookup::set_roots_override({leer.path});
        spiel::lauf().zuruecksetzen();
        karriere::daten_verwerfen();
        tree.set_service<engine::physics_world>(&physik);
        in.attach(tree);
        ui.set_viewport_size({1280, 720});
    }
    void TearDown() override {
        // Children go last to first, so the shop is destroyed before the career it was opened
        // over. `reset()` destroys each one at once, while the input server is still attached and
        // the record still loaded.
        while (tree.root()->child_count() > 0)
            tree.root()->remove_child(tree.root()->child(tree.root()->child_count() - 1)).reset();
        in.detach();
        karriere::daten_verwerfen();
        engine::user_data::set_folder_override({});
        engine::asset_lookup::set_roots_override({});
        spiel::lauf().zuruecksetzen();
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tree.physics_frame(1.0 / 60);
            tree.process_frame(1.0 / 60);
        }
    }
    // The career with `vorher` written into its record, and the shop over it.
    laden* oeffnen(const std::function<void(json&)>& vorher) {
        // Fields that `vorher` leaves alone keep the values of a fresh record. Saving before the
        // shop opens means a refused purchase still finds a file to compare with.
        karriere::daten_laden();
        vorher(karriere::daten);
        karriere::speichern();
        akte = tree.root()->make_child<karriere>();
        akte->make_child<spiel::karriere_wirkung>();
        tick(1);
        auto* l = tree.root()->make_child<laden>();
        tick(1);
        return l;
    }
    // The record as the file holds it now.
    static json datei() { return json::parse(temp_folder::read(engine::user_data::file("karriere.json"))); }
};

// One row of the purchase table: `vorher` prepares the record, `tun` makes a single call on the
// shop, and `pruefen` gets the record as read back from disk. An empty `meldung` means the shop
// must say nothing.
struct kauf {
    const char* was;
    std::function<void(json&)> vorher;
    std::function<void(laden&)> tun;
    int64_t credits_danach;
    std::function<void(const json&)> pruefen;
    const char* meldung;
};

}  // namespace

TEST_F(laden_test, purchases_cost_what_they_say_and_land_in_the_saved_record) {
    // Amounts sit on the edge of each price. Training costs 300 for the first level and 1500 for
    // the fifth, which is the last; a style 1500; the engine 800 (900 leaves 100), then 1600 (1599
    // is refused), then 3000; an ordinary paint 200.
    const kauf faelle[] = {
        {"the last training level for exactly its price", [](json& d) { d["credits"] = 1500, d["kraft"] = 4; },
         [](laden& l) { l.training(0); }, 0, [](const json& d) { EXPECT_EQ(d["kraft"], 5); },
         "Training abgeschlossen!"},
        {"a first training level too dear by one credit", [](json& d) { d["credits"] = 299; },
         [](laden& l) { l.training(2); }, 299, [](const json& d) { EXPECT_EQ(d["ausdauer"], 0); }, ZU_TEUER},
        {"a style bought is chosen", [](json& d) { d["credits"] = 2000; }, [](laden& l) { l.stil(1); }, 500,
         [](const json& d) {
             EXPECT_EQ(d["stil"], 1);
             // `stile` holds one bit per owned style: the starting style is 1, and buying style 1
             // adds 2, which makes 3.
             EXPECT_EQ(d["stile"], 3);
         },
         "Kampfstil: Konter"},
        {"an owned style is free to switch back to", [](json& d) { d["credits"] = 40, d["stil"] = 1, d["stile"] = 3; },
         [](laden& l) { l.stil(0); }, 40,
         [](const json& d) {
             EXPECT_EQ(d["stil"], 0);
             // Switching changes only the choice: style 1 stays owned and the 40 credits stay
             // untouched.
             EXPECT_EQ(d["stile"], 3);
         },
         "Kampfstil: Straße"},
        {"a style too dear", [](json& d) { d["credits"] = 1499; }, [](laden& l) { l.stil(2); }, 1499,
         [](const json& d) {
             // `operator[]` on a const json needs the key to exist; `value()` lets the check hold
             // whether or not the record carries these two fields.
             EXPECT_EQ(d.value("stil", 0), 0);
             EXPECT_EQ(d.value("stile", 1), 1);
         },
         ZU_TEUER},
        {"the first engine level", [](json& d) { d["credits"] = 900; }, [](laden& l) { l.motor(); }, 100,
         [](const json& d) { EXPECT_EQ(d["motor"], 1); }, "Der Motor brummt jetzt kräftiger."},
        {"the last engine level", [](json& d) { d["credits"] = 3000, d["motor"] = 2; }, [](laden& l) { l.motor(); }, 0,
         [](const json& d) { EXPECT_EQ(d["motor"], 3); }, "Der Motor brummt jetzt kräftiger."},
        {"an engine level too dear", [](json& d) { d["credits"] = 1599, d["motor"] = 1; }, [](laden& l) { l.motor(); },
         1599, [](const json& d) { EXPECT_EQ(d["motor"], 1); }, ZU_TEUER},
        {"a paint over the factory one", [](json& d) { d["credits"] = 250; }, [](laden& l) { l.lack(3); }, 50,
         [](const json& d) { EXPECT_EQ(d["lack"], 3); }, "Frisch lackiert: Gold"},
        {"the current paint again is nothing at all", [](json& d) { d["credits"] = 250, d["lack"] = 3; },
         [](laden& l) { l.lack(3); }, 250, [](const json& d) { EXPECT_EQ(d["lack"], 3); }, ""},
        {"a paint too dear", [](json& d) { d["credits"] = 199; }, [](laden& l) { l.lack(0); }, 199,
         [](const json& d) { EXPECT_EQ(d["lack"], -1); }, ZU_TEUER},
        {"the neon paint, unlocked, is free", [](json& d) { d["credits"] = 0, d["lack"] = 0, d["lack_neon"] = 1; },
         [](laden& l) { l.lack(7); }, 0, [](const json& d) { EXPECT_EQ(d["lack"], 7); }, "Frisch lackiert: VESK-Neon"},
        {"the neon paint is not sold before it is unlocked", [](json& d) { d["credits"] = 5000; },
         [](laden& l) { l.lack(7); }, 5000, [](const json& d) { EXPECT_EQ(d["lack"], -1); }, ""},
    };
    for (const kauf& f : faelle) {
        SCOPED_TRACE(f.was);
        laden* l = oeffnen(f.vorher);
        f.tun(*l);
        // The purchase may replace the shop node during this frame, so the old pointer is not used
        // again and the node is looked up by name.
        tick(1);
        // The rebuilt list, or the same list with only its message changed.
        l = tree.root()->get_node_as<laden>(laden::NAME);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->meldung(), f.meldung);
        EXPECT_EQ(l->konto_text(), "Dein Konto:  $ " + karriere::tausender(f.credits_danach) + " Credits");
        const json d = datei();
        EXPECT_EQ(d["credits"], f.credits_danach);
        f.pruefen(d);
        // The temporary folder lasts for the whole test, so a file left here would carry one
        // case's levels into the next. It must go before TearDown, which clears the override that
        // `file()` resolves against.
        std::filesystem::remove(engine::user_data::file("karriere.json"));
        TearDown();
        // The SetUp after the last case is matched by the TearDown that GoogleTest runs itself.
        SetUp();
    }
}

TEST_F(laden_test, the_list_shows_prices_levels_owned_styles_and_the_paints_offered) {
    laden* l = oeffnen([](json& d) {
        d["credits"] = 5000, d["kraft"] = 4, d["konter"] = 5, d["stil"] = 1, d["stile"] = 3, d["motor"] = 3,
        d["lack"] = 2;
    });
    EXPECT_EQ(l->training_knopf(0)->text(), "Kaufen  $ 1.500");
    EXPECT_FALSE(l->training_knopf(0)->disabled());
    EXPECT_EQ(l->training_knopf(1)->text(), "Kaufen  $ 300");
    // Row 3 is `konter`, already at level 5, so a disabled label replaces the price.
    EXPECT_EQ(l->training_knopf(3)->text(), "ausgebaut");
    EXPECT_TRUE(l->training_knopf(3)->disabled());
    EXPECT_EQ(l->stil_knopf(0)->text(), "Straße");
    EXPECT_EQ(l->stil_knopf(1)->text(), "Konter  ✓");
    // Bit 2 is not set in `stile` = 3, so this style alone still shows a price.
    EXPECT_EQ(l->stil_knopf(2)->text(), "Akrobatik\n$ 1.500");
    EXPECT_EQ(l->stil_zeile(), "Konter: längeres Konter-Fenster, Konter +60 % Schaden, sonst −8 %");
    EXPECT_EQ(l->motor_knopf()->text(), "ausgebaut");
    EXPECT_TRUE(l->motor_knopf()->disabled());
    // Stops the test here on a wrong count, before paints are fetched by index.
    ASSERT_EQ(l->lack_knoepfe(), 7) << "no neon paint before the streak unlocks it";
    EXPECT_EQ(l->lack_knopf(2)->text(), "Violett  ✓");
    EXPECT_EQ(l->lack_knopf(0)->text(), "Kirschrot");
    // The chosen paint is marked twice, by the tick in its label and by a border 3 wide.
    EXPECT_FLOAT_EQ(l->lack_knopf(2)->style(engine::button::state::normal).border[0], 3.f);
    EXPECT_EQ(l->lack_knopf(0)->style(engine::button::state::normal).bg, (engine::color{0.55f, 0.04f, 0.06f, 1.f}));

    // Buying the last level: the rebuilt row says so, and the button the player pressed is gone.
    l->training(0);
    tick(1);
    l = tree.root()->get_node_as<laden>(laden::NAME);
    EXPECT_EQ(l->training_knopf(0)->text(), "ausgebaut");
    EXPECT_TRUE(l->training_knopf(0)->disabled());
    // 5000 less the 1500 for level five.
    EXPECT_EQ(l->konto_text(), "Dein Konto:  $ 3.500 Credits");
}

TEST_F(laden_test, neon_once_unlocked_is_free_again_after_another_paint) {
    // Exactly one ordinary paint's worth: neon is free, paint 0 takes the 200, and the second neon
    // must succeed with nothing left. No frame runs between the calls, so the same pointer serves
    // for them.
    laden* l = oeffnen([](json& d) { d["credits"] = 200, d["lack_neon"] = 1; });
    ASSERT_EQ(l->lack_knoepfe(), 8);
    l->lack(7);
    l->lack(0);
    l->lack(7);
    EXPECT_EQ(karriere::lack(), 7);
    EXPECT_EQ(karriere::credits(), 0);
    EXPECT_EQ(datei()["lack"], 7);
}

TEST_F(laden_test, training_and_styles_reach_her_and_the_engine_and_paint_reach_her_car) {
    auto h = std::make_unique<spiel::spieler>();
    // She is assembled by hand with named children before she joins the tree. The capsule is 1.75
    // high and raised by half of that, so its foot stands at her origin.
    h->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f))->set_position({0, 0.875f, 0});
    h->make_child<engine::node_3d>("Figur");
    h->make_child<engine::camera_3d>("Kamera");
    auto* sie = tree.root()->add_child(std::move(h));
    auto* wagen = tree.root()->make_child<spiel::fahrzeug>();
    wagen->add_to_group(spiel::fahrzeug::ZAHRAS_AUTO);
    // Ample for the four purchases below, which come to 2800, so none can be refused.
    laden* l = oeffnen([](json& d) { d["credits"] = 10000; });
    tick(1);
    ASSERT_FLOAT_EQ(sie->max_leben, 100.f);
    int auffrischen = 0;
    // Connected only after the shop is open, so the count covers purchases and not the first
    // application of the record.
    tree.root()
        ->get_node_as<spiel::karriere_wirkung>(spiel::karriere_wirkung::PFAD)
        ->akte_auffrischen.connect(tree.root(), [&] { ++auffrischen; });
    // Low on purpose: a refill to the new maximum gives 115, while merely adding the bonus of 15
    // would give 35.
    sie->leben = 20.f;
    l->training(2);  // "Ausdauer"
    EXPECT_FLOAT_EQ(sie->max_leben, 115.f);
    EXPECT_FLOAT_EQ(sie->leben, 115.f) << "an applied training refills her";
    tick(1);
    tree.root()->get_node_as<laden>(laden::NAME)->stil(2);
    // Checked without a tick in between: a purchase takes effect within the call itself.
    EXPECT_FLOAT_EQ(sie->trick_pause_max, 3.f);
    // One for the training and one for the style.
    EXPECT_EQ(auffrischen, 2);
    tick(1);
    tree.root()->get_node_as<laden>(laden::NAME)->motor();
    EXPECT_FLOAT_EQ(wagen->tempo_bonus, 1.1f);
    tick(1);
    tree.root()->get_node_as<laden>(laden::NAME)->lack(5);
    EXPECT_EQ(wagen->lack, glm::vec4(0.25f, 0.60f, 0.10f, 1.f));
}

TEST_F(laden_test, it_opens_once_from_the_menu_and_back_or_the_pause_key_closes_it) {
    // `oeffnen` is not used here, because the menu must create the shop itself, as its own child.
    karriere::daten_laden();
    akte = tree.root()->make_child<karriere>();
    auto* m = tree.root()->make_child<spiel::menue>();
    tick(2);
    m->zeige(spiel::menue::seite::start);
    tick(1);
    auto* erster = m->laden_zeigen();
    EXPECT_EQ(m->laden_zeigen(), erster) << "one shop at a time";
    tick(1);
    auto* l = m->get_node_as<laden>(laden::NAME);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->layer(), 26);
    EXPECT_EQ(ui.focus_owner(), l->training_knopf(0));
    EXPECT_FALSE(m->startseite()->visible()) << "nothing of the page beneath reads through";
    // Emitting the signal stands in for a click, so the button's position on screen does not
    // matter.
    l->zurueck_knopf()->pressed.emit();
    tick(1);
    EXPECT_EQ(m->get_node(laden::NAME), nullptr);
    EXPECT_EQ(m->gezeigt(), spiel::menue::seite::start);
    EXPECT_TRUE(m->startseite()->visible());

    m->zeige(spiel::menue::seite::pause_mehr);
    m->laden_zeigen();
    tick(1);
    ASSERT_TRUE(m->get_node(laden::NAME));
    in.dispatch(engine::key_event(engine::key::escape, true));
    // The release follows in the same frame, so Escape does not remain held.
    in.dispatch(engine::key_event(engine::key::escape, false));
    tick(1);
    EXPECT_EQ(m->get_node(laden::NAME), nullptr);
    EXPECT_EQ(m->gezeigt(), spiel::menue::seite::pause_mehr) << "the page beneath stays";
    // Still paused: the key press that closed the shop did not also resume the game.
    EXPECT_TRUE(tree.paused());
}

// Getting in and out, the driven car on the ground: speeds reached, ramming with its
// cool-down, offences, the distance report, the driving help, the hint, and the car that lets
// her go when she was reset to her feet.
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/spot_light.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/label.hpp"
#include "game/schale/einstellungen.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/steuerung/steuerung.hpp"
#include "game/steuerung/touch_bedienung.hpp"
#include "tests/game/unterwegs/auto_testboden.hpp"

using spiel::fahrzeug;

namespace {

struct gezaehlte_heldin : spiel::spieler {
    std::vector<std::string> meldungen;
    void zeige_meldung(const std::string& t, const std::string& k) override {
        spieler::zeige_meldung(t, k);
        meldungen.push_back(k);
    }
};

}  // namespace

class fahren_test : public auto_testboden {
protected:
    gezaehlte_heldin* h = nullptr;
    gezaehlte_heldin* heldin_mit_buch(glm::vec3 lage) {
        auto g = std::make_unique<gezaehlte_heldin>();
        g->set_position(lage);
        g->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f))
            ->set_position({0, 0.875f, 0});
        g->make_child<engine::node_3d>("Figur");
        g->make_child<engine::camera_3d>("Kamera");
        h = tree.root()->add_child(std::move(g));
        s = h;
        return h;
    }
};

TEST_F(fahren_test, she_gets_in_within_reach_drives_and_gets_out_on_the_right) {
    auto* buch = tree.root()->make_child<melde_buch>();
    auto* a = wagen(fahrzeug::MODELL, {0, 0, 0});
    heldin_mit_buch({4.f, 0, 0});
    s->set_collision_layer(engine::LAYER_WORLD | 8u);
    s->set_collision_mask(engine::LAYER_WORLD | 4u);
    tick(3);
    // Out of reach (4 m): the hint stays hidden and the action does nothing.
    einsteigen_druecken();
    tick();
    EXPECT_FALSE(s->im_auto);
    EXPECT_FALSE(a->hinweis_ebene()->visible());

    s->teleport({3.0f, 0, 0});
    tick();
    EXPECT_TRUE(a->hinweis_ebene()->visible());
    EXPECT_EQ(a->hinweis->text(), "Einsteigen: Taste E drücken");
    einsteigen_druecken();
    EXPECT_TRUE(s->im_auto);
    EXPECT_EQ(a->fahrer.get(), s);
    EXPECT_FALSE(s->visible());
    EXPECT_EQ(s->collision_layer(), engine::LAYER_NONE);
    EXPECT_EQ(s->collision_mask(), engine::LAYER_NONE);
    EXPECT_FALSE(a->hinweis_ebene()->visible());
    for (auto* l : a->scheinwerfer) EXPECT_TRUE(l->visible());
    EXPECT_EQ(buch->summe("auto"), 1);
    // The camera starts 7 m behind and 3 m up.
    EXPECT_NEAR(glm::distance(a->kamera->global_position(), a->global_position() + glm::vec3(0, 3, -7)), 0.f, 1e-4f);

    druecken("vor");
    sekunden(2.5);
    EXPECT_NEAR(a->tempo, 22.f, 0.01f);
    loslassen("vor");
    // She rides along, 0.2 m above the car.
    EXPECT_NEAR(glm::distance(s->global_position(), a->global_position() + glm::vec3(0, 0.2f, 0)), 0.f, 1e-4f);
    // The camera hangs behind the car at its speed.
    const glm::vec3 c = a->to_local(a->kamera->global_position());
    EXPECT_LT(c.z, -5.f);
    EXPECT_GT(c.y, 2.f);

    const float gier = a->rotation().y;
    einsteigen_druecken();
    EXPECT_FALSE(s->im_auto);
    EXPECT_EQ(a->fahrer.get(), nullptr);
    EXPECT_EQ(a->tempo, 0.f);
    EXPECT_TRUE(s->visible());
    EXPECT_EQ(s->collision_layer(), engine::LAYER_WORLD | 8u);
    EXPECT_EQ(s->collision_mask(), engine::LAYER_WORLD | 4u);
    for (auto* l : a->scheinwerfer) EXPECT_FALSE(l->visible());
    EXPECT_FLOAT_EQ(a->licht_mat->emission_energy, 0.f);
    // 1.8 m to the car's right (its -x side), at its height.
    EXPECT_NEAR(glm::distance(s->global_position(), a->global_position() - a->global_basis_x() * 1.8f), 0.f, 1e-3f);
    EXPECT_NEAR(s->kamera_dreh, gier + 3.14159265f, 1e-5f);
    tick(2);
    EXPECT_TRUE(a->hinweis_ebene()->visible());
}

// Parked against a wall she gets out where there is room: inside the wall she could not take a step.
TEST_F(fahren_test, getting_out_beside_a_wall_puts_her_where_there_is_room) {
    struct fall {
        const char* name;
        std::vector<glm::vec3> waende;  // centres of 1 x 3 x 1.2 m blocks around the car
        glm::vec3 erwartet;             // in the car's frame (it stands at the origin, facing +z)
    };
    const float ende = fahrzeug::LAENGE * 0.5f + 0.8f;
    const std::vector<fall> faelle{
        {"free: her door side", {}, {-1.8f, 0, 0}},
        {"wall right: left side", {{-2.1f, 1.5f, 0}}, {1.8f, 0, 0}},
        {"walls both sides: behind", {{-2.1f, 1.5f, 0}, {2.1f, 1.5f, 0}}, {0, 0, -ende}},
        {"only the front free", {{-2.1f, 1.5f, 0}, {2.1f, 1.5f, 0}, {0, 1.5f, -ende}}, {0, 0, ende}},
        {"boxed in: her door side",
         {{-2.1f, 1.5f, 0}, {2.1f, 1.5f, 0}, {0, 1.5f, -ende}, {0, 1.5f, ende}},
         {-1.8f, 0, 0}},
    };
    for (const fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto* a = wagen(fahrzeug::MODELL, {0, 0, 0});
        heldin({3.f, 0, 0});
        tick(2);
        einsteigen_druecken();
        ASSERT_TRUE(s->im_auto);
        std::vector<engine::static_body*> waende;
        for (const glm::vec3& w : f.waende) waende.push_back(kiste(w, {1.f, 3.f, 1.2f}));
        tick();
        einsteigen_druecken();
        ASSERT_FALSE(s->im_auto);
        EXPECT_NEAR(glm::distance(s->global_position(), a->global_position() + f.erwartet), 0.f, 1e-3f);
        for (auto* w : waende) tree.root()->remove_child(w).reset();
        tree.root()->remove_child(s).reset();
        tree.root()->remove_child(a).reset();
        tick();
    }
}

// One press does one thing: beside another car while driving she only gets out.
TEST_F(fahren_test, the_action_beside_another_car_only_gets_her_out) {
    auto* a = wagen(fahrzeug::MODELL, {0, 0, 0});
    auto* b = wagen(fahrzeug::MODELL, {-2.6f, 0, 0});
    heldin_mit_buch({1.5f, 0, 0});
    tick(2);
    einsteigen_druecken();
    ASSERT_TRUE(s->im_auto);
    spiel::fahrzeug* drin = a->gefahren() ? a : b;
    spiel::fahrzeug* anderer = drin == a ? b : a;
    tick();
    einsteigen_druecken();
    EXPECT_FALSE(s->im_auto);
    EXPECT_FALSE(drin->gefahren());
    EXPECT_FALSE(anderer->gefahren());
    // Knocked out, she cannot get in.
    s->tot = true;
    einsteigen_druecken();
    EXPECT_FALSE(s->im_auto);
}

// Getting in judges the theft first and takes the car out of service; a reset heroine is let go.
TEST_F(fahren_test, theft_is_judged_and_a_reset_heroine_is_let_go) {
    auto* f = tree.root()->make_child<fahndungs_buch>();
    auto* a = wagen(fahrzeug::MODELL, {0, 0, 0});
    a->ki = true;
    a->jagd = true;
    a->tempo = 5.4f;
    heldin_mit_buch({2.f, 0, 0});
    tick();
    einsteigen_druecken();
    ASSERT_EQ(f->diebstaehle.size(), 1u);
    EXPECT_TRUE(f->diebstaehle[0].second);  // moving traffic
    EXPECT_FALSE(a->ki);
    EXPECT_FALSE(a->jagd);
    tick(5);
    // Something put her back on her feet without getting her out.
    s->im_auto = false;
    s->show();
    tick();
    EXPECT_FALSE(a->gefahren());
    EXPECT_EQ(s->collision_layer(), engine::LAYER_WORLD);
    const glm::vec3 hier = s->global_position();
    tick(10);
    EXPECT_NEAR(glm::distance(s->global_position(), hier), 0.f, 0.05f);  // no longer carried
}

TEST_F(fahren_test, ramming_hurts_once_a_second_and_slows_the_car) {
    auto* a = wagen(fahrzeug::MODELL, {0, 0, 0});
    heldin_mit_buch({2.f, 0, 0});
    tick();
    einsteigen_druecken();
    auto* p = puppe({1.f, 0, 2.f});
    // Below ramming speed nothing happens.
    a->tempo = 4.9f;
    tick();
    EXPECT_TRUE(p->schlaege.empty());
    p->set_position({1.f, 0, a->global_position().z + 2.f});
    a->tempo = 10.f;
    tick();
    ASSERT_EQ(p->schlaege.size(), 1u);
    // The tick's coasting takes a little first: 3 x speed, 1.2 x speed, unblockable.
    const float v = 10.f - 3.f / 60;
    EXPECT_NEAR(p->schlaege[0].menge, 3.f * v, 0.05f);
    EXPECT_NEAR(p->schlaege[0].kraft, 1.2f * v, 0.05f);
    EXPECT_TRUE(p->schlaege[0].unblockbar);
    EXPECT_NEAR(a->tempo, v * 0.7f, 0.05f);
    EXPECT_GT(p->schlaege[0].richtung.z, 0.5f);
    // Still in front during the cool-down: no second blow until a second has passed.
    for (int i = 0; i < 58; ++i) {
        a->tempo = 10.f;
        p->set_position(a->global_position() + glm::vec3(1.f, 0, 2.f));
        tick();
    }
    EXPECT_EQ(p->schlaege.size(), 1u);
    for (int i = 0; i < 4; ++i) {
        a->tempo = 10.f;
        p->set_position(a->global_position() + glm::vec3(1.f, 0, 2.f));
        tick();
    }
    EXPECT_EQ(p->schlaege.size(), 2u);
    // A knocked-out enemy is left alone.
    p->tot = true;
    sekunden(1.1);
    a->tempo = 10.f;
    p->set_position(a->global_position() + glm::vec3(0, 0, 2.f));
    tick();
    EXPECT_EQ(p->schlaege.size(), 2u);
}

TEST_F(fahren_test, offences_by_the_speed_before_the_impact_with_their_pauses) {
    auto* f = tree.root()->make_child<fahndungs_buch>();
    if (!engine::asset_lookup::exists("fahrzeuge/fairheaven_polizei.glb")) GTEST_SKIP() << "asset pack not present";
    auto* a = wagen(fahrzeug::MODELL, {0, 0, 0});
    heldin_mit_buch({2.f, 0, 0});
    tick();
    einsteigen_druecken();
    // A parked patrol car 10 m beside the road: passing it at 20 m/s is an offence, at 17 none.
    auto* polizei = wagen("fahrzeuge/fairheaven_polizei.glb", {10.f, 0, 40.f});
    tick();
    struct zeile {
        float tempo;
        float z;
        size_t vergehen;
    };
    a->teleport({0, 0, 40.f});
    a->tempo = 17.f;
    tick();
    EXPECT_TRUE(f->vergehen_liste.empty());
    a->teleport({0, 0, 40.f});
    a->tempo = 20.f;
    tick();
    ASSERT_EQ(f->vergehen_liste.size(), 1u);
    EXPECT_EQ(f->vergehen_liste[0], "Zu schnell an der Streife vorbei!");
    EXPECT_FLOAT_EQ(a->vergehen_pause, 6.f - 0.f);
    // Within the pause a second pass counts nothing.
    a->teleport({0, 0, 40.f});
    a->tempo = 20.f;
    sekunden(1.0);
    EXPECT_EQ(f->vergehen_liste.size(), 1u);

    // Ramming the patrol car: judged by the speed before the impact.
    a->vergehen_pause = 0.f;
    polizei->teleport({0, 0, 60.f});
    a->teleport({0, 0, 54.f});
    a->tempo = 4.f;
    a->tempo_vorher = 4.f;
    for (int i = 0; i < 40 && f->vergehen_liste.size() == 1; ++i) tick();
    EXPECT_EQ(f->vergehen_liste.size(), 1u);  // at 5 m/s or less no offence
    a->teleport({0, 0, 51.f});
    a->tempo = 12.f;
    a->tempo_vorher = 12.f;
    for (int i = 0; i < 40 && f->vergehen_liste.size() == 1; ++i) {
        a->tempo = std::max(a->tempo, 8.f);
        tick();
    }
    ASSERT_EQ(f->vergehen_liste.size(), 2u);
    EXPECT_EQ(f->vergehen_liste[1], "Polizeiauto gerammt!");
}

// The first entries show the help as a message, the next three as a popup, then nothing; the
// count in the settings file keeps growing.
TEST_F(fahren_test, the_driving_help_by_entry_count) {
    auto* k = tree.root()->make_child<spiel::karriere>();
    auto* a = wagen(fahrzeug::MODELL, {0, 0, 0});
    heldin_mit_buch({2.f, 0, 0});
    tick();
    std::vector<size_t> meldungen;
    for (int i = 1; i <= 7; ++i) {
        einsteigen_druecken();
        ASSERT_TRUE(s->im_auto) << i;
        tick();
        meldungen.push_back(h->meldungen.size());
        einsteigen_druecken();
        s->teleport(a->global_position() + glm::vec3(2.f, 0, 0));
        tick();
        EXPECT_EQ(spiel::einstellungen::einstellung("fahrten", int64_t{0}), i);
    }
    EXPECT_EQ(meldungen, (std::vector<size_t>{1, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(h->meldungen[0], "LOS GEHT'S");
    (void)k;
    // A new run reads the count from the file and goes on from there.
    spiel::fahrzeug::fahrten = -1;
    einsteigen_druecken();
    EXPECT_EQ(spiel::einstellungen::einstellung("fahrten", int64_t{0}), 8);
}

TEST_F(fahren_test, every_50_metres_are_reported) {
    auto* buch = tree.root()->make_child<melde_buch>();
    wagen(fahrzeug::MODELL, {0, 0, 0});
    heldin_mit_buch({2.f, 0, 0});
    tick();
    einsteigen_druecken();
    druecken("vor");
    sekunden(9.0);
    loslassen("vor");
    int meter = buch->summe("strecke");
    EXPECT_GE(meter, 150);
    for (auto& [id, z] : buch->meldungen)
        if (id == "strecke") {
            EXPECT_GE(z, 50);
        }
}

// Steering: left at speed turns left, backwards the same steering turns the other way, and a
// car standing still does not turn.
TEST_F(fahren_test, steering_turns_by_the_direction_of_travel) {
    auto* a = wagen(fahrzeug::MODELL, {0, 0, 0});
    heldin_mit_buch({2.f, 0, 0});
    tick();
    einsteigen_druecken();
    druecken("links");
    sekunden(0.5);
    EXPECT_NEAR(a->rotation().y, 0.f, 1e-5f);
    druecken("vor");
    sekunden(1.0);
    EXPECT_GT(a->rotation().y, 0.2f);  // yaw grows: the front swings toward +x, her left
    loslassen("vor");
    loslassen("links");
    a->tempo = -5.f;
    const float vorher = a->rotation().y;
    druecken("links");
    druecken("zurueck");
    sekunden(0.5);
    EXPECT_LT(a->rotation().y, vorher);
}

// The touch throttle: a thumb on the stick drives the car at 0.85 while nothing else gives gas
// or brakes, and only while touch is on and the setting allows it.
TEST_F(fahren_test, a_thumb_on_the_touch_stick_holds_the_throttle) {
    struct fall {
        const char* was;
        bool touch, finger, auto_gas;
        float bremse, vor;
        float tempo;  // after 3 s
    };
    const float VOLL = 22.f;
    const fall faelle[] = {
        {"thumb on the stick", true, true, true, 0.f, 0.f, VOLL * 0.85f},
        {"no thumb", true, false, true, 0.f, 0.f, 0.f},
        {"touch off", false, true, true, 0.f, 0.f, 0.f},
        {"setting off", true, true, false, 0.f, 0.f, 0.f},
        {"braking", true, true, true, 0.5f, 0.f, -7.f},
        {"a light brake still drives", true, true, true, 0.05f, 0.f, VOLL * 0.85f},
        {"own gas wins", true, true, true, 0.f, 1.f, VOLL},
    };
    for (const fall& f : faelle) {
        SCOPED_TRACE(f.was);
        spiel::einstellungen::speichern("spiel", "auto_gas", f.auto_gas);
        auto* a = wagen(fahrzeug::MODELL, {0, 0, 0});
        heldin_mit_buch({1.5f, 0, 0});
        tick(2);
        einsteigen_druecken();
        ASSERT_TRUE(s->im_auto);
        auto* st = tree.root()->get_node_as<spiel::steuerung>(spiel::knoten::STEUERUNG);
        ASSERT_TRUE(st && st->touch());
        st->setze_touch(f.touch);
        st->touch()->stick.finger = f.finger ? 0 : -1;
        if (f.bremse > 0.f) druecken("bremse", f.bremse);
        if (f.vor > 0.f) druecken("vor", f.vor);
        sekunden(3);
        EXPECT_NEAR(a->tempo, f.tempo, 0.05f);
        loslassen("bremse");
        loslassen("vor");
        st->touch()->stick.finger = -1;
        st->setze_touch(false);
        einsteigen_druecken();
        ASSERT_FALSE(s->im_auto);
        a->queue_free();
        s->queue_free();
        tick();
    }
}

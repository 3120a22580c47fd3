// A test ground for her HUD: a tree ticked by hand at 60 Hz with physics, the input server and
// the input layer, a floor, an empty asset folder and a data folder of its own, and the heroine
// with her HUD as the main scene holds them. A stand-in director and menu record their calls.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/io/user_data.hpp"
#include "engine/physics/collision_shape.hpp"
#include "engine/physics/physics_stepper.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/platform/clock.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "game/gegner/gegner.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/auto_ziel.hpp"
#include "game/kampf/runden_ziel.hpp"
#include "game/oberflaeche/heldin_hud.hpp"
#include "game/oberflaeche/unterschlupf_anbieter.hpp"
#include "game/oberflaeche/zentrale_meldung.hpp"
#include "game/schale/grafik.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/steuerung/steuerung.hpp"
#include "tests/support/temp_folder.hpp"

struct hud_heldin : spiel::spieler {
    std::vector<int> summen;
    void vibrieren(int ms) override { summen.push_back(ms); }
};

// The story director as far as continuing needs it.
struct test_runden : engine::node, spiel::runden_ziel {
    std::vector<bool> neustarts;
    std::vector<std::string>* protokoll = nullptr;
    test_runden() : engine::node("Runden") {}
    void ready() override { add_to_group(spiel::gruppe::RUNDEN); }
    void weich_neustarten(bool war_ko) override {
        neustarts.push_back(war_ko);
        if (protokoll) protokoll->push_back(war_ko ? "neustart ko" : "neustart sieg");
    }
};

// The menu as far as the home door needs it: the overview is a plain node, its last child.
struct test_menue : engine::node, spiel::unterschlupf_anbieter {
    int geoeffnet = 0;
    test_menue() : engine::node("Menue") {}
    engine::node* unterschlupf_zeigen() override {
        ++geoeffnet;
        return make_child<engine::node>("Unterschlupf");
    }
};

// A car in group "fahrzeug" with or without a driver.
struct test_auto : engine::node_3d, spiel::auto_ziel {
    bool besetzt = false;
    explicit test_auto(bool fahrer) : engine::node_3d("Auto"), besetzt(fahrer) {}
    void ready() override { add_to_group(spiel::gruppe::FAHRZEUG); }
    engine::node_3d* karosserie() override { return this; }
    bool hat_fahrer() const override { return besetzt; }
    int aufgenommen = 0;
    bool aufnehmen() override { return ++aufgenommen, true; }
};

class hud_testboden : public testing::Test {
protected:
    static constexpr double SCHRITT = 1.0 / 60;

    temp_folder daten, leer;
    engine::physics_world physik;
    engine::scene_tree tree;
    engine::input_server in;
    hud_heldin* s = nullptr;
    spiel::heldin_hud* hud = nullptr;

    void SetUp() override {
        engine::user_data::set_folder_override(daten.path);
        engine::asset_lookup::set_roots_override({leer.path});
        engine::clock::fake_ms_since_start(100000);
        spiel::lauf().zuruecksetzen();
        tree.set_service<engine::physics_world>(&physik);
        in.attach(tree);
        tree.root()->make_child<engine::physics_stepper>("Physik");
        auto boden = std::make_unique<engine::static_body>("Boden");
        boden->add_shape(engine::shape::box({300.f, 0.5f, 300.f}), glm::translate(glm::mat4(1.f), {0, -0.5f, 0}));
        tree.root()->add_child(std::move(boden));
        tree.root()->make_child<spiel::steuerung>();
    }
    void TearDown() override {
        for (auto* n : {tree.root()->get_node("Spieler"), tree.root()->get_node("Runden")})
            if (n) tree.root()->remove_child(n).reset();
        in.detach();
        tree.set_service<engine::physics_world>(nullptr);
        engine::user_data::set_folder_override({});
        engine::asset_lookup::set_roots_override({});
        engine::clock::use_real();
        spiel::lauf().zuruecksetzen();
    }

    // `figur`: her model root, named "Figur"; an empty one without.
    hud_heldin* heldin(glm::vec3 lage = {0, 0, 0}, std::unique_ptr<engine::node_3d> figur = nullptr) {
        auto h = std::make_unique<hud_heldin>();
        h->set_position(lage);
        h->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f))
            ->set_position({0, 0.875f, 0});
        if (figur)
            h->add_child(std::move(figur));
        else
            h->make_child<engine::node_3d>("Figur");
        h->make_child<engine::camera_3d>("Kamera");
        h->make_child<spiel::heldin_hud>();
        s = tree.root()->add_child(std::move(h));
        hud = dynamic_cast<spiel::heldin_hud*>(s->get_node("Hud"));
        return s;
    }
    test_runden* runden() { return tree.root()->add_child(std::make_unique<test_runden>()); }
    // A standing enemy fighter of the game, far off and waiting, so it never attacks.
    spiel::gegner* feind(glm::vec3 lage = {0, 0, -40}) {
        auto g = spiel::gegner::machen();
        g->wartet_bis = 1.f;
        g->set_position(lage);
        return tree.root()->add_child(std::move(g));
    }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            in.begin_frame();
            tree.physics_frame(SCHRITT);
            tree.process_frame(SCHRITT);
            engine::clock::advance_fake_ms(16);
        }
    }
    void sekunden(double t) { tick(static_cast<int>(t * 60 + 0.5)); }
    void taste(engine::key k) {
        in.dispatch(engine::key_event(k, true));
        in.dispatch(engine::key_event(k, false));
    }
    spiel::zentrale_meldung* meldung() const { return hud ? hud->meldung_ebene() : nullptr; }
    void niederschlagen() {
        s->schonfrist = 0.f;  // her reset keeps the grace of the last hit
        s->nehme_schaden(1000.f, {0, 0, 1}, 0.f, nullptr);
    }
};

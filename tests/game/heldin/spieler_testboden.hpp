// A small test ground for the heroine: a tree ticked by hand at 60 Hz with physics, the input
// server and the input layer, a floor, an empty asset folder (so no clip files load) and a
// settings folder of its own. The heroine is a subclass that records what she hands to the
// moves, effects and HUD built on her.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animation_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_player.hpp"
#include "engine/input/input_server.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/io/user_data.hpp"
#include "engine/physics/collision_shape.hpp"
#include "engine/physics/physics_stepper.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/os.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "game/heldin/spieler.hpp"
#include "game/schale/grafik.hpp"
#include "game/steuerung/steuerung.hpp"
#include "tests/support/temp_folder.hpp"

#include <glm/gtc/matrix_transform.hpp>

struct test_spieler : spiel::spieler {
    std::vector<std::string> meldungen;  // "text|button"
    std::vector<int> summen;             // buzz lengths
    int getroffen = 0, extras_reset = 0, strassen_reset = 0, leben_gezeigt = 0, geblockt = 0, pariert = 0;
    int schlaege = 0, tricks = 0, losgelassen = 0, entfernt = 0;
    std::optional<bool> leiste;

    void zeige_meldung(const std::string& t, const std::string& k) override {
        spieler::zeige_meldung(t, k);
        meldungen.push_back(t + "|" + k);
    }
    test_spieler() {
        meldung_entfernen.connect([this] { ++entfernt; });
        extras_getroffen.connect([this] { ++getroffen; });
        extras_zuruecksetzen.connect([this] { ++extras_reset; });
        strassenkampf_zuruecksetzen.connect([this] { ++strassen_reset; });
        zeige_leben.connect([this] { ++leben_gezeigt; });
        leiste_zeigen.connect([this](bool an) { leiste = an; });
    }
    void vibrieren(int ms) override { summen.push_back(ms); }
    void block_anzeige() override { ++geblockt; }
    void parieren(engine::node*, const glm::vec3&) override { ++pariert; }
    void schlag() override { ++schlaege; }
    void trick() override { ++tricks; }
    void gepackt_lassen() override { ++losgelassen; }
};

// A clip library with one clip "mixamo_com" of the given length.
inline std::shared_ptr<engine::animation_library> clip_bibliothek(float laenge, std::string name = "mixamo_com") {
    auto lib = std::make_shared<engine::animation_library>();
    lib->add(name, std::make_shared<engine::animation>(name, laenge));
    return lib;
}

class spieler_testboden : public testing::Test {
protected:
    static constexpr double SCHRITT = 1.0 / 60;

    temp_folder daten, leer;
    engine::physics_world physik;
    engine::scene_tree tree;
    engine::input_server in;
    std::unique_ptr<engine::input_player> player;
    test_spieler* s = nullptr;

    void SetUp() override {
        engine::user_data::set_folder_override(daten.path);
        engine::asset_lookup::set_roots_override({leer.path});
        engine::clock::fake_ms_since_start(100000);
        spiel::lauf().zuruecksetzen();
        tree.set_service<engine::physics_world>(&physik);
        in.attach(tree);
        tree.root()->make_child<engine::physics_stepper>("Physik");
        auto boden = std::make_unique<engine::static_body>("Boden");
        boden->add_shape(engine::shape::box({100.f, 0.5f, 100.f}), glm::translate(glm::mat4(1.f), {0, -0.5f, 0}));
        tree.root()->add_child(std::move(boden));
        tree.root()->make_child<spiel::steuerung>();
    }
    void TearDown() override {
        player.reset();
        tree.root()->remove_child(tree.root()->get_node("Spieler")).reset();
        in.detach();
        tree.set_service<engine::physics_world>(nullptr);
        engine::user_data::set_folder_override({});
        engine::asset_lookup::set_roots_override({});
        engine::clock::use_real();
        engine::os::clear_overrides();
        spiel::lauf().zuruecksetzen();
    }

    // The heroine as the main scene holds her: a capsule, a model root and a camera.
    test_spieler* heldin(glm::vec3 lage = {0, 0, 0}) {
        auto h = std::make_unique<test_spieler>();
        h->set_position(lage);
        h->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f))
            ->set_position({0, 0.875f, 0});
        h->make_child<engine::node_3d>("Figur");
        h->make_child<engine::camera_3d>("Kamera");
        s = tree.root()->add_child(std::move(h));
        return s;
    }
    // The clips her moves look up, with the lengths of the asset pack.
    void clips() {
        for (auto [name, l] : {std::pair{"idle", 2.0f},
                               {"run", 0.666667f},
                               {"hit", 0.6f},
                               {"rolle", 0.7f},
                               {"tod", 1.6f},
                               {"block", 0.8f},
                               {"punch", 1.0f}})
            s->anim->add_library(name, clip_bibliothek(l));
        for (const char* name : {"idle", "run"})
            s->anim->get_animation(std::string(name) + "/mixamo_com")->set_loop_mode(engine::loop_mode::linear);
    }
    test_spieler* bereit(glm::vec3 lage = {0, 0, 0}) {
        heldin(lage);
        clips();
        tick(2);  // settle on the floor
        return s;
    }

    // Frames of 1/60 s: input (and the script), one physics step, one process frame.
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            in.begin_frame();
            if (player) player->poll();
            tree.physics_frame(SCHRITT);
            tree.process_frame(SCHRITT);
            engine::clock::advance_fake_ms(16);
        }
    }
    void sekunden(double t) { tick(static_cast<int>(t * 60 + 0.5)); }
    void spielen(engine::input_script script) {
        player = std::make_unique<engine::input_player>(in, std::move(script), engine::input_player::timing::frames);
    }
    void send(engine::any_input_event e) { in.dispatch(std::move(e)); }
    float flach_tempo() const { return glm::length(glm::vec2(s->velocity().x, s->velocity().z)); }

    // A stand-in enemy: a static body in group "gegner".
    engine::static_body* gegner(glm::vec3 lage) {
        auto g = std::make_unique<engine::static_body>("Gegner");
        g->set_position(lage);
        g->add_shape(engine::shape::capsule(0.3f, 1.8f), glm::translate(glm::mat4(1.f), {0, 0.9f, 0}));
        g->add_to_group("gegner");
        return tree.root()->add_child(std::move(g));
    }
};

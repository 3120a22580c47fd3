// The car test ground: a tree ticked by hand with physics, the input server and the input
// layer, a wide floor, the asset pack's car models (or a folder of our own) and a settings
// folder of its own. Helpers make cars, a heroine, stand-in enemies, wanted level and tasks.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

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
#include "engine/scene3d/camera_3d.hpp"
#include "game/gemeinsam/aufgaben_ziel.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/gegner_ziel.hpp"
#include "game/steuerung/steuerung.hpp"
#include "game/unterwegs/fahndung_ziel.hpp"
#include "game/unterwegs/fahrzeug.hpp"
#include "tests/support/temp_folder.hpp"

// The daily tasks and the wanted level, written down.
struct melde_buch : engine::node, spiel::aufgaben_ziel {
    // In order of arrival, repeats included. The id is copied, since a string_view may not outlive
    // the call.
    std::vector<std::pair<std::string, int>> meldungen;
    melde_buch() : engine::node("Aufgaben") { add_to_group(GRUPPE); }
    void melden(std::string_view id, int zahl) override { meldungen.emplace_back(std::string(id), zahl); }
    // Adds up the numbers reported under one id: ("a", 2), ("b", 1), ("a", 3) gives 5 for "a". An
    // id never reported gives 0.
    int summe(std::string_view id) const {
        int s = 0;
        for (auto& [i, z] : meldungen)
            if (i == id) s += z;
        return s;
    }
};

struct fahndungs_buch : engine::node, spiel::fahndung_ziel {
    std::vector<std::string> vergehen_liste;
    // The car pointers are not owned. Once a car has left the tree they are good for comparing at
    // most, not for following.
    std::vector<std::pair<spiel::fahrzeug*, bool>> diebstaehle;
    fahndungs_buch() : engine::node("Fahndung") { add_to_group(GRUPPE); }
    void diebstahl(spiel::fahrzeug& w, bool verkehr) override { diebstaehle.emplace_back(&w, verkehr); }
    // Keeps the reason only; the number passed with it is dropped.
    void vergehen(std::string_view g, int) override { vergehen_liste.emplace_back(g); }
};

// A standing enemy: a body in group "gegner" that records each blow.
struct ramm_puppe : engine::static_body, spiel::gegner_ziel {
    struct schlag_t {
        float menge;
        glm::vec3 richtung;
        float kraft;
        bool unblockbar;
    };
    std::vector<schlag_t> schlaege;
    explicit ramm_puppe(std::string name = "Gegner") : engine::static_body(std::move(name)) {
        // Lifted by half its height of 1.8, so the capsule stands on the node's origin and puppe()
        // can be given a floor position.
        add_shape(engine::shape::capsule(0.3f, 1.8f), glm::translate(glm::mat4(1.f), {0, 0.9f, 0}));
        set_collision_layer(engine::LAYER_NONE);  // looked at, not bumped into
        add_to_group("gegner");
    }
    // Accepts every blow and stays standing; a test that wants a beaten enemy sets tot itself.
    bool nehme_schaden(float m, const glm::vec3& r, float k, bool u) override {
        schlaege.push_back({m, r, k, u});
        return true;
    }
};

class auto_testboden : public testing::Test {
protected:
    static constexpr double SCHRITT = 1.0 / 60;

    // Members are destroyed in reverse order, so the tree goes before the physics world and the
    // temporary folder it uses.
    temp_folder daten;
    engine::physics_world physik;
    engine::scene_tree tree;
    engine::input_server in;
    std::unique_ptr<engine::input_player> player;
    // Null until heldin() is called. The tree owns the heroine, so the pointer is void after
    // TearDown.
    spiel::spieler* s = nullptr;

    void SetUp() override {
        // Folder, asset root and clock are replaced before any node is made, so no node starts out
        // on the real ones.
        engine::user_data::set_folder_override(daten.path);
        engine::asset_lookup::set_roots_override({VESK_SOURCE_ASSETS});
        engine::clock::fake_ms_since_start(100000);
        // A static counter, reset here and in TearDown so that no test inherits another's drives.
        spiel::fahrzeug::fahrten = -1;
        // Registered before the first bodies join, so they find a physics world when they enter
        // the tree.
        tree.set_service<engine::physics_world>(&physik);
        in.attach(tree);
        tree.root()->make_child<engine::physics_stepper>("Physik");
        auto boden = std::make_unique<engine::static_body>("Boden");
        // The sizes are half extents: 0.5 high around y = -0.5 puts the top of the floor at y = 0,
        // the height the helpers place things at.
        boden->add_shape(engine::shape::box({400.f, 0.5f, 400.f}), glm::translate(glm::mat4(1.f), {0, -0.5f, 0}));
        tree.root()->add_child(std::move(boden));
        tree.root()->make_child<spiel::steuerung>();
    }
    void TearDown() override {
        player.reset();
        // Children go last to first and are destroyed at once by reset(), while input and the
        // physics service are still there for them. Only then are those taken away.
        auto* root = tree.root();
        while (root->child_count() > 0) root->remove_child(root->child(root->child_count() - 1)).reset();
        in.detach();
        tree.set_service<engine::physics_world>(nullptr);
        engine::user_data::set_folder_override({});
        engine::asset_lookup::set_roots_override({});
        engine::clock::use_real();
        spiel::fahrzeug::fahrten = -1;
    }

    spiel::fahrzeug* wagen(const std::string& pfad = spiel::fahrzeug::MODELL, glm::vec3 lage = {0, 0, 0},
                           float gier = 0.f) {
        // Model path, position and yaw are set before add_child, so the car enters the tree
        // already complete. The tree owns it; the returned pointer is only for use.
        auto a = std::make_unique<spiel::fahrzeug>();
        a->modell_pfad = pfad;
        a->set_position(lage);
        a->set_yaw(gier);
        return tree.root()->add_child(std::move(a));
    }

    spiel::spieler* heldin(glm::vec3 lage = {0, 0, 0}) {
        auto h = std::make_unique<spiel::spieler>();
        h->set_position(lage);
        // The shape and the named children are in place before she joins the tree. 0.875 is half
        // the capsule height, so her origin is at her feet.
        h->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f))
            ->set_position({0, 0.875f, 0});
        h->make_child<engine::node_3d>("Figur");
        h->make_child<engine::camera_3d>("Kamera");
        s = tree.root()->add_child(std::move(h));
        return s;
    }

    ramm_puppe* puppe(glm::vec3 lage) {
        auto p = std::make_unique<ramm_puppe>();
        p->set_position(lage);
        return tree.root()->add_child(std::move(p));
    }

    // Takes the full size and the centre: a box 2 high has to be centred at y = 1 to stand on the
    // floor.
    engine::static_body* kiste(glm::vec3 mitte, glm::vec3 groesse, const std::string& name = "Kiste") {
        auto b = std::make_unique<engine::static_body>(name);
        b->set_position(mitte);
        b->add_shape(engine::shape::box(groesse * 0.5f));
        return tree.root()->add_child(std::move(b));
    }

    // Frames of 1/60 s: input (and the script), one physics step, one process frame.
    void tick(int frames = 1) {
        // The order counts: input is settled before physics, and physics before the process frame,
        // so a press made between ticks reaches both steps of the next one.
        for (int i = 0; i < frames; ++i) {
            in.begin_frame();
            if (player) player->poll();
            tree.physics_frame(SCHRITT);
            tree.process_frame(SCHRITT);
            // The fake clock gets whole milliseconds, a little less than the step: 60 ticks pass
            // 1.0 s to the nodes but move the clock by 960 ms.
            engine::clock::advance_fake_ms(16);
        }
    }
    // Rounds to the nearest frame, so 0.4 s is 24 ticks and a product just under a whole number
    // does not lose one.
    void sekunden(double t) { tick(static_cast<int>(t * 60 + 0.5)); }
    // Stays held over the following ticks until loslassen() is called.
    void druecken(const char* aktion, float staerke = 1.f) { in.press_action(aktion, staerke); }
    void loslassen(const char* aktion) { in.release_action(aktion); }
    void einsteigen_druecken() {
        // Press and release go in with no tick between them, so the action is not left held for
        // later frames.
        in.inject_action("einsteigen", true);
        in.inject_action("einsteigen", false);
    }
};

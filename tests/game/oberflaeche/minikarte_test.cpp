// The minimap ticked by hand in a tree with an overlay gui but no window: its view of the
// world, its visibility, the toggle and the route it follows.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/input/key_event.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/heldin/spieler.hpp"
#include "game/oberflaeche/minikarte.hpp"

using spiel::karten_blick;
using spiel::minikarte;

namespace {

constexpr float PI = 3.14159265358979f;

void nahe(glm::vec2 ist, glm::vec2 soll, const char* was) {
    EXPECT_NEAR(ist.x, soll.x, 1e-3f) << was;
    EXPECT_NEAR(ist.y, soll.y, 1e-3f) << was;
}

// A camera at the origin turned by yaw and pitched down by `neigung`.
glm::mat4 kamera(float gier, float neigung) {
    glm::mat4 m = glm::rotate(glm::mat4(1.f), gier, {0, 1, 0});
    return glm::rotate(m, -neigung, {1, 0, 0});
}

class minikarte_test : public testing::Test {
protected:
    engine::gl_device dev;  // never opened: the renderer only says which camera is current
    engine::renderer rend{dev};
    engine::scene_tree tree;
    engine::gui ui{tree};
    engine::node_3d* heldin = nullptr;
    engine::camera_3d* ihre = nullptr;
    minikarte* karte = nullptr;

    void SetUp() override {
        spiel::lauf().zuruecksetzen();
        tree.set_service<engine::renderer>(&rend);
        ui.set_viewport_size({1280, 720});
        heldin = tree.root()->make_child<engine::node_3d>("Spieler");
        heldin->add_to_group("spieler");
        ihre = heldin->make_child<engine::camera_3d>("Kamera");
        ihre->make_current();
        karte = tree.root()->make_child<minikarte>();
    }
    void TearDown() override { spiel::lauf().zuruecksetzen(); }
    void takt(int n = 1) {
        for (int i = 0; i < n; ++i) tree.process_frame(1.0 / 60);
    }
    void taste_m(bool wiederholt = false) {
        engine::key_event e(engine::key::m, true, wiederholt);
        tree.propagate_input(e);
        engine::key_event los(engine::key::m, false);
        tree.propagate_input(los);
    }
};

}  // namespace

TEST(karten_blick, world_points_turn_with_the_camera_heading) {
    const glm::vec3 mitte{100, 0, 50};
    struct fall {
        const char* was;
        glm::mat4 kamera;
        glm::vec3 punkt;  // relative to the centre
        glm::vec2 karte;
    };
    // 55 m is half the small view radius: 42.5 px from the centre at radius 85.
    const fall FAELLE[] = {
        {"north, looking north", kamera(0, 0.3f), {0, 0, -55}, {85, 42.5f}},
        {"east, looking north", kamera(0, 0.3f), {55, 0, 0}, {127.5f, 85}},
        {"east, looking east", kamera(-PI / 2, 0.3f), {55, 0, 0}, {85, 42.5f}},
        {"north, looking east", kamera(-PI / 2, 0.3f), {0, 0, -55}, {42.5f, 85}},
        {"south, looking south", kamera(PI, 0.6f), {0, 0, 55}, {85, 42.5f}},
        // Straight down: the camera's up vector says what is ahead.
        {"east, looking down with east up", kamera(-PI / 2, PI / 2), {55, 0, 0}, {85, 42.5f}},
        {"height does not count", kamera(0, 0.3f), {0, 40, -55}, {85, 42.5f}},
    };
    for (const fall& f : FAELLE) {
        const auto b = karten_blick::von_kamera(mitte, &f.kamera, 85, 110);
        nahe(b.nach_karte(mitte + f.punkt), f.karte, f.was);
    }
    // Without a camera east is right and north is up.
    const auto ohne = karten_blick::von_kamera(mitte, nullptr, 85, 110);
    nahe(ohne.nach_karte(mitte + glm::vec3(55, 0, 0)), {127.5f, 85}, "no camera");
    nahe(ohne.richtung({0, 0, -3}), {0, -1}, "north is up");
}

TEST(karten_blick, markers_outside_are_culled_or_pinned_to_their_circle) {
    const auto b = karten_blick::von_kamera({0, 0, 0}, nullptr, 85, 110);
    const glm::vec2 weit = b.nach_karte({300, 0, -400});  // far to the north-east
    EXPECT_FALSE(b.innen(weit, 85 - 8));
    const glm::vec2 p = b.angeheftet(weit, 85 - 8);
    EXPECT_NEAR(glm::distance(p, b.zentrum()), 77.f, 1e-3f);
    nahe(glm::normalize(p - b.zentrum()), {0.6f, -0.8f}, "same direction");
    const glm::vec2 nah = b.nach_karte({10, 0, 10});
    EXPECT_TRUE(b.innen(nah, 81));
    nahe(b.angeheftet(nah, 77), nah, "inside stays");
    // The rim itself counts as inside.
    EXPECT_TRUE(b.innen(b.nach_karte({110, 0, 0}), 85));
    EXPECT_FALSE(b.innen(b.nach_karte({110, 0, 0}), 81));
}

TEST(minikarte, visibility_rule) {
    struct fall {
        bool begonnen, pausiert, ihre_kamera, im_auto, sichtbar;
    };
    const fall FAELLE[] = {
        {true, false, true, false, true}, {false, false, true, false, false},
        {true, true, true, false, false}, {true, false, false, false, false},  // a dialogue scene on foot
        {true, false, false, true, true},                                      // driving: whatever camera is active
        {true, true, false, true, false},
    };
    for (const fall& f : FAELLE)
        EXPECT_EQ(minikarte::sichtbar_regel(f.begonnen, f.pausiert, f.ihre_kamera, f.im_auto), f.sichtbar)
            << f.begonnen << f.pausiert << f.ihre_kamera << f.im_auto;
}

TEST_F(minikarte_test, hides_in_a_scene_on_foot_and_shows_any_camera_while_she_drives) {
    takt();
    EXPECT_TRUE(karte->sichtbar());
    EXPECT_TRUE(karte->is_in_group("minikarte"));
    EXPECT_EQ(karte->layer(), 6);
    auto* szene = tree.root()->make_child<engine::camera_3d>("Szene");
    szene->make_current();
    takt();
    EXPECT_FALSE(karte->sichtbar());
    karte->fahrt_quelle = [] { return std::optional(glm::vec3(1, 0, 0)); };
    takt();
    EXPECT_TRUE(karte->sichtbar());
    tree.set_paused(true);
    takt();
    EXPECT_FALSE(karte->sichtbar());
    tree.set_paused(false);
    spiel::lauf().gestartet = false;
    takt();
    EXPECT_FALSE(karte->sichtbar());
}

TEST_F(minikarte_test, a_dialogue_scene_hides_it_though_it_freezes_her_as_a_car_does) {
    tree.root()->remove_child(heldin).reset();
    auto neu = std::make_unique<spiel::spieler>();
    neu->make_child<engine::node_3d>("Figur");
    neu->make_child<engine::camera_3d>("Kamera");
    auto* sie = tree.root()->add_child(std::move(neu));
    sie->kamera->make_current();
    takt();
    ASSERT_TRUE(karte->sichtbar());
    auto* szene = tree.root()->make_child<engine::camera_3d>("Szene");
    szene->make_current();
    sie->im_auto = sie->in_szene = true;  // what a scene sets while it plays
    takt();
    EXPECT_FALSE(karte->sichtbar());
    karte->fahrt_quelle = [] { return std::optional(glm::vec3(1, 0, 0)); };  // a scene beside her car
    takt();
    EXPECT_FALSE(karte->sichtbar());
    sie->in_szene = false;  // driving again
    takt();
    EXPECT_TRUE(karte->sichtbar());
}

TEST_F(minikarte_test, key_m_toggles_the_large_map_even_while_hidden) {
    takt();
    EXPECT_EQ(karte->rahmen()->rect(), (engine::rect2{{16, 16}, {170, 170}}));
    EXPECT_EQ(karte->sicht(), 110.f);
    spiel::lauf().gestartet = false;  // the start page is up: the map is hidden
    takt();
    ASSERT_FALSE(karte->sichtbar());
    taste_m();
    EXPECT_TRUE(karte->gross());
    taste_m(true);  // a key repeat is no press
    EXPECT_TRUE(karte->gross());
    spiel::lauf().gestartet = true;
    takt();
    ASSERT_TRUE(karte->sichtbar());
    // min(0.42 x 720, 300) = 300, centred.
    EXPECT_EQ(karte->radius(), 300.f);
    EXPECT_EQ(karte->sicht(), 420.f);
    EXPECT_EQ(karte->rahmen()->rect(), (engine::rect2{{340, 60}, {600, 600}}));
    EXPECT_EQ(karte->ring()->rect(), karte->rahmen()->rect());
    EXPECT_EQ(karte->rahmen()->clip_radius(), 300.f);
    // A lower window: 0.42 of its height.
    ui.set_viewport_size({1280, 600});
    takt();
    EXPECT_NEAR(karte->radius(), 252.f, 1e-3f);
    taste_m();
    EXPECT_FALSE(karte->gross());
    EXPECT_EQ(karte->radius(), 85.f);
    tree.set_paused(true);  // the pause menu: hidden, and still listening
    taste_m();
    EXPECT_TRUE(karte->gross());
}

TEST_F(minikarte_test, a_touch_on_the_map_toggles_and_is_taken_a_mouse_click_passes) {
    takt();
    ui.update_layout();
    EXPECT_FALSE(ui.pointer_press(-1, 1, {100, 100}));  // the mouse
    ui.pointer_release(-1, 1, {100, 100});
    EXPECT_FALSE(karte->gross());
    EXPECT_TRUE(ui.pointer_press(0, 1, {100, 100}));  // a finger inside the square
    ui.pointer_release(0, 1, {100, 100});
    EXPECT_TRUE(karte->gross());
    EXPECT_FALSE(ui.pointer_press(1, 1, {10, 700}));  // outside it
    EXPECT_TRUE(karte->gross());
}

TEST_F(minikarte_test, a_side_job_target_gets_a_route_and_the_turn_text_the_story_target_only_the_route) {
    heldin->set_position({0, 0, 40});
    takt();
    EXPECT_FALSE(karte->aktuelle_route());
    EXPECT_EQ(karte->navi()->text(), "");
    EXPECT_EQ(karte->navi()->position(), glm::vec2(16, 16 + 170 + 4));  // under the map until a target

    auto* auftrag = tree.root()->make_child<engine::node_3d>("Auftrag");
    auftrag->add_to_group("auftrag_ziel");
    auftrag->set_position({205, 0, -150});
    takt();
    ASSERT_TRUE(karte->aktuelle_route());
    EXPECT_EQ(karte->aktuelle_route()->back(), glm::vec3(205, 0, -150));
    EXPECT_EQ(karte->navi()->text(), "In 200 m links abbiegen");
    // Beside the map, level with its centre.
    EXPECT_EQ(karte->navi()->position(), glm::vec2(16 + 170 + 12, 16 + 85 - 12));

    auftrag->hide();  // only a visible target counts
    takt();
    EXPECT_FALSE(karte->aktuelle_route());

    karte->ziel_quelle = [] { return std::optional(glm::vec3(-300, 0, 40)); };
    takt();
    ASSERT_TRUE(karte->aktuelle_route());
    EXPECT_EQ(karte->aktuelle_route()->back(), glm::vec3(-300, 0, 40));
    EXPECT_EQ(karte->navi()->text(), "");  // the objective marker tells its own text
}

TEST_F(minikarte_test, the_map_adds_two_draws_one_round_one_plain) {
    heldin->set_position({0, 0, 40});
    karte->ziel_quelle = [] { return std::optional(glm::vec3(300, 0, -200)); };
    for (int i = 0; i < 10; ++i) {
        auto* g = tree.root()->make_child<engine::node_3d>("G" + std::to_string(i));
        g->add_to_group("gegner");
        g->set_position({float(i) * 9 - 40, 0, 20});
    }
    takt();
    const auto& dl = ui.build_frame();
    int rund = 0, eckig = 0;
    for (const auto& b : dl.batches) {
        if (b.index_count == 0) continue;
        (b.clip && b.clip_radius > 0 ? rund : eckig)++;
    }
    EXPECT_EQ(rund, 1);
    EXPECT_EQ(eckig, 1);
    EXPECT_FLOAT_EQ(dl.batches[0].clip_radius, 85.f);
}

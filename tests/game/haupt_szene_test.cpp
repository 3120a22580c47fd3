/*
 * Builds the complete main scene and checks it at three depths: the bare node tree, a tree stepped
 * by hand with physics and input, and a real window run by the application. The bare tests look
 * only at names, groups and start positions, so they step no frames. The stepped ones register a
 * physics world and add a stepper before building the scene, then alternate physics and process
 * frames at 60 per second. The window tests hand the builder to the application as a callback and
 * inspect the tree and renderer after the run. Each test starts from a fresh run state and its own
 * user data folder.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_player.hpp"
#include "engine/app/application.hpp"
#include "engine/input/input_server.hpp"
#include "engine/input/key_event.hpp"
#include "engine/io/user_data.hpp"
#include "engine/physics/physics_stepper.hpp"
#include "engine/render/image.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/geschichte/szene.hpp"
#include "game/haupt_szene.hpp"
#include "game/heldin/kamera_arm.hpp"
#include "game/heldin/spieler.hpp"
#include "game/schale/grafik.hpp"
#include "game/unterwegs/fahrzeug.hpp"
#include "game/welt/stadt.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
// The run state behind lauf() and the user data folder are shared by the whole process, so both
// are set before and put back after each test; otherwise one test's progress would leak into the
// next.
class haupt_szene : public testing::Test {
protected:
    temp_folder ordner;
    void SetUp() override {
        engine::user_data::set_folder_override(ordner.path);
        spiel::lauf().zuruecksetzen();
    }
    void TearDown() override {
        // TearDown runs before the member ordner is destroyed, so the override is gone by the time
        // the folder object is.
        engine::user_data::set_folder_override({});
        spiel::lauf().zuruecksetzen();
    }
};
}  // namespace

TEST_F(haupt_szene, holds_the_named_children_of_the_scene_root) {
    engine::scene_tree tree;
    spiel::haupt_szene_bauen(tree.root());
    for (const char* name : {"Umgebung", "Runden", "Karriere", "Menue", "Klang", "Steuerung", "Spieler"})
        EXPECT_NE(tree.get_node(name), nullptr) << name;
}

TEST_F(haupt_szene, she_starts_at_home_on_the_city_ground_under_the_world_root) {
    engine::scene_tree tree;
    spiel::haupt_szene_bauen(tree.root());
    auto* stadt = tree.root()->get_node_as<spiel::stadt>("Umgebung/Stadt");
    ASSERT_NE(stadt, nullptr);
    EXPECT_NE(stadt->get_node("boden"), nullptr);
    // The services the city has factories for are its children, in its order.
    ASSERT_EQ(stadt->dienste().size(), 11u);
    // The order of the services is part of what is checked: a factory added or moved shifts the
    // indices below and must be followed here.
    EXPECT_EQ(stadt->dienste()[0].get(), stadt->get_node("AnimLod"));
    EXPECT_EQ(stadt->dienste()[1].get(), stadt->get_node("Verkehr"));
    EXPECT_EQ(stadt->dienste()[2].get(), stadt->get_node("Passanten"));
    EXPECT_EQ(stadt->dienste()[4].get(), stadt->get_node("Leben"));
    EXPECT_EQ(stadt->dienste()[5].get(), stadt->get_node("Leistung"));
    // Weather and time of day are compared with the first node of their group, so this also fails
    // if some other node joins the group ahead of the city's service.
    EXPECT_EQ(stadt->dienste()[6].get(), tree.first_in_group("wetter"));
    EXPECT_EQ(stadt->dienste()[7].get(), tree.first_in_group("tageszeit"));
    EXPECT_EQ(stadt->dienste()[8].get(), stadt->get_node("Fahndung"));
    EXPECT_EQ(stadt->dienste()[9].get(), stadt->get_node("Viertel"));
    EXPECT_EQ(stadt->dienste()[10].get(), tree.first_in_group(spiel::gruppe::ERGEBNIS));
    EXPECT_EQ(stadt->dienste()[10]->name(), "Ergebnis");
    auto* s = tree.first_in_group_as<spiel::spieler>("spieler");
    ASSERT_NE(s, nullptr);
    // Exact equality works because no frame has run yet, so neither gravity nor floor contact has
    // moved her.
    EXPECT_EQ(s->global_position(), spiel::HEIM);
    // The plain ground of the main scene stays hidden under the city's.
    auto* alt = tree.root()->get_node_as<engine::node_3d>("Boden");
    ASSERT_NE(alt, nullptr);
    EXPECT_FALSE(alt->visible());
}

TEST_F(haupt_szene, she_stands_on_the_lit_test_ground_under_her_camera) {
    // Declared before the tree, the physics world outlives it, since locals are destroyed in
    // reverse order.
    engine::physics_world physik;
    engine::scene_tree tree;
    tree.set_service<engine::physics_world>(&physik);
    tree.root()->make_child<engine::physics_stepper>();
    spiel::haupt_szene_bauen(tree.root());

    auto* s = tree.first_in_group_as<spiel::spieler>("spieler");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "Spieler");
    EXPECT_EQ(s->figur, s->get_node("Figur"));
    ASSERT_NE(s->kamera, nullptr);
    EXPECT_EQ(s->kamera->parent(), s->arm);
    EXPECT_NE(tree.root()->find_child_of_type<engine::world_environment>(false), nullptr);
    auto* sonne = tree.root()->find_child_of_type<engine::directional_light>(false);
    ASSERT_NE(sonne, nullptr);
    EXPECT_TRUE(sonne->shadow());
    EXPECT_EQ(spiel::lauf().merker_stufe, 1);  // the desktop's level, applied at start

    // Two seconds of frames let her settle on the floor and the camera arm reach its length before
    // anything is measured.
    for (int i = 0; i < 120; ++i) {
        tree.physics_frame(1.0 / 60);
        tree.process_frame(1.0 / 60);
    }
    EXPECT_TRUE(s->is_on_floor());
    EXPECT_NEAR(s->global_position().y, 0.f, 0.05f);
    // The camera stands behind her above the floor, not inside a box.
    EXPECT_GT(s->kamera->global_position().y, 2.f);
    EXPECT_NEAR(s->arm->aktuelle_laenge(), 6.f, 0.05f);
    // With the asset pack she is the model with her clips; without it a stand-in figure.
    if (s->anim->has_animation(s->bewegung("idle"))) {
        EXPECT_EQ(s->anim->current_animation(), "idle/mixamo_com");
    }
    // She is taken out and destroyed while the physics world is still registered. The rest of the
    // tree is destroyed at the end of the test, after the service has been unset.
    tree.root()->remove_child(s).reset();
    tree.set_service<engine::physics_world>(nullptr);
}

TEST_F(haupt_szene, runs_frames_in_a_window_and_ends_cleanly) {
    engine::application app;
    int built = 0;
    app.on_build = [&](engine::scene_tree& tree) {
        ++built;
        spiel::haupt_szene_bauen(tree.root());
    };
    engine::application_options o;
    o.window.width = 320;
    o.window.height = 180;
    o.window.vsync = false;
    o.max_frames = 5;
    EXPECT_EQ(app.run(o), 0);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(app.tree().frame_count(), 5u);
    auto* s = app.tree().first_in_group_as<spiel::spieler>("spieler");
    ASSERT_NE(s, nullptr);
    // Her camera, unless the chapter's opening scene already frames her with its own.
    auto* sz = app.tree().root()->find_child_of_type<spiel::szene>(false);
    // The conditional covers the whole check: if an opening scene exists, it must have a camera
    // and that camera must be current; her own camera counts only when there is no scene.
    EXPECT_TRUE(sz ? sz->kamera() && sz->kamera()->is_current() : s->kamera->is_current());
    ASSERT_NE(app.scene_renderer(), nullptr);
    EXPECT_GT(app.scene_renderer()->stats().triangles, 0u);
}

TEST_F(haupt_szene, the_first_picture_shows_her_in_the_middle_under_the_camera) {
    engine::application app;
    app.on_build = [&](engine::scene_tree& tree) { spiel::haupt_szene_bauen(tree.root()); };
    engine::image bild;
    app.on_render = [&] {
        auto& w = app.win();
        app.scene_renderer()->render(w.drawable_width(), w.drawable_height());
        // Later captures overwrite earlier ones, so the picture examined is from the last frame
        // drawn, not from the very start of the run.
        if (app.tree().frame_count() >= 2) bild = app.scene_renderer()->capture();
    };
    engine::application_options o;
    o.window.width = 320;
    o.window.height = 180;
    o.window.vsync = false;
    o.max_frames = 4;
    ASSERT_EQ(app.run(o), 0);
    ASSERT_FALSE(bild.empty());
    // With VESK_SHOTS set to a folder, the picture is also saved there for a look by eye; the
    // checks do not depend on it.
    if (const char* dir = std::getenv("VESK_SHOTS")) bild.save_png(std::string(dir) + "/haupt_szene_start.png");
    auto* s = app.tree().first_in_group_as<spiel::spieler>("spieler");
    ASSERT_NE(s, nullptr);
    // Her chest projects near the middle, a little left of it (the camera sits over her right shoulder).
    glm::vec2 p;
    // The projected point is a fraction of the picture, not pixels. The aspect ratio has to match
    // the 320 by 180 window, or the point would not lie where she was drawn. The bounds on x below
    // put her between about pixel 112 and 160.
    ASSERT_TRUE(s->kamera->unproject_to_screen(s->global_position() + glm::vec3(0, 1.2f, 0), 320.f / 180.f, p));
    EXPECT_GT(p.x, 0.35f);
    EXPECT_LT(p.x, 0.5f);
    EXPECT_GT(p.y, 0.3f);
    EXPECT_LT(p.y, 0.75f);
    // Something other than the floor is drawn there: her figure against the ground beside her.
    auto farbe = [&](float x, float y) {
        // Fractions 0 to 1 map to columns 0 to 319 and rows 0 to 179, so 1 still hits the last
        // pixel rather than one past it.
        glm::u8vec4 c = bild.at(int(x * 319), int(y * 179));
        return glm::vec3(c) / 255.f;
    };
    // The ground sample lies 0.12 of the width to her right, about 38 pixels, to be clear of her
    // figure.
    glm::vec3 boden = farbe(p.x + 0.12f, p.y);
    // A small patch around her chest is searched, about 3 pixels to each side and 7 up and down,
    // and the strongest difference counts. One pixel that happens to match the ground therefore
    // does not fail the test.
    float beste = 0.f;
    for (float dx = -0.01f; dx <= 0.01f; dx += 0.005f)
        for (float dy = -0.04f; dy <= 0.04f; dy += 0.01f)
            beste = std::max(beste, glm::distance(farbe(p.x + dx, p.y + dy), boden));
    EXPECT_GT(beste, 0.08f);
}

TEST_F(haupt_szene, after_the_opening_scene_a_press_at_her_door_puts_her_into_her_car_and_she_drives_off) {
    engine::physics_world physik;
    engine::scene_tree tree;
    engine::input_server in;
    tree.set_service<engine::physics_world>(&physik);
    in.attach(tree);
    tree.root()->make_child<engine::physics_stepper>();
    spiel::haupt_szene_bauen(tree.root());
    // One full frame by hand: input first, then physics, then process. Key events are dispatched
    // between two of these calls.
    auto takt = [&] {
        in.begin_frame();
        tree.physics_frame(1.0 / 60);
        tree.process_frame(1.0 / 60);
    };
    auto* s = tree.first_in_group_as<spiel::spieler>("spieler");
    ASSERT_NE(s, nullptr);
    // At least 120 frames run, then as many as the scene needs. The cap of 6000 frames, 100
    // seconds of game time, turns a scene that never ends into a failed assertion below instead of
    // an endless loop.
    for (int i = 0; i < 120 || (s->in_szene && i < 6000); ++i) takt();  // chapter 1 opens with its scene
    ASSERT_FALSE(s->in_szene);
    ASSERT_FALSE(s->im_auto);
    auto* ihrer = tree.first_in_group_as<spiel::fahrzeug>(spiel::fahrzeug::ZAHRAS_AUTO);
    ASSERT_NE(ihrer, nullptr);
    // She must start outside the normal entry distance; otherwise the press below would succeed
    // through the ordinary rule and prove nothing about her door.
    EXPECT_GT(glm::distance(s->global_position(), ihrer->global_position()), spiel::fahrzeug::EINSTEIG_ABSTAND);
    in.dispatch(engine::key_event(engine::key::e, true));
    takt();
    in.dispatch(engine::key_event(engine::key::e, false));
    takt();
    EXPECT_TRUE(s->im_auto) << "the message says her car is beside her: E gets her in";
    EXPECT_EQ(ihrer->fahrer.get(), s);
    // Nothing blocks the street ahead of her parking spot.
    const glm::vec3 platz = ihrer->global_position();
    for (int i = 0; i < 30; ++i) takt();  // the driving help comes up; Enter sends it away
    in.dispatch(engine::key_event(engine::key::enter, true));
    takt();
    in.dispatch(engine::key_event(engine::key::enter, false));
    in.dispatch(engine::key_event(engine::key::w, true));
    // 240 frames are four seconds, so the 20 m expected below ask for an average of more than 5
    // m/s, including the start from rest.
    for (int i = 0; i < 240; ++i) takt();
    in.dispatch(engine::key_event(engine::key::w, false));
    EXPECT_GT(glm::distance(ihrer->global_position(), platz), 20.f) << "four seconds on the gas from home";
    tree.root()->remove_child(s).reset();
    // The input server is declared after the tree and so is destroyed first; detaching ends its
    // link to the tree before that.
    in.detach();
    tree.set_service<engine::physics_world>(nullptr);
}

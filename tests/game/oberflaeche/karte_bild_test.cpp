// The minimap during play and the large map, drawn for real on the offscreen driver over a lit
// ground with the five landmarks: markers, the route, her arrow and the ring. The frames are
// saved as minikarte_spiel.png and minikarte_gross.png in the build folder (or in VESK_SHOTS)
// to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/input/key_event.hpp"
#include "engine/io/user_data.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/image.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/overlay.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/oberflaeche/minikarte.hpp"
#include "game/welt/viertel.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

constexpr int W = 960, H = 540;
constexpr float SKALA = 0.75f;  // a 1280 x 720 window's layout

std::shared_ptr<engine::standard_material> stoff(glm::vec3 farbe) {
    auto m = std::make_shared<engine::standard_material>();
    m->albedo = glm::vec4(farbe, 1.f);
    m->roughness = 0.9f;
    return m;
}

engine::node_3d* punkt(engine::node* root, const char* gruppe, glm::vec3 p) {
    auto* n = root->make_child<engine::node_3d>(gruppe);
    n->add_to_group(gruppe);
    n->set_position(p);
    return n;
}

}  // namespace

TEST(karte_bild, the_minimap_during_play_and_the_large_map) {
    temp_folder daten;
    engine::user_data::set_folder_override(daten.path);
    spiel::lauf().zuruecksetzen();

    engine::window win;
    ASSERT_TRUE(win.open({.width = W, .height = H, .vsync = false, .hidden = true})) << win.error();
    engine::gl_device dev;
    ASSERT_TRUE(dev.init(true));
    {
        engine::renderer rend(dev);
        engine::scene_tree tree;
        tree.set_service<engine::renderer>(&rend);
        engine::overlay hud(tree, dev, &win);
        ASSERT_TRUE(hud.init()) << hud.error();
        hud.set_user_scale(SKALA);

        auto* root = tree.root();
        auto* env = root->make_child<engine::world_environment>("Umwelt");
        env->settings().sky_top = {0.03f, 0.04f, 0.1f};
        env->settings().sky_horizon = {0.25f, 0.18f, 0.3f};
        env->settings().ambient_color = {0.2f, 0.2f, 0.3f};
        env->settings().glow = true;
        auto* sonne = root->make_child<engine::directional_light>("Sonne");
        sonne->set_rotation({glm::radians(-30.f), glm::radians(-35.f), 0.f});
        sonne->set_energy(0.6f);
        root->make_child<engine::mesh_instance>("Boden")->set_mesh(
            engine::primitives::plane({1000.f, 1000.f}, 0, 0, stoff({0.12f, 0.12f, 0.14f})));

        // Plain blocks stand in for the houses, the landmarks' courtyards left open.
        auto haus = stoff({0.2f, 0.19f, 0.22f});
        for (int bx = -3; bx <= 3; ++bx)
            for (int bz = -2; bz <= 4; ++bz) {
                if ((bx == 1 && bz == 1) || (bx == 3 && bz == 3)) continue;
                const float h = 9.f + float((bx * 7 + bz * 13 + 40) % 5) * 3.2f;
                auto* b = root->make_child<engine::mesh_instance>("Block");
                b->set_mesh(engine::primitives::box({56.f, h, 56.f}, haus));
                b->set_position({80.f * float(bx), h * 0.5f, 80.f * float(bz)});
            }

        // She walks north-east on the street x = 40, past the tower's block.
        auto* heldin = root->make_child<engine::node_3d>("Spieler");
        heldin->add_to_group("spieler");
        heldin->set_position({40, 0, 110});
        heldin->set_yaw(glm::radians(160.f));
        auto* kamera = heldin->make_child<engine::camera_3d>("Kamera");
        kamera->set_transform(glm::inverse(glm::lookAt(glm::vec3(0, 6, -11), glm::vec3(0, 4, 10), glm::vec3(0, 1, 0))));
        kamera->make_current();

        root->make_child<spiel::viertel>();
        auto* karte = root->make_child<spiel::minikarte>();
        karte->auto_quelle = [] { return std::optional(glm::vec3(20, 0, 170)); };
        for (glm::vec3 p : {glm::vec3(60, 0, 120), glm::vec3(30, 0, 110), glm::vec3(70, 0, 200), glm::vec3(-20, 0, 90),
                            glm::vec3(45, 0, 205)})
            punkt(root, "gegner", p);
        for (glm::vec3 p : {glm::vec3(0, 0, 160), glm::vec3(100, 0, 180), glm::vec3(-60, 0, 120)})
            punkt(root, "sammel", p);
        punkt(root, "auftrag_punkt", {-30, 0, 200});
        auto* ziel = punkt(root, "auftrag_punkt", {260, 0, -40});
        ziel->add_to_group("auftrag_ziel");

        const char* dir = std::getenv("VESK_SHOTS");
        const std::filesystem::path ordner =
            dir ? std::filesystem::path(dir) : std::filesystem::path(VESK_BUILD_ASSETS).parent_path();
        auto bild = [&](const char* name, int frames) {
            for (int i = 0; i < frames; ++i) tree.process_frame(1.0 / 60);
            dev.bind_framebuffer(0);
            rend.render(W, H, 0);
            hud.render();
            engine::image b = dev.read_pixels(0, 0, W, H);
            win.swap();
            if (name) {
                EXPECT_TRUE(b.save_png((ordner / name).string()));
            }
            return b;
        };

        // Far enough on to have found the tower, with its banner faded in.
        tree.process_frame(1.0 / 60);
        heldin->set_position({40, 0, 95});
        engine::image klein = bild("minikarte_spiel.png", 40);
        EXPECT_EQ(root->find_child_of_type<spiel::viertel>()->entdeckt, std::vector<int>{0});
        ASSERT_TRUE(karte->sichtbar());
        EXPECT_NE(karte->navi()->text(), "");
        // The disc is dark and grey-streeted; the corner of its square shows the scene instead.
        const float r = spiel::minikarte::RADIUS * SKALA, o = spiel::minikarte::RAND * SKALA;
        const glm::vec4 ecke = klein.mean(int(o), int(o), 4, 4);
        const glm::vec4 innen = klein.mean(int(o + r * 0.5f), int(o + r * 0.5f), 4, 4);
        EXPECT_GT(std::abs(ecke.r - innen.r) + std::abs(ecke.g - innen.g) + std::abs(ecke.b - innen.b), 0.0f);
        const int mit_karte = hud.renderer().draws();

        // The large map, now with the story objective: a star, and no turn text.
        karte->ziel_quelle = [] { return std::optional(glm::vec3(-300, 0, -40)); };
        engine::key_event m(engine::key::m, true);
        tree.propagate_input(m);
        engine::image gross = bild("minikarte_gross.png", 3);
        EXPECT_TRUE(karte->gross());
        EXPECT_EQ(karte->navi()->text(), "");
        // Centred: the middle of the picture is the map's dark disc under her arrow's tail.
        const glm::vec4 mitte = gross.mean(W / 2 - 20, H / 2 + 40, 8, 8);
        EXPECT_LT(mitte.r + mitte.g + mitte.b, 1.2f);

        // The same frame without the map: it costs at most two draws.
        karte->set_process_mode(engine::process_mode::disabled);
        karte->hide();
        bild(nullptr, 1);
        EXPECT_LE(mit_karte - hud.renderer().draws(), 2);
    }
    spiel::lauf().zuruecksetzen();
    engine::user_data::set_folder_override({});
}

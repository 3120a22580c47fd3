// Cars drawn for real on the offscreen driver, to be looked at: every model of the pack and the
// box-built car in a row at night with their lamps lit (auto_reihe_nacht.png), and the chase
// camera behind her car on a street of boxes (auto_verfolger.png), in the build folder or in
// VESK_SHOTS.
#include <cstdlib>
#include <filesystem>

#include "engine/platform/window.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/spot_light.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "tests/game/unterwegs/auto_testboden.hpp"

using spiel::fahrzeug;

namespace {

constexpr int W = 640, H = 270;

std::shared_ptr<engine::standard_material> stoff(glm::vec3 farbe, float rauheit = 0.85f) {
    auto m = std::make_shared<engine::standard_material>();
    m->albedo = glm::vec4(farbe, 1.f);
    m->roughness = rauheit;
    return m;
}

std::filesystem::path bild_ordner() {
    const char* dir = std::getenv("VESK_SHOTS");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(VESK_BUILD_ASSETS).parent_path();
}

}  // namespace

class auto_bild : public auto_testboden {
protected:
    engine::window win;
    engine::gl_device dev;
    std::unique_ptr<engine::renderer> rend;

    bool oeffnen() {
        if (!win.open({.width = W, .height = H, .vsync = false, .hidden = true})) return false;
        if (!dev.init(true)) return false;
        rend = std::make_unique<engine::renderer>(dev);
        tree.set_service<engine::renderer>(rend.get());
        return true;
    }
    void TearDown() override {
        auto* root = tree.root();
        while (root->child_count() > 0) root->remove_child(root->child(root->child_count() - 1)).reset();
        tree.set_service<engine::renderer>(nullptr);
        rend.reset();
        auto_testboden::TearDown();
    }
    void nacht() {
        auto* env = tree.root()->make_child<engine::world_environment>("Umwelt");
        auto& e = env->settings();
        e.sky_top = {0.01f, 0.015f, 0.04f};
        e.sky_horizon = {0.06f, 0.05f, 0.09f};
        e.ground_horizon = {0.03f, 0.03f, 0.04f};
        e.ground_bottom = {0.01f, 0.01f, 0.01f};
        e.ambient_color = {0.05f, 0.06f, 0.1f};
        e.ambient_energy = 1.0f;
        e.glow = true;
        auto* mond = tree.root()->make_child<engine::directional_light>("Mond");
        mond->set_rotation({glm::radians(-50.f), glm::radians(30.f), 0.f});
        mond->set_color({0.5f, 0.6f, 0.9f});
        mond->set_energy(0.25f);
        auto* boden = tree.root()->make_child<engine::mesh_instance>("BodenBild");
        boden->set_mesh(engine::primitives::plane({800.f, 800.f}, 0, 0, stoff({0.12f, 0.12f, 0.14f}, 0.6f)));
    }
    engine::image zeichnen(const std::string& datei) {
        dev.bind_framebuffer(0);
        rend->render(W, H, 0);
        engine::image bild = dev.read_pixels(0, 0, W, H);
        win.swap();
        EXPECT_TRUE(bild.save_png((bild_ordner() / datei).string()));
        return bild;
    }
};

TEST_F(auto_bild, every_model_in_a_row_at_night_and_the_chase_camera_while_driving) {
    if (!engine::asset_lookup::exists(fahrzeug::MODELL)) GTEST_SKIP() << "asset pack not present";
    ASSERT_TRUE(oeffnen()) << win.error();
    nacht();
    const char* MODELLE[] = {
        "kiri86", "shvan92", "fairheaven_lt80", "fairheaven_sw84", "fairheaven_taxi", "fairheaven_polizei", "fehlt"};
    std::vector<fahrzeug*> reihe;
    for (int i = 0; i < 7; ++i) {
        // Turned a little towards the camera, so the lamps and a flank both show.
        auto* a = wagen(std::string("fahrzeuge/") + MODELLE[i] + ".glb", {-12.f + 4.f * float(i), 0, 0}, 0.45f);
        a->ki = true;  // in service: lamps lit, brake lamps full while it stands
        reihe.push_back(a);
    }
    reihe[0]->lack_setzen({0.1f, 0.35f, 0.8f, 1.f});
    tick(2);
    for (auto* a : reihe) {
        a->lichter_setzen(1.f / 60);
        for (auto* l : a->scheinwerfer) l->show();
    }
    reihe[5]->blaulicht_blinken();
    auto* cam = tree.root()->make_child<engine::camera_3d>("Kamera");
    cam->set_fov(45.f);
    cam->set_position({0.f, 5.5f, 17.f});
    cam->look_at({0.f, 0.6f, 0.f});
    cam->make_current();
    engine::image bild = zeichnen("auto_reihe_nacht.png");
    // The lit lamps stand out of the dark: the brightest spots of the picture are far above its mean.
    const auto mittel = bild.mean(0, 0, W, H);
    EXPECT_LT(mittel.r + mittel.g + mittel.b, 0.9f);
    float hellste = 0.f;
    for (int y = 0; y < H; y += 2)
        for (int x = 0; x < W; x += 2) {
            auto p = bild.mean(x, y, 1, 1);
            hellste = std::max(hellste, p.r + p.g + p.b);
        }
    EXPECT_GT(hellste, 2.0f);
    EXPECT_LE(rend->stats().draws, 400u);

    // The chase camera, on a street of boxes 300 m away (one window: the meshes stay uploaded).
    const glm::vec3 O{300.f, 0.f, 0.f};
    for (int i = 0; i < 10; ++i)
        for (float seite : {-1.f, 1.f}) {
            const glm::vec3 g{6.f, 2.f + float(i % 3), 9.f};
            auto* k = kiste(O + glm::vec3(seite * 11.f, g.y * 0.5f, 12.f * float(i)), g);
            auto* m = k->make_child<engine::mesh_instance>("Mesh");
            m->set_mesh(engine::primitives::box(g, stoff({0.3f + 0.04f * float(i % 4), 0.28f, 0.34f})));
        }
    auto* a = wagen(fahrzeug::MODELL, O);
    a->lack_setzen({0.75f, 0.1f, 0.15f, 1.f});
    heldin(O + glm::vec3(2.f, 0, 0));
    s->kamera->make_current();
    tick(2);
    einsteigen_druecken();
    ASSERT_TRUE(s->im_auto);
    ASSERT_TRUE(a->kamera->is_current());
    druecken("vor");
    sekunden(2.0);
    druecken("links", 0.3f);
    sekunden(0.4);
    EXPECT_GT(a->tempo, 15.f);
    bild = zeichnen("auto_verfolger.png");
    // Behind and above the car, looking over it down the street.
    const glm::vec3 c = a->to_local(a->kamera->global_position());
    EXPECT_LT(c.z, -5.f);
    EXPECT_GT(c.y, 2.f);
    const auto mitte = bild.mean(W / 2 - 40, H / 2, 80, H / 3);
    EXPECT_GT(mitte.r + mitte.g + mitte.b, 0.02f);
}

// A street at night drawn for real on the offscreen driver, to be looked at: a burning barrel,
// a standing group and passers-by, at 23:00 in the dry (leben_nacht.png, and leben_fass.png
// close up, in the build folder or in VESK_SHOTS). The fire must light the pavement round the
// barrel, and nobody floats or stands in a house.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "engine/scene3d/particles_3d.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/schale/grafik.hpp"
#include "game/welt/leben.hpp"
#include "game/welt/passant.hpp"
#include "game/welt/passanten.hpp"
#include "game/welt/raster.hpp"
#include "game/welt/stadt.hpp"
#include "game/welt/tageszeit.hpp"
#include "game/welt/welt_knoten.hpp"
#include "game/welt/wetter.hpp"

using namespace spiel;

namespace {

constexpr int W = 1280, H = 720;

std::filesystem::path bild_ordner() {
    const char* dir = std::getenv("VESK_SHOTS");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(VESK_BUILD_ASSETS).parent_path();
}

// Across the street from the block edge, out of the houses: the outward unit vector of a
// pavement point.
glm::vec3 nach_aussen(const glm::vec3& p) {
    const glm::vec2 q = glm::vec2(p.x, p.z) - block_mitte(block_von(p.x, p.z));
    return std::abs(q.x) > std::abs(q.y) ? glm::vec3(q.x > 0 ? 1.f : -1.f, 0.f, 0.f)
                                         : glm::vec3(0.f, 0.f, q.y > 0 ? 1.f : -1.f);
}

// Outside every house strip: on a pavement or in a street.
bool nicht_im_haus(const glm::vec3& p) {
    const glm::vec2 q = glm::vec2(p.x, p.z) - block_mitte(block_von(p.x, p.z));
    return std::max(std::abs(q.x), std::abs(q.y)) > BLOCK / 2;
}

float helligkeit(const engine::image& b, glm::vec2 mitte, int halb) {
    const glm::vec4 c = b.mean(int(mitte.x) - halb, int(mitte.y) - halb, 2 * halb + 1, 2 * halb + 1);
    return 255.f * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
}

}  // namespace

TEST(leben_bild, a_night_street_with_a_burning_barrel_a_group_and_passers_by) {
    engine::window win;
    if (!win.open({.width = W, .height = H, .vsync = false, .hidden = true})) GTEST_SKIP() << win.error();
    engine::gl_device dev;
    ASSERT_TRUE(dev.init(true));
    auto rend = std::make_unique<engine::renderer>(dev);
    engine::physics_world physik;
    auto tree = std::make_unique<engine::scene_tree>();
    tree->set_service<engine::renderer>(rend.get());
    tree->set_service<engine::physics_world>(&physik);
    auto* root = tree->root();
    root->make_child<engine::world_environment>(knoten::UMWELT);
    root->make_child<engine::directional_light>(knoten::SONNE);
    auto* kamera = root->make_child<engine::camera_3d>("Kamera");
    kamera->make_current();
    auto* sie = root->make_child<engine::node_3d>(knoten::SPIELER);
    sie->add_to_group(gruppe::SPIELER);
    sie->set_position(HEIM);
    welt_fabriken f;
    welt_dienste_eintragen(f);
    auto* st = root->make_child<engine::node>(knoten::UMGEBUNG)->add_child(std::make_unique<stadt>(f));
    auto* leute = dynamic_cast<leben*>(st->get_node("Leben"));
    auto* menge = dynamic_cast<passanten*>(st->get_node(knoten::PASSANTEN));
    auto* uhr = tree->first_in_group_as<tageszeit>(tageszeit::GRUPPE);
    auto* wetter_ = tree->first_in_group_as<wetter>(wetter::GRUPPE);
    ASSERT_TRUE(leute && menge && uhr && wetter_);
    if (!leute->mit_leuten) GTEST_SKIP() << "no people models";
    grafik::anwenden(root, 1);
    engine::global_random().seed(31);
    wetter_->staerke = wetter_->ziel = wetter_->feucht = 0.f;
    wetter_->wechsel = wetter_->blitz_warte = 1e9;
    uhr->uhr = 23.f;

    // A barrel off her home with a group spot 5 to 12 m along the same pavement.
    const leben::fass* fass = nullptr;
    const leben::gruppe* gruppe_ = nullptr;
    for (const auto& fa : leute->faesser) {
        if (glm::distance(fa.pos, leben_plan::HEIM_FASS) < 1.f) continue;
        for (const auto& g : leute->gruppen) {
            const float d = glm::distance(fa.pos, g.pos);
            if (d > 5.f && d < 12.f && nach_aussen(fa.pos) == nach_aussen(g.pos)) fass = &fa, gruppe_ = &g;
        }
        if (fass) break;
    }
    ASSERT_NE(fass, nullptr);
    const glm::vec3 mitte = 0.5f * (fass->pos + gruppe_->pos);
    // From the far half of the street, at eye height; she stands there too, out of the walkers' way.
    const glm::vec3 auge = mitte + nach_aussen(mitte) * 10.f + glm::vec3(0.f, 1.7f, 0.f);
    kamera->set_position(auge);
    kamera->look_at(mitte + glm::vec3(0.f, 1.1f, 0.f));
    sie->set_position({auge.x, 0.f, auge.z});

    // The game runs headless until a passer-by walks in the picture, at most five minutes.
    auto im_bild = [&](const glm::vec3& p) {
        glm::vec2 s;
        return glm::distance(p, auge) < 28.f &&
               kamera->unproject_to_screen(p + glm::vec3(0.f, 1.f, 0.f), float(W) / H, s) && s.x > 0.1f && s.x < 0.9f &&
               s.y > 0.1f && s.y < 0.9f;
    };
    bool gesehen = false;
    for (double t = 0; t < 300 && !gesehen; t += 1.0 / 30) {
        tree->physics_frame(1.0 / 30);
        tree->process_frame(1.0 / 30);
        uhr->uhr = 23.f;
        if (t > 20)
            for (auto* p : menge->leute()) gesehen = gesehen || (p->flieht <= 0.f && im_bild(p->global_position()));
    }
    ASSERT_TRUE(gesehen) << "no passer-by came into the picture";
    uhr->anwenden(true);
    uhr->lichter_setzen();
    ASSERT_FALSE(fass->leute.empty());
    ASSERT_FALSE(gruppe_->leute.empty());

    // Everybody on the ground and out of the houses.
    for (auto* p : menge->leute()) {
        EXPECT_NEAR(p->global_position().y, 0.f, 1e-3f);
        EXPECT_TRUE(nicht_im_haus(p->global_position())) << p->global_position().x << ", " << p->global_position().z;
    }
    for (const auto* ring : {&fass->leute, &gruppe_->leute})
        for (const auto& r : *ring) {
            ASSERT_NE(r.get(), nullptr);
            EXPECT_NEAR(r.get()->global_position().y, 0.f, 1e-3f);
            EXPECT_TRUE(nicht_im_haus(r.get()->global_position()));
        }

    auto zeichnen = [&] {
        dev.bind_framebuffer(0);
        rend->render(W, H, 0);
        engine::image b = dev.read_pixels(0, 0, W, H);
        win.swap();
        return b;
    };
    for (int i = 0; i < 3; ++i) zeichnen();  // shaders compiled, particles drawn once
    const engine::image bild = zeichnen();
    bild.save_png((bild_ordner() / "leben_nacht.png").string());
    // And close up, for the flames and the faces (leben_fass.png): the flames glow over the
    // rim, and without them that air is dark.
    kamera->set_position(fass->pos + nach_aussen(fass->pos) * 3.5f + glm::vec3(0.f, 1.5f, 0.f));
    kamera->look_at(fass->pos + glm::vec3(0.f, 1.f, 0.f));
    const engine::image nah = zeichnen();
    nah.save_png((bild_ordner() / "leben_fass.png").string());
    glm::vec2 flamme;
    ASSERT_TRUE(kamera->unproject_to_screen(fass->pos + glm::vec3(0.f, 1.15f, 0.f), float(W) / H, flamme));
    flamme *= glm::vec2(W, H);
    auto* flammen = fass->flammen[0].get();
    ASSERT_NE(flammen, nullptr);
    flammen->restart();
    flammen->set_emitting(false);
    EXPECT_GT(helligkeit(nah, flamme, 10), helligkeit(zeichnen(), flamme, 10) + 15.f) << "no flames over the barrel";
    kamera->set_position(auge);
    kamera->look_at(mitte + glm::vec3(0.f, 1.1f, 0.f));

    // The pavement at the barrel's foot, lit by its fire and again with the fire lights off.
    glm::vec2 fuss;
    ASSERT_TRUE(kamera->unproject_to_screen(fass->pos + nach_aussen(fass->pos) * 0.8f, float(W) / H, fuss));
    fuss *= glm::vec2(W, H);
    std::vector<float> energie;
    for (auto& l : leute->lichter) {
        energie.push_back(l.get()->energy());
        l.get()->set_energy(0.f);
    }
    const engine::image dunkel = zeichnen();
    EXPECT_GT(*std::max_element(energie.begin(), energie.end()), 0.f);
    EXPECT_GT(helligkeit(bild, fuss, 12), helligkeit(dunkel, fuss, 12) + 8.f) << "the fire lights no pavement";

    root->remove_child(st->parent()).reset();
    tree.reset();
    rend.reset();
}

// Leaving out what the houses hide must not change the picture: the city drawn at 1280x720,
// level 1, from street and shoulder height along the streets, once with the occlusion test and
// the instance culling (ground tiles, casters outside the sun's box) and once without, pixel
// for pixel; and from the street it does leave rows, blocks and the ground's
// tiles behind them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/schale/grafik.hpp"
#include "game/welt/raster.hpp"
#include "game/welt/stadt.hpp"

using namespace spiel;

namespace {

constexpr int W = 1280, H = 720;

// Pixels where a channel differs by more than two levels.
int abweichend(const engine::image& a, const engine::image& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.pixels().size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.pixels()[i + c]) - int(b.pixels()[i + c])) > 2) {
                ++n;
                break;
            }
    return n;
}

}  // namespace

TEST(verdeckung_bild, hidden_rows_left_out_without_a_changed_pixel) {
    engine::window win;
    if (!win.open({.width = W, .height = H, .vsync = false, .hidden = true})) GTEST_SKIP() << win.error();
    engine::gl_device dev;
    ASSERT_TRUE(dev.init(true));
    auto rend = std::make_unique<engine::renderer>(dev);
    auto tree = std::make_unique<engine::scene_tree>();
    tree->set_service<engine::renderer>(rend.get());
    auto* root = tree->root();
    root->make_child<engine::world_environment>(knoten::UMWELT);
    root->make_child<engine::directional_light>(knoten::SONNE);
    auto* kamera = root->make_child<engine::camera_3d>("Kamera");
    kamera->make_current();
    auto* st = root->make_child<engine::node>(knoten::UMGEBUNG)->add_child(std::make_unique<stadt>());
    grafik::anwenden(root, 1);

    struct blick {
        const char* wo;
        glm::vec3 von, nach;
        bool strasse;  // eye height in a street: rows behind the front rows must go
    };
    const blick BLICKE[] = {
        {"her door, up the street", {-150.f, 2.2f, 121.f}, {-165.f, 3.5f, 110.f}, false},
        {"east along her street", {-160.f, 2.f, 118.f}, {-140.f, 1.8f, 119.f}, true},
        {"north up the centre street", {40.f, 2.f, 60.f}, {40.f, 1.8f, 40.f}, true},
        {"a crossing, looking diagonally", {40.f, 2.f, 120.f}, {60.f, 2.f, 100.f}, true},
        {"beside a kerb, across the street", {-14.f, 1.8f, 39.f}, {30.f, 0.6f, 44.f}, false},
        {"over her shoulder, looking down the street", {120.f, 6.f, -200.f}, {140.f, 3.f, -200.f}, true},
        {"high over a crossing", {200.f, 25.f, 40.f}, {230.f, 5.f, 10.f}, false},
        {"the harbour road", {440.f, 3.f, -150.f}, {420.f, 4.f, -300.f}, false},
        {"out of the courtyard alley", {-160.f, 1.7f, 100.f}, {-160.f, 1.7f, 140.f}, false},
        // Points of the benchmark's camera path, looking ahead along it.
        {"path: home street, half way", {-60.f, 2.f, 119.f}, {-48.f, 1.8f, 119.f}, true},
        {"path: turning north", {40.f, 2.f, 110.f}, {40.f, 1.8f, 98.f}, true},
        {"path: through the centre", {40.f, 2.f, -120.f}, {40.f, 1.8f, -132.f}, true},
        {"path: east to the harbour", {300.f, 2.f, -200.f}, {312.f, 1.8f, -200.f}, true},
        {"path: up the quay road", {440.f, 2.f, -300.f}, {440.f, 1.8f, -312.f}, false},
    };
    auto zeichnen = [&](bool verdecken) {
        rend->settings().set_occlusion_culling(verdecken);
        rend->settings().set_instance_culling(verdecken);
        dev.bind_framebuffer(0);
        rend->render(W, H, 0);
        engine::image b = dev.read_pixels(0, 0, W, H);
        win.swap();
        return b;
    };
    for (const blick& b : BLICKE) {
        kamera->set_position(b.von);
        kamera->look_at(b.nach);
        zeichnen(true);  // programs built for what comes into view
        const engine::image alle = zeichnen(false);
        const uint64_t dreiecke_alle = rend->stats().triangles;
        const engine::image ohne_verdeckte = zeichnen(true);
        const int weg = rend->stats().occluded_items, kacheln = rend->stats().occluded_instances;
        EXPECT_EQ(abweichend(alle, ohne_verdeckte), 0)
            << b.wo << " (" << weg << " items and " << kacheln << " ground tiles left out)";
        if (b.strasse) {
            EXPECT_GT(weg, 20) << b.wo;
            EXPECT_GT(kacheln, 20) << b.wo;  // courtyards and streets behind the rows
        }
        // The sun's shadow map takes only the casters inside its box, and its shadows stay.
        EXPECT_LT(rend->stats().triangles, dreiecke_alle) << b.wo;
    }
    root->remove_child(st->parent()).reset();
    tree.reset();
    rend.reset();
}

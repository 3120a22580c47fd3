// One figure of the asset pack drawn offscreen: refined, then in the blue outfit with a wound.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/anim/model_importer.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/render/primitives.hpp"
#include "game/figur/figur_look.hpp"
#include "game/figur/figur_look_material.hpp"
#include "game/figur/outfit.hpp"
#include "game/figur/wunde.hpp"
#include "tests/engine/render/render_fixture.hpp"

namespace {

class look_render : public render_test::render_fixture {};

// Pixels of a rectangle that are plainly blood red.
int rote(const engine::image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            glm::ivec4 p(img.at(x, y));
            n += p.r > 90 && p.r > 2 * p.g && p.r > 2 * p.b;
        }
    return n;
}

}  // namespace

TEST_F(look_render, refined_figure_in_an_outfit_with_a_wound) {
    auto datei = engine::asset_lookup::find("figuren/zahra.fbx");
    if (!datei) GTEST_SKIP() << "asset pack not present";
    auto proto = engine::model_importer::load(datei->string());
    ASSERT_TRUE(proto);
    auto* fig = tree->root()->add_child(proto->instantiate());
    spiel::figur_look::veredeln(fig);
    add_mesh(engine::primitives::plane({6, 6}), {0, 0, 0}, lit({0.6f, 0.6f, 0.62f}));
    add_sun(1.6f, true);

    // Head and shirt from the front, a little to the side.
    look({0.25f, 1.62f, 0.75f}, {0, 1.5f, 0});
    frame();  // the first frame of a skinned figure is not yet the real one
    engine::image vorher = frame("look_vorher");
    // The face, close.
    look({0.05f, 1.62f, 0.4f}, {0.03f, 1.62f, 0});
    engine::image gesicht_vorher = frame("look_gesicht_vorher");

    spiel::outfit::anwenden(fig, 4);
    auto w = spiel::wunde::aktualisieren(fig, nullptr, 0.8f);
    ASSERT_TRUE(w);
    engine::image gesicht = frame("look_gesicht");
    look({0.25f, 1.62f, 0.75f}, {0, 1.5f, 0});
    engine::image nachher = frame("look_nachher");
    look({0.9f, 1.45f, 2.6f}, {0, 0.95f, 0});
    frame("look_ganz");

    // The shirt, at the bottom middle of the picture, turned from its own colour to blue.
    glm::vec4 hemd_vorher = vorher.mean(130, 120, 60, 50), hemd = nachher.mean(130, 120, 60, 50);
    EXPECT_GT(hemd.b - hemd.r, 0.12f) << hemd.r << " " << hemd.g << " " << hemd.b;
    EXPECT_GT(hemd_vorher.r - hemd.r, 0.1f);
    // Blood on the forehead, none before.
    EXPECT_EQ(rote(gesicht_vorher, 80, 20, 240, 140), 0);
    EXPECT_GT(rote(gesicht, 80, 20, 240, 140), 200);
    // Healed: gone again.
    spiel::wunde::aktualisieren(fig, w, 0.1f);
    look({0.05f, 1.62f, 0.4f}, {0.03f, 1.62f, 0});
    EXPECT_EQ(rote(frame(), 80, 20, 240, 140), 0);
}

// The faces' wrapped diffuse light against plain Lambert, and the skin's rough-surface term, on
// two balls in the same side light: wrapping only ever adds light, mostly along the terminator.
TEST_F(look_render, wrapped_and_rough_diffuse_models_are_drawn) {
    auto ball = engine::primitives::sphere({.radius = 0.5f, .height = 1.f, .radial_segments = 32, .rings = 16});
    auto plain = std::make_shared<spiel::figur_look_material>();
    plain->albedo = {0.7f, 0.6f, 0.55f, 1.f};
    plain->roughness = 0.8f;
    auto wrapped = std::make_shared<spiel::figur_look_material>(*plain);
    wrapped->diffuse_lambert_wrap = true;
    auto rough = std::make_shared<spiel::figur_look_material>(*plain);
    rough->diffuse_burley = true;
    EXPECT_NE(plain->shader_key(), wrapped->shader_key());
    EXPECT_NE(plain->shader_key(), rough->shader_key());
    EXPECT_NE(wrapped->shader_key(), rough->shader_key());

    add_mesh(ball, {-0.6f, 0, 0}, plain);
    auto* rechts = add_mesh(ball, {0.6f, 0, 0}, wrapped);
    add_sun(1.f);
    look({0, 0, 2.6f}, {0, 0, 0});
    engine::image bild = frame("diffus_wrap");

    // The two discs, each a square inside the ball's outline. Away from the sun the plain ball
    // falls to the ambient light; the wrapped one keeps light well into that side.
    using render_test::H, render_test::W;
    const int lx = W / 2 - 47, rx = W / 2 + 15, y = H / 2 - 15, s = 30;
    auto dunkelstes = [&](const engine::image& b, int x0) {
        float m = 1.f;
        for (int dy = 0; dy < s; ++dy)
            for (int dx = 0; dx < s; ++dx) m = std::min(m, luma(glm::vec4(b.at(x0 + dx, y + dy)) / 255.f));
        return m;
    };
    float ebene = dunkelstes(bild, lx), gewickelt = dunkelstes(bild, rx);
    EXPECT_GT(gewickelt, ebene + 0.08f) << ebene << " " << gewickelt;
    EXPECT_GE(luma(bild.mean(rx, y, s, s)), luma(bild.mean(lx, y, s, s)));

    rechts->set_material_override(rough);
    engine::image rau = frame("diffus_burley");
    glm::vec4 r = rau.mean(rx, y, s, s);
    EXPECT_GT(luma(r), 0.02f);
    EXPECT_NE(rau.at(rx + s / 2, y + s / 2), bild.at(lx + s / 2, y + s / 2)) << "the rough term changed nothing";
}

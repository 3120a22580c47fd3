#include <gtest/gtest.h>

#include "engine/render/shader_material.hpp"
#include "engine/scene3d/multimesh_instance.hpp"
#include "game/welt/boden.hpp"
#include "game/welt/material_liste.hpp"
#include "tests/engine/render/render_fixture.hpp"

namespace {

struct boden_bild : render_test::render_fixture {
    std::shared_ptr<engine::shader_material> stoff;
    void SetUp() override {
        render_fixture::SetUp();
        add_sun(1.2f);
        auto& e = rend->environment();
        e.fog = false;
        stoff = spiel::boden::stoff();
        tree->root()->add_child(spiel::boden::knoten(stoff));
        cam->set_far(400);
    }
    // Brightness where a world point on the ground lands in the picture.
    float bei(const engine::image& bild, glm::vec3 p) {
        glm::vec2 s;
        EXPECT_TRUE(cam->unproject_to_screen(p, float(render_test::W) / render_test::H, s));
        return luma(glm::vec4(bild.at(int(s.x * (render_test::W - 1)), int(s.y * (render_test::H - 1)))) / 255.f);
    }
};

}  // namespace

TEST_F(boden_bild, lays_out_roads_pavements_and_courtyards_from_above) {
    // Straight down over the crossing south-east of home's block.
    look({-120.f, 70.f, 120.5f}, {-120.f, 0.f, 120.f});
    auto bild = frame("boden_kreuzung");
    ASSERT_TRUE(rend->last_shader_error().empty()) << rend->last_shader_error();
    const float strasse = bei(bild, {-121.f, 0.f, 100.f});  // on the road along z, beside its centre line
    const float gehweg = bei(bild, {-126.f, 0.f, 100.f});   // 6 m off the centre line: pavement
    const float hof = bei(bild, {-140.f, 0.f, 100.f});      // inside the block
    EXPECT_GT(gehweg, strasse * 1.3f) << gehweg << " vs road " << strasse;
    EXPECT_NE(hof, gehweg);
    // Rain reaches the shader: the wet street looks different (darker, with the sky in it).
    stoff->set("regen", 1.f);
    auto nass = frame("boden_nass");
    EXPECT_GT(std::abs(bei(nass, {-121.f, 0.f, 100.f}) - strasse), 0.02f);
}

TEST_F(boden_bild, beyond_the_quay_the_ground_is_cut_away) {
    rend->environment().sky_top = {0.9f, 0.1f, 0.1f};
    rend->environment().sky_horizon = {0.9f, 0.1f, 0.1f};
    rend->environment().ground_horizon = {0.9f, 0.1f, 0.1f};
    rend->environment().ground_bottom = {0.9f, 0.1f, 0.1f};
    look({468.f, 60.f, 0.5f}, {468.f, 0.f, 0.f});  // straight down on the east quay line
    auto bild = frame("boden_kai");
    glm::vec2 s;
    ASSERT_TRUE(cam->unproject_to_screen({490.f, 0.f, 0.f}, float(render_test::W) / render_test::H, s));
    const glm::u8vec4 wasser = bild.at(int(s.x * (render_test::W - 1)), int(s.y * (render_test::H - 1)));
    ASSERT_TRUE(cam->unproject_to_screen({450.f, 0.f, 0.f}, float(render_test::W) / render_test::H, s));
    const glm::u8vec4 land = bild.at(int(s.x * (render_test::W - 1)), int(s.y * (render_test::H - 1)));
    EXPECT_GT(int(wasser.r), int(wasser.g) + 60);  // the sky shows through
    EXPECT_LT(std::abs(int(land.r) - int(land.g)), 30);
}

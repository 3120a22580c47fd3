// A group of the street's people drawn offscreen: two of each model, each in its own motion.
// People of one model share mesh and material per part, so they draw as one instanced draw
// per part, and every vertex stays on its own person.
#include <gtest/gtest.h>

#include "engine/anim/animation_player.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/render/renderer.hpp"
#include "game/figur/menschen.hpp"
#include "tests/engine/render/render_fixture.hpp"

using spiel::menschen;

namespace {

class menschen_bild : public render_test::render_fixture {
protected:
    void SetUp() override {
        render_fixture::SetUp();
        menschen::vergessen();  // no texture of another test's context
        if (!menschen::vorhanden()) GTEST_SKIP() << "asset pack not present";
    }
    void TearDown() override {
        render_fixture::TearDown();
        menschen::vergessen();
    }
};

}  // namespace

TEST_F(menschen_bild, two_of_each_model_draw_once_per_part_and_keep_their_vertices_at_home) {
    const char* ARTEN[] = {"gehen",  "reden",        "streiten", "winken", "simsen",
                           "jubeln", "telefonieren", "zeigen",   "panik"};
    rend->environment().sky = false;
    rend->environment().background_color = glm::vec3(0.f);
    rend->environment().fog = false;
    rend->environment().ambient_energy = 0.8f;
    add_sun(1.5f, false);
    // Nine columns 1.8 m apart; the second person of a model stands 3 m further back on the line
    // from the camera, so it keeps to the same column of the picture.
    const glm::vec3 auge{0, 1.2f, 16.f};
    std::vector<glm::vec3> orte;
    for (int i = 0; i < 18; ++i) {
        const float x = -7.2f + 1.8f * float(i % 9);
        orte.push_back(i < 9 ? glm::vec3(x, 0, 0) : glm::vec3(x * 19.f / 16.f, 0, -3.f));
        auto p = menschen::bauen(i % 9);
        ASSERT_TRUE(p);
        p->set_position(orte.back());
        auto* person = tree->root()->add_child(std::move(p));
        ASSERT_TRUE(menschen::bewegen(person, ARTEN[(i + i / 9) % 9])->is_playing());
    }
    cam->set_fov(34.f);
    look(auge, {0, 1.1f, 0});
    frame();  // the first frame of a skinned figure is not yet the real one
    frame();
    engine::image bild = frame("menschen_gruppe");
    EXPECT_EQ(rend->last_shader_error(), "");
    // Three parts of nine models, whatever the number of people, and their contact shadows.
    EXPECT_EQ(rend->stats().scene_draws, 28u);

    // Each person's pixels lie within its own column, 1.6 m wide round its place.
    auto spalte = [&](const glm::vec3& ort, float dx) {
        glm::vec2 s;
        cam->unproject_to_screen(ort + glm::vec3(dx, 1.f, 0), float(render_test::W) / float(render_test::H), s);
        return int(s.x * float(render_test::W));
    };
    std::vector<int> besetzt(render_test::W, 0);
    for (int y = 0; y < render_test::H; ++y)
        for (int x = 0; x < render_test::W; ++x) {
            glm::ivec4 p(bild.at(x, y));
            besetzt[size_t(x)] += p.r + p.g + p.b > 30;
        }
    std::vector<bool> erlaubt(render_test::W, false);
    for (int i = 0; i < 9; ++i) {
        const int x0 = spalte(orte[size_t(i)], -0.8f), x1 = spalte(orte[size_t(i)], 0.8f);
        int pixel = 0;
        for (int x = std::max(x0, 0); x < std::min(x1, render_test::W); ++x) {
            erlaubt[size_t(x)] = true;
            pixel += besetzt[size_t(x)];
        }
        EXPECT_GT(pixel, 60) << "model " << i << " is drawn";
    }
    int ausreisser = 0;
    for (int x = 0; x < render_test::W; ++x)
        if (!erlaubt[size_t(x)]) ausreisser += besetzt[size_t(x)];
    EXPECT_EQ(ausreisser, 0) << "pixels between the people: a vertex left its person";
    // Nothing above the tallest head (2.1 m) either.
    glm::vec2 oben;
    cam->unproject_to_screen({0, 2.1f, 0}, float(render_test::W) / float(render_test::H), oben);
    int drueber = 0;
    for (int y = 0; y < int(oben.y * float(render_test::H)) - 2; ++y)
        for (int x = 0; x < render_test::W; ++x) {
            glm::ivec4 p(bild.at(x, y));
            drueber += p.r + p.g + p.b > 30;
        }
    EXPECT_EQ(drueber, 0);
}

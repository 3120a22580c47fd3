// Particles, sprites and 3D labels through the renderer.
#include "render_fixture.hpp"

#include "engine/render/glyph_source.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene3d/label_3d.hpp"
#include "engine/scene3d/particles_3d.hpp"
#include "engine/scene3d/sprite_3d.hpp"
#include "engine/ui/font_glyph_source.hpp"
#include "engine/ui/font_library.hpp"

using namespace engine;
using namespace render_test;

namespace {

// Scene with sky and tone mapping switched off, so that unlit pixels stay dark and drawn colours
// can be compared with the numbers that were set. Tests place their nodes around the origin, which
// the view looks at from 5 units along +z.
class dark_scene : public render_fixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the lines below already use rend.
        render_fixture::SetUp();
        environment_settings& e = rend->environment();
        e.sky = false;
        e.tonemap = false;
        look({0, 0, 5}, {0, 0, 0});
    }
    // Looks at the red channel alone, so pure green counts as unlit; the outline test relies on
    // that. With t = 0.3 a pixel needs a red of at least 77, with 0.8 at least 205.
    static int count_lit(const image& img, float t = 0.3f) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (glm::vec3(img.at(x, y)).r / 255.f > t) ++n;
        return n;
    }
};

// Two glyphs in a 64x32 distance atlas: 'I' a bar, 'O' a ring. Alpha holds 0.5 + distance / (2 * 8 px).
class test_font : public glyph_source {
public:
    test_font() {
        image img(64, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                // Signed distance to the glyph's edge in pixels, positive inside; the 0.5 added to
                // x and y measures from texel centres.
                float d;
                if (x < 32) {
                    // Half extents of 4 and 12 about (16, 16) make a bar 8 wide and 24 high. At
                    // texel (16, 16) dx is -3.5 and dy -11.5, so d = 3.5 and alpha is 0.5 + 3.5 /
                    // 16 = 0.719, stored as 183.
                    float dx = std::abs(float(x) + 0.5f - 16.f) - 4.f, dy = std::abs(float(y) + 0.5f - 16.f) - 12.f;
                    d = -std::max(dx, dy);
                } else {
                    float r = glm::length(glm::vec2(float(x) + 0.5f - 48.f, float(y) + 0.5f - 16.f));
                    // A band 3 px to either side of radius 9, so the ring runs from radius 6 to 12
                    // and its hole is outside again.
                    d = 3.f - std::abs(r - 9.f);
                }
                // Clamped before the cast to a byte: texels more than 8 px from an edge would
                // otherwise leave the range 0 to 1.
                float a = std::clamp(0.5f + d / 16.f, 0.f, 1.f);
                img.set(x, y, {255, 255, 255, uint8_t(a * 255.f)});
            }
        atlas_ = texture::from_image(img, {.repeat = false, .linear = true, .mipmaps = false});
    }
    // Scales the 32 px atlas cell to the wanted size: at 64, k is 2, which gives a 64 x 64 box, an
    // offset of -8 and an advance of 60. For an unknown character it returns false and leaves out
    // untouched.
    bool glyph(char32_t cp, float size, glyph_box& out) override {
        float k = size / 32.f;
        if (cp == U'I')
            out.uv = {0, 0, 0.5f, 1};
        else if (cp == U'O')
            out.uv = {0.5f, 0, 1, 1};
        else if (cp == U' ') {
            // A space succeeds with an empty box, so it moves the pen on without giving anything
            // to draw.
            out = {};
            out.advance = 16 * k;
            return true;
        } else
            return false;
        out.size = glm::vec2(32, 32) * k;
        out.offset = {0, -4 * k};
        out.advance = 30 * k;
        return true;
    }
    float line_height(float size) override { return size * 1.2f; }
    // The atlas reaches 8 px to each side of an edge, and that reach grows with the glyph: 16 at
    // size 64. It has to match the divisor 16 used when the atlas is filled.
    float spread(float size) override { return 8.f * size / 32.f; }
    std::shared_ptr<texture> atlas() override { return atlas_; }

private:
    std::shared_ptr<texture> atlas_;
};

}  // namespace

TEST_F(dark_scene, particles_emit_move_and_restart) {
    auto* p = tree->root()->make_child<particles_3d>("Funken");
    auto& s = p->settings();
    s.amount = 40;
    s.lifetime = 1.f;
    s.shape = emission_shape::sphere;
    s.sphere_radius = 0.3f;
    s.direction = {0, 1, 0};
    s.spread_degrees = 30;
    s.speed_min = s.speed_max = 1.f;
    s.gravity = {0, 0, 0};
    s.quad_size = {0.3f, 0.3f};
    s.blend = particle_blend::additive;
    s.color = {1, 0.5f, 0.2f, 1};
    s.color_ramp = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    // A fixed seed makes the random births repeat from run to run, which the counts and brightness
    // checks below depend on.
    p->set_seed(7);
    p->settings_changed();
    p->set_position({0, -1, 0});
    for (int i = 0; i < 30; ++i) p->advance(1.0 / 60);
    EXPECT_NEAR(double(p->alive_count()), 20.0, 2.0);  // half a lifetime of births at 40 per second
    image img = frame("particles");
    EXPECT_GT(count_lit(img), 100);
    // They rise: the bright part is above the emitter.
    glm::vec4 upper = img.mean(0, 0, W, H / 2 + 10), lower = img.mean(0, H / 2 + 40, W, H / 2 - 40);
    // The two areas leave 30 rows between them, so particles close to the dividing line do not
    // count for either side.
    EXPECT_GT(luma(upper), luma(lower));

    p->hide();
    p->advance(1.0 / 60);
    EXPECT_EQ(count_lit(frame()), 0);
    p->show();

    // Restarting drops the living at once. Emission is then switched off before time goes on,
    // since half a second of births would bring back about 20.
    p->restart();
    EXPECT_EQ(p->alive_count(), 0u);
    p->set_emitting(false);
    for (int i = 0; i < 30; ++i) p->advance(1.0 / 60);
    EXPECT_EQ(p->alive_count(), 0u);
}

TEST_F(dark_scene, particle_burst_prerun_scale_curve_and_orbit) {
    auto* p = tree->root()->make_child<particles_3d>();
    auto& s = p->settings();
    s.amount = 16;
    s.lifetime = 2.f;
    s.explosiveness = 1.f;
    s.one_shot = true;
    s.gravity = {0, -9, 0};
    s.speed_min = 2;
    s.speed_max = 5.5f;
    s.spread_degrees = 180;
    s.scale_curve = {{0, 1}, {1, 0}};
    p->set_seed(3);
    p->advance(0.01);
    EXPECT_EQ(p->alive_count(), 16u);  // everything at once
    // Together with the first 0.01 s this makes an age of 1 s out of 2, where the curve from 1 to
    // 0 stands at 0.5.
    p->advance(0.99);
    // Half way through life the scale curve has halved every quad.
    for (auto& d : p->item().instances) EXPECT_NEAR(glm::length(glm::vec3(d.row0)), 0.5f, 0.02f);
    // The age is now 2.1 s, past the lifetime of 2 s, so the whole burst dies together.
    p->advance(1.1);
    EXPECT_EQ(p->alive_count(), 0u);
    p->advance(1.0);
    EXPECT_EQ(p->alive_count(), 0u) << "one shot: no second burst";

    // Orbiting flies stay at their distance from the emitter.
    auto* flies = tree->root()->make_child<particles_3d>();
    auto& f = flies->settings();
    f.amount = 10;
    // Far longer than the 2.5 s simulated, so no particle dies or is replaced and each index means
    // the same one before and after.
    f.lifetime = 100;
    f.shape = emission_shape::box;
    f.box_extents = {1, 0, 0};
    // With no speed and no gravity, orbiting is the only thing that can move them. The emitter
    // stands at the origin, so the length of a position is its distance from it.
    f.speed_min = f.speed_max = 0;
    f.gravity = {0, 0, 0};
    f.orbit_velocity = 0.5f;
    f.explosiveness = 1.f;
    flies->set_seed(5);
    for (int i = 0; i < 60; ++i) flies->advance(1.0 / 30);
    std::vector<float> before;
    for (auto& d : flies->item().instances) before.push_back(glm::length(d.origin()));
    ASSERT_EQ(before.size(), 10u);
    // The farthest particle is the one to watch: one born near the centre would hardly move in a
    // quarter turn and could miss the 0.1 threshold.
    size_t far = size_t(std::max_element(before.begin(), before.end()) - before.begin());
    glm::vec3 first = flies->item().instances[far].origin();
    flies->advance(0.5);  // a quarter turn
    ASSERT_EQ(flies->item().instances.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(glm::length(flies->item().instances[i].origin()), before[i], 1e-3f);
    EXPECT_GT(glm::distance(first, flies->item().instances[far].origin()), 0.1f);
}

TEST_F(dark_scene, sprite_faces_the_camera_with_its_texture) {
    image img(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) img.set(x, y, {255, 64, 0, 255});
    auto* s = tree->root()->make_child<sprite_3d>("Schild");
    s->set_texture(texture::from_image(img, {.mipmaps = false}));
    s->set_pixel_size(0.25f);  // 2 m across
    s->set_yaw(1.5708f);       // edge-on, yet billboarded
    s->set_billboard(billboard_mode::full);
    image shot = frame("sprite");
    glm::vec3 c = glm::vec3(shot.at(W / 2, H / 2)) / 255.f;
    EXPECT_NEAR(c.r, 1.f, 0.02f);
    // The texture value comes out gamma encoded: 64 / 255 = 0.251 becomes about 0.53. Red is
    // already full and stays 1 under the same curve.
    EXPECT_NEAR(c.g, std::pow(64.f / 255.f, 1.f / 2.2f), 0.03f);
    // Without billboarding the yaw takes effect and the quad is seen edge-on, so the centre pixel
    // shows the dark background.
    s->set_billboard(billboard_mode::off);
    EXPECT_LT(glm::vec3(frame().at(W / 2, H / 2)).r / 255.f, 0.05f);
}

TEST_F(dark_scene, label_draws_glyphs_with_outline_and_retranslates) {
    auto font = std::make_shared<test_font>();
    auto* l = tree->root()->make_child<label_3d>("Schrift");
    l->set_font(font);
    l->set_font_size(64);
    l->set_pixel_size(0.02f);
    l->set_text("OI");
    l->set_color({0, 1, 0, 1});
    image img = frame("label");
    EXPECT_EQ(l->glyph_count(), 2u);
    EXPECT_EQ(rend->last_shader_error(), "");
    int green = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (img.at(x, y).g > 200) ++green;
    EXPECT_GT(green, 200);
    // With an outline, red appears around the green letters.
    l->set_outline_size(6);
    l->set_outline_color({1, 0, 0, 1});
    img = frame("label_outline");
    EXPECT_GT(count_lit(img, 0.8f), 100);

    // Shown through the translation hook, again after a locale change.
    std::string locale = "de";
    // The hook holds locale by reference, so assigning "en" later changes its answers. It is also
    // shared by the class and not owned by this label, which is why it is cleared below before
    // locale goes out of scope.
    label_3d::set_translation(
        [&](const std::string& s) { return locale == "en" && s == "OI" ? std::string("IO I") : s; });
    tree->process_frame(0.016);
    EXPECT_EQ(l->shown_text(), "OI");
    locale = "en";
    label_3d::locale_changed();
    tree->process_frame(0.016);
    EXPECT_EQ(l->shown_text(), "IO I");
    // Four characters but three glyphs: the space is not counted.
    EXPECT_EQ(l->glyph_count(), 3u);
    EXPECT_EQ(l->text(), "OI");
    label_3d::set_translation({});
    // Unknown glyphs and broken UTF-8 are skipped, not fatal.
    l->set_text("O\xff\xfeZ");
    EXPECT_EQ(l->glyph_count(), 1u);
}

TEST_F(dark_scene, label_with_the_ui_fonts) {
    font_library fonts;
    if (fonts.face_count() == 0) GTEST_SKIP() << "no font files in the build";
    auto glyphs = std::make_shared<font_glyph_source>(fonts.title());
    auto* l = tree->root()->make_child<label_3d>("Schrift");
    l->set_font(glyphs);
    l->set_text("VESK");
    l->set_font_size(120);
    l->set_pixel_size(0.01f);
    l->set_color({1, 1, 1, 1});
    image img = frame("label_font");
    EXPECT_EQ(l->glyph_count(), 4u);
    int white = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (img.at(x, y).r > 200) ++white;
    EXPECT_GT(white, 300);
    // Letter shapes, not filled glyph boxes.
    EXPECT_LT(white, W * H / 4);
}

// A label whose text changes sends the GPU only the atlas rows of glyphs it had not drawn yet,
// not a copy of the whole atlas each time; what it draws is still right.
TEST_F(dark_scene, label_text_changes_upload_only_the_new_glyph_rows) {
    font_library fonts;
    if (fonts.face_count() == 0) GTEST_SKIP() << "no font files in the build";
    auto glyphs = std::make_shared<font_glyph_source>(fonts.title());
    auto* l = tree->root()->make_child<label_3d>("Schrift");
    l->set_font(glyphs);
    l->set_font_size(120);
    l->set_pixel_size(0.01f);
    l->set_color({1, 1, 1, 1});
    // Draws a frame and counts its bright pixels. The drawing matters as much as the count, since
    // uploaded_bytes() is read after each call.
    auto lit = [&](const char* name) {
        image img = frame(name);
        int white = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (img.at(x, y).r > 200) ++white;
        return white;
    };
    l->set_text("VESK");
    EXPECT_GT(lit("label_atlas_1"), 300);
    const auto tex = glyphs->atlas();
    const uint64_t whole = uint64_t(tex->width()) * uint64_t(tex->height()) * 4;
    const uint64_t first = tex->uploaded_bytes();
    EXPECT_EQ(first, whole);

    // Shares no letter with VESK, so Z, A, H and R are all new; the second A needs no further
    // room.
    l->set_text("ZAHRA");
    EXPECT_GT(lit("label_atlas_2"), 300);
    const uint64_t new_glyphs = tex->uploaded_bytes() - first;
    EXPECT_GT(new_glyphs, 0u);
    EXPECT_LT(new_glyphs, whole / 4);

    l->set_text("SEK");  // glyphs it has already
    EXPECT_GT(lit("label_atlas_3"), 300);
    EXPECT_EQ(tex->uploaded_bytes(), first + new_glyphs);
}

TEST_F(dark_scene, label_without_a_font_of_its_own_uses_the_default_font) {
    auto* l = tree->root()->make_child<label_3d>("Schrift");
    l->set_text("OI");
    EXPECT_EQ(l->glyph_count(), 0u);  // nothing to draw with yet
    auto font = std::make_shared<test_font>();
    label_3d::set_default_font(font);
    tree->process_frame(0.016);
    EXPECT_EQ(l->glyph_count(), 2u);
    // The default font belongs to the class and would reach later tests, so it is taken away
    // again, which also shows that the label drops its glyphs.
    label_3d::set_default_font(nullptr);
    tree->process_frame(0.016);
    EXPECT_EQ(l->glyph_count(), 0u);
}

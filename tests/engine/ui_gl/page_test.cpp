// The overlay drawn for real on the offscreen driver: a test page with every kind of element,
// read back and checked pixel by pixel. The page is saved as ui_page.png in the build folder.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/scene_tree.hpp"
#include "engine/core/utf8.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/overlay.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "engine/ui/ui_shader.hpp"

using namespace engine;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
const color BG{0.1f, 0.1f, 0.2f, 1};
const char* SYMBOLS = "✓●○▸▾⏩⏭👊❤⚡🛡📱▮▯„“–·äöüÄÖÜß";

std::vector<glm::vec2> star_points(glm::vec2 c, float outer, float inner) {
    std::vector<glm::vec2> p;
    for (int i = 0; i < 10; ++i) {
        float a = -PI / 2 + float(i) * PI / 5;
        float r = i % 2 ? inner : outer;
        p.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return p;
}

struct page : ::testing::Test {
    window win;
    gl_device dev;
    scene_tree tree;
    static font_library* fonts;
    std::unique_ptr<gui> ui;
    std::unique_ptr<ui_renderer> gl_ui;
    canvas_layer* layer = nullptr;

    static void SetUpTestSuite() { fonts = new font_library(); }
    static void TearDownTestSuite() { delete fonts; }
    void SetUp() override {
        ASSERT_TRUE(win.open({.width = 320, .height = 180, .vsync = false, .hidden = true})) << win.error();
        ASSERT_TRUE(dev.init());
        ui = std::make_unique<gui>(tree, fonts);
        ui->set_viewport_size({320, 180});
        gl_ui = std::make_unique<ui_renderer>(dev);
        ASSERT_TRUE(gl_ui->init()) << gl_ui->error();
        layer = tree.root()->make_child<canvas_layer>("page", 10);
    }
    image draw() {
        dev.bind_framebuffer(0);
        dev.clear(BG.r, BG.g, BG.b, 1);
        gl_ui->render(ui->build_frame(), ui->atlas(), {320, 180});
        return dev.read_pixels(0, 0, 320, 180);
    }
    static glm::vec4 px(const image& im, int x, int y) { return glm::vec4(im.at(x, y)) / 255.f; }
    static bool near(const glm::vec4& a, const color& b, float tol = 0.06f) {
        return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
    }
    static int lit(const image& im, int x0, int y0, int w, int h) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (!near(px(im, x, y), BG, 0.15f)) ++n;
        return n;
    }
};
font_library* page::fonts = nullptr;

TEST_F(page, test_page_draws_every_element) {
    // Rounded panel with border and shadow.
    auto* p = layer->make_child<panel>();
    p->set_rect({{10, 10}, {100, 50}});
    p->style().bg = rgba8(230, 230, 230);
    p->style().set_border_width_all(3);
    p->style().border_color = rgba8(150, 60, 255);
    p->style().set_corner_radius_all(12);
    p->style().shadow_color = {0, 0, 0, 0.8f};
    p->style().shadow_size = 6;
    p->style().shadow_offset = {4, 4};
    // Custom drawing: circle, arc, star.
    auto* shapes = layer->make_child<control>();
    shapes->set_rect({{110, 0}, {160, 60}});
    shapes->set_mouse_filter(mouse_filter::ignore);
    shapes->on_draw = [](canvas& c) {
        c.draw_circle({30, 30}, 18, rgba8(255, 80, 80));
        c.draw_arc({80, 30}, 18, 0, 1.5f * PI, 0, rgba8(80, 255, 80), 4);
        auto st = star_points({130, 30}, 22, 9);
        c.draw_polygon(st, rgba8(255, 220, 0));
        c.draw_polyline(st, BLACK, 1.5f, true);
    };
    // A full rect with a custom shader: a fixed colour, so it can be checked.
    ui_shader fx{"void main() { frag = vec4(u_params[0].rgb, 1.0); }"};
    fx.params[0] = {0.f, 0.8f, 0.9f, 1.f};
    auto* fxr = layer->make_child<control>();
    fxr->set_rect({{272, 8}, {44, 44}});
    fxr->on_draw = [&](canvas& c) { c.draw_shader_rect(&fx, {{0, 0}, {44, 44}}); };
    // Buttons in every state.
    const char* names[4] = {"Normal", "Hover", "Druck", "Aus"};
    const color bgs[4] = {rgba8(50, 50, 150), rgba8(50, 150, 50), rgba8(150, 50, 50), rgba8(90, 90, 90)};
    button* b[4];
    for (int i = 0; i < 4; ++i) {
        b[i] = layer->make_child<button>(names[i]);
        b[i]->set_rect({{8.f + float(i) * 78.f, 66}, {72, 26}});
        b[i]->set_font_size(13);
        for (auto s : {button::state::normal, button::state::hover, button::state::pressed, button::state::disabled})
            b[i]->style(s).bg = bgs[int(s)];
    }
    b[3]->set_disabled(true);
    ui->pointer_motion(-1, {8 + 78 + 30, 80});    // hover the second
    ui->pointer_press(0, 1, {8 + 156 + 30, 80});  // a finger holds the third
    // Title with outline, German body text.
    auto* title = layer->make_child<label>("KAMPF!");
    title->set_font(fonts->title());
    title->set_font_size(26);
    title->set_color(rgba8(255, 220, 0));
    title->set_outline(3, BLACK);
    title->set_position({8, 98});
    auto* german = layer->make_child<label>("Äpfel über Öl, süß");
    german->set_font_size(14);
    german->set_position({110, 102});
    // Every symbol in its own cell.
    auto cps = utf8::decode(SYMBOLS);
    std::vector<label*> cells;
    for (size_t i = 0; i < cps.size(); ++i) {
        auto* l = layer->make_child<label>(utf8::encode(std::u32string(1, cps[i])));
        l->set_font_size(18);
        l->set_position({4.f + float(i % 13) * 24.f, 130.f + float(i / 13) * 24.f});
        cells.push_back(l);
    }

    image im = draw();
    im.save_png("ui_page.png");
    // Four times larger for looking at.
    image big(1280, 720);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) big.set(x, y, im.at(x / 4, y / 4));
    big.save_png("ui_page_x4.png");

    // Panel: face, border, rounded corner (no border colour in the corner), shadow to the lower right.
    EXPECT_TRUE(near(px(im, 60, 35), rgba8(230, 230, 230)));
    EXPECT_TRUE(near(px(im, 60, 11), rgba8(150, 60, 255), 0.12f));
    EXPECT_FALSE(near(px(im, 11, 11), rgba8(150, 60, 255), 0.2f));
    EXPECT_LT(px(im, 60, 62).b, BG.b - 0.05f);
    EXPECT_TRUE(near(px(im, 60, 2), BG));
    // Circle filled, arc open in its last quarter, star with notches between its points.
    EXPECT_TRUE(near(px(im, 140, 30), rgba8(255, 80, 80)));
    EXPECT_TRUE(near(px(im, 140, 52), BG));
    EXPECT_TRUE(near(px(im, 190 + 18, 30), rgba8(80, 255, 80), 0.15f));
    EXPECT_TRUE(near(px(im, 190, 30 + 18), rgba8(80, 255, 80), 0.15f));
    EXPECT_TRUE(near(px(im, 190, 30 - 18), BG, 0.1f));  // the missing quarter
    EXPECT_TRUE(near(px(im, 190, 30), BG));
    EXPECT_TRUE(near(px(im, 240, 32), rgba8(255, 220, 0)));
    glm::vec2 notch = glm::vec2(240, 30) + glm::vec2(std::cos(-PI / 2 + PI / 5), std::sin(-PI / 2 + PI / 5)) * 17.f;
    EXPECT_TRUE(near(px(im, int(notch.x), int(notch.y)), BG, 0.15f));
    // Shader rect.
    EXPECT_TRUE(near(px(im, 294, 30), {0, 0.8f, 0.9f, 1}));
    // Buttons: each state's box.
    for (int i = 0; i < 4; ++i) {
        button::state want = i == 0   ? button::state::normal
                             : i == 1 ? button::state::hover
                             : i == 2 ? button::state::pressed
                                      : button::state::disabled;
        EXPECT_EQ(b[i]->draw_state(), want);
        EXPECT_TRUE(near(px(im, 8 + i * 78 + 5, 66 + 5), bgs[int(want)])) << i;
        EXPECT_GT(lit(im, 8 + i * 78 + 8, 70, 56, 18), 20) << "text on button " << i;
    }
    // Outline: black around yellow in the title.
    int yellow = 0, black = 0;
    for (int y = 96; y < 126; ++y)
        for (int x = 8; x < 100; ++x) {
            glm::vec4 c = px(im, x, y);
            if (near(c, rgba8(255, 220, 0), 0.1f)) ++yellow;
            if (near(c, BLACK, 0.08f)) ++black;
        }
    EXPECT_GT(yellow, 60);
    EXPECT_GT(black, 60);
    EXPECT_GT(lit(im, 110, 100, 200, 24), 200);
    // Every symbol has visible pixels in its cell.
    for (size_t i = 0; i < cells.size(); ++i) {
        rect2 r = cells[i]->global_rect();
        EXPECT_GT(lit(im, int(r.pos.x), int(r.pos.y), int(r.size.x), int(r.size.y)), 4)
            << "U+" << std::hex << uint32_t(cps[i]);
    }
    // All of it: atlas text and shapes, then the shader rect, then the atlas again.
    EXPECT_LE(gl_ui->draws(), 3);
}

TEST_F(page, modulate_alpha_clipping_and_textures) {
    auto* outer = layer->make_child<control>();
    outer->set_rect({{0, 0}, {100, 100}});
    outer->set_clip_contents(true);
    auto* big = outer->make_child<color_rect>(WHITE);
    big->set_rect({{50, 50}, {200, 100}});  // mostly outside the clip
    auto* faded = layer->make_child<color_rect>(WHITE);
    faded->set_rect({{200, 10}, {40, 40}});
    faded->set_modulate({1, 0, 0, 0.5f});
    auto tex = std::make_shared<ui_texture>(2, 1);
    tex->pixels = {0, 0, 255, 255, 255, 255, 0, 255};  // blue, yellow
    auto* t = layer->make_child<texture_rect>(tex);
    t->set_rect({{200, 100}, {40, 20}});
    image im = draw();
    EXPECT_TRUE(near(px(im, 80, 80), WHITE));
    EXPECT_TRUE(near(px(im, 120, 80), BG));  // clipped away
    glm::vec4 half = px(im, 220, 30);
    EXPECT_NEAR(half.r, 0.5f * 1 + 0.5f * BG.r, 0.05);
    EXPECT_NEAR(half.g, 0.5f * BG.g, 0.05);
    EXPECT_TRUE(near(px(im, 203, 110), {0, 0, 1, 1}, 0.1f));
    EXPECT_TRUE(near(px(im, 237, 110), {1, 1, 0, 1}, 0.1f));
    EXPECT_EQ(gl_ui->draws(), 3);  // clip, no clip, texture
    // A texture changed in place is uploaded again.
    tex->pixels = {255, 0, 0, 255, 255, 0, 0, 255};
    tex->touch();
    im = draw();
    EXPECT_TRUE(near(px(im, 203, 110), {1, 0, 0, 1}, 0.1f));
}

TEST_F(page, a_round_clip_cuts_everything_inside_to_its_disc) {
    // A disc of radius 40 at (60, 90), off-centre vertically so a flipped y would show.
    auto* scheibe = layer->make_child<control>();
    scheibe->set_rect({{20, 50}, {80, 80}});
    scheibe->set_clip_contents(true);
    scheibe->set_clip_radius(40);
    auto* voll = scheibe->make_child<color_rect>(WHITE);
    voll->set_rect({{-20, -20}, {120, 120}});
    auto* strich = scheibe->make_child<control>();
    strich->on_draw = [](canvas& c) { c.draw_line({-40, 40}, {200, 40}, {1, 0, 0, 1}, 6); };
    // A plain clip beside it stays square.
    auto* eckig = layer->make_child<control>();
    eckig->set_rect({{200, 50}, {80, 80}});
    eckig->set_clip_contents(true);
    eckig->make_child<color_rect>(WHITE)->set_rect({{-20, -20}, {120, 120}});
    image im = draw();
    EXPECT_TRUE(near(px(im, 60, 70), WHITE));
    EXPECT_TRUE(near(px(im, 60, 53), WHITE));         // just inside the top of the disc
    EXPECT_TRUE(near(px(im, 96, 90), {1, 0, 0, 1}));  // the line, inside near the rim
    EXPECT_TRUE(near(px(im, 24, 54), BG));            // the clip rect's corner, outside the disc
    EXPECT_TRUE(near(px(im, 96, 126), BG));
    EXPECT_TRUE(near(px(im, 104, 90), BG));     // past the rim: the line is cut there
    EXPECT_TRUE(near(px(im, 202, 52), WHITE));  // the square clip keeps its corner
    // About pi r^2 of the 80 x 80 square is lit.
    const int n = lit(im, 20, 50, 80, 80);
    EXPECT_NEAR(n, PI * 40 * 40, 80);
    EXPECT_EQ(gl_ui->draws(), 2);  // the round clip and the square clip
}

TEST_F(page, interface_scale_and_a_broken_custom_shader) {
    ui->set_content_scale(2);
    auto* r = layer->make_child<color_rect>(WHITE);
    r->set_rect({{10, 10}, {20, 20}});  // 20..60 in pixels
    ui_shader broken{"void main() { frag = nonsense; }"};
    // A lens effect reading a picture through u_tex.
    auto pic = std::make_shared<ui_texture>(1, 1);
    pic->pixels = {0, 255, 0, 255};
    ui_shader lens{"void main() { frag = texture(u_tex, v_uv); }"};
    auto* l = layer->make_child<control>();
    l->on_draw = [&](canvas& c) { c.draw_shader_rect(&lens, {{100, 0}, {20, 20}}, WHITE, pic.get()); };
    auto* s = layer->make_child<control>();
    s->on_draw = [&](canvas& c) { c.draw_shader_rect(&broken, {{0, 0}, {10, 10}}); };
    image im = draw();
    EXPECT_TRUE(near(px(im, 55, 55), WHITE));
    EXPECT_TRUE(near(px(im, 65, 55), BG));
    EXPECT_TRUE(near(px(im, 220, 20), {0, 1, 0, 1}));
}

}  // namespace

namespace {

TEST(overlay, follows_the_window_and_draws_its_layers) {
    window win;
    ASSERT_TRUE(win.open({.width = 320, .height = 180, .vsync = false, .hidden = true})) << win.error();
    gl_device dev;
    ASSERT_TRUE(dev.init());
    scene_tree tree;
    overlay hud(tree, dev, &win);
    ASSERT_TRUE(hud.init()) << hud.error();
    EXPECT_EQ(tree.service<gui>(), &hud.ui());
    EXPECT_EQ(tree.service<font_library>(), &hud.fonts());
    hud.set_user_scale(1.25f);
    auto* layer = tree.root()->make_child<canvas_layer>("hud", 7);
    auto* bar = layer->make_child<color_rect>(rgba8(255, 0, 0));
    bar->set_size({0, 8});
    bar->set_anchors_preset(anchor_preset::bottom_wide);
    dev.bind_framebuffer(0);
    dev.clear(0, 0, 0, 1);
    hud.render();
    EXPECT_EQ(hud.ui().layer_size(), glm::vec2(256, 144));
    image im = dev.read_pixels(0, 0, 320, 180);
    EXPECT_GT(im.at(160, 175).r, 240);  // 8 units = 10 pixels at the bottom
    EXPECT_LT(im.at(160, 168).r, 10);
    EXPECT_EQ(hud.renderer().draws(), 1);
}

}  // namespace

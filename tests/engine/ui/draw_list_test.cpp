// What reaches the renderer: batches cut only where the texture, shader or clip changes, and
// shapes that stay inside their outlines.
#include <gtest/gtest.h>

#include <numbers>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/glyph_atlas.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/ui_shader.hpp"

using namespace engine;

namespace {

// Box around the vertices from first_vertex on, leaving out those whose alpha, the top byte of
// rgba, is zero. If no vertex counts, the start values remain and the size comes out negative,
// about -2e9 on both axes.
rect2 bounds(const draw_list& dl, size_t first_vertex = 0) {
    glm::vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (size_t i = first_vertex; i < dl.vertices.size(); ++i) {
        if (((dl.vertices[i].rgba >> 24) & 0xFF) == 0) continue;  // soft fringe
        lo = glm::min(lo, dl.vertices[i].pos);
        hi = glm::max(hi, dl.vertices[i].pos);
    }
    return {lo, hi - lo};
}

TEST(draw_list, state_changes_cut_batches_and_nothing_else_does) {
    draw_list dl;
    glyph_atlas atlas;
    canvas c(dl, &atlas);
    ui_texture tex(4, 4);
    ui_shader fx{"void main() { frag = v_color; }"};
    // Three different shapes without a texture of their own share batch 0; the two textured rects
    // then share batch 1.
    c.draw_rect({{0, 0}, {10, 10}}, WHITE);
    c.draw_circle({5, 5}, 4, WHITE);
    c.draw_line({0, 0}, {9, 9}, WHITE, 2);
    EXPECT_EQ(dl.batches.size(), 1u);
    c.draw_texture_rect(&tex, {{0, 0}, {4, 4}});
    c.draw_texture_rect(&tex, {{4, 0}, {4, 4}});
    EXPECT_EQ(dl.batches.size(), 2u);
    c.draw_shader_rect(&fx, {{0, 0}, {100, 100}});
    // Going back to a plain rect drops the shader and adds a clip at once, so batch 3 differs from
    // batch 2 in both. Lifting the clip is the only change between batches 3 and 4.
    c.set_clip(rect2{{0, 0}, {50, 50}});
    c.draw_rect({{0, 0}, {10, 10}}, WHITE);
    c.set_clip(std::nullopt);
    c.draw_rect({{0, 0}, {10, 10}}, WHITE);
    ASSERT_EQ(dl.batches.size(), 5u);
    EXPECT_EQ(dl.batches[1].texture, &tex);
    EXPECT_EQ(dl.batches[2].shader, &fx);
    EXPECT_TRUE(dl.batches[3].clip.has_value());
    EXPECT_FALSE(dl.batches[4].clip.has_value());
    // Each batch has to start where the one before ended, and the last has to end with the index
    // list; otherwise indices would be skipped or drawn twice.
    uint32_t total = 0;
    for (auto& b : dl.batches) {
        EXPECT_EQ(b.first_index, total);
        total += b.index_count;
    }
    EXPECT_EQ(total, dl.indices.size());
    for (uint32_t i : dl.indices) EXPECT_LT(i, dl.vertices.size());
}

TEST(draw_list, gradients_run_along_their_axis) {
    draw_list dl;
    glyph_atlas atlas;
    canvas c(dl, &atlas);
    c.draw_gradient_rect({{0, 0}, {10, 10}}, BLACK, WHITE);
    c.draw_gradient_rect({{0, 0}, {10, 10}}, BLACK, WHITE, true);
    // Four vertices per rect, clockwise from the top left: 0 to 3 belong to the horizontal
    // gradient, 4 to 7 to the vertical one. ASSERT, because the lines below index up to 7.
    ASSERT_EQ(dl.vertices.size(), 8u);
    const uint32_t B = pack_color(BLACK), W = pack_color(WHITE);
    EXPECT_EQ(dl.vertices[0].rgba, B);  // top left
    EXPECT_EQ(dl.vertices[1].rgba, W);  // top right
    EXPECT_EQ(dl.vertices[3].rgba, B);  // bottom left
    EXPECT_EQ(dl.vertices[5].rgba, B);  // vertical: top right
    EXPECT_EQ(dl.vertices[7].rgba, W);  // vertical: bottom left
}

TEST(draw_list, shapes_stay_inside_their_outlines_under_transform) {
    draw_list dl;
    glyph_atlas atlas;
    canvas c(dl, &atlas);
    // Scaling applies first, then the shift: centre (10, 10) with radius 5 becomes (20, 20) with
    // radius 10, then moves to (120, 70). That gives x from 110 to 130 and a top edge at 60.
    c.set_transform(xform2::translation({100, 50}) * xform2::scaling({2, 2}));
    c.draw_circle({10, 10}, 5, WHITE);
    rect2 b = bounds(dl);
    EXPECT_NEAR(b.pos.x, 110, 0.01);
    EXPECT_NEAR(b.end().x, 130, 0.01);
    EXPECT_NEAR(b.pos.y, 60, 0.01);
    // Star: concave, triangulated without covering its notches (triangle area = polygon area).
    dl.clear();
    c.set_transform({});
    std::vector<glm::vec2> star;
    const float PI = std::numbers::pi_v<float>;
    // Ten corners, 36 degrees apart, alternate between radius 10 (tips) and 4 (notches).
    for (int i = 0; i < 10; ++i) {
        float a = float(i) * PI / 5, r = i % 2 ? 4.f : 10.f;
        star.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    c.draw_polygon(star, WHITE);
    double poly = 0, tris = 0;
    for (size_t i = 0; i < star.size(); ++i) {
        auto& p = star[i];
        auto& q = star[(i + 1) % star.size()];
        // Shoelace sum, signed by winding, hence the abs in the final check. The star covers about
        // 117.6; filling the notches out to the tips' pentagon would give about 237.8.
        poly += 0.5 * (p.x * q.y - q.x * p.y);
    }
    for (size_t t = 0; t < dl.indices.size(); t += 3) {
        auto& a = dl.vertices[dl.indices[t]];
        auto& b2 = dl.vertices[dl.indices[t + 1]];
        auto& c2 = dl.vertices[dl.indices[t + 2]];
        // A triangle with a fully transparent corner is part of the soft edge, not of the fill,
        // and would falsify the area.
        if (((a.rgba >> 24) & 0xFF) == 0 || ((b2.rgba >> 24) & 0xFF) == 0 || ((c2.rgba >> 24) & 0xFF) == 0) continue;
        // The abs is taken per triangle, so overlapping or flipped triangles add up instead of
        // cancelling out.
        tris +=
            std::abs(0.5 * ((b2.pos.x - a.pos.x) * (c2.pos.y - a.pos.y) - (c2.pos.x - a.pos.x) * (b2.pos.y - a.pos.y)));
    }
    EXPECT_NEAR(tris, std::abs(poly), 1e-3);
    // Degenerate input draws nothing and does not fail.
    dl.clear();
    // Three points on one line enclose no area, a single point makes no segment, and CLEAR has
    // nothing to show.
    std::vector<glm::vec2> line{{0, 0}, {5, 5}, {10, 10}};
    c.draw_polygon(line, WHITE);
    c.draw_polyline(std::vector<glm::vec2>{{1, 1}}, WHITE);
    c.draw_circle({0, 0}, 5, CLEAR);
    EXPECT_TRUE(dl.indices.empty());
}

TEST(draw_list, a_whole_hud_is_one_batch) {
    scene_tree tree;
    font_library fonts;
    gui ui(tree, &fonts);
    // The layers carry identical content, so each accounts for a third of the indices; the check
    // after hiding relies on that.
    for (int n : {1, 7, 9}) {
        auto* layer = tree.root()->make_child<canvas_layer>("l" + std::to_string(n), n);
        auto* p = layer->make_child<panel>();
        p->style().bg = rgba8(20, 20, 20);
        p->style().set_corner_radius_all(6);
        p->style().set_border_width_all(2);
        p->style().border_color = WHITE;
        p->style().shadow_color = BLACK;
        p->style().shadow_size = 4;
        p->set_rect({{10, 10}, {200, 100}});
        auto* l = p->make_child<label>("Kapitel 3 · Straße ✓ 👊");
        l->set_outline(2, BLACK);
        p->make_child<button>("Weiter")->set_position({0, 40});
        p->make_child<color_rect>(rgba8(255, 0, 0, 0.5f))->set_rect({{0, 80}, {50, 5}});
    }
    const draw_list& dl = ui.build_frame();
    EXPECT_EQ(dl.batches.size(), 1u);
    EXPECT_GT(dl.indices.size(), 300u);
    // A hidden layer and a fully transparent control add nothing.
    size_t before = dl.indices.size();
    // With two of three layers gone a third of the indices is left, below the limit of half. If
    // only one of them dropped out, two thirds would remain and the check would fail.
    ui.layers()[0]->hide();
    ui.layers()[1]->find_child_of_type<panel>()->set_modulate({1, 1, 1, 0});
    EXPECT_LT(ui.build_frame().indices.size(), before / 2);
}

TEST(draw_list, text_with_outline_and_shadow_draws_three_passes_per_glyph) {
    draw_list dl;
    font_library fonts;
    canvas c(dl, &fonts.atlas());
    c.draw_text(fonts.body(), {0, 20}, "ab", 20, WHITE);
    // One quad of six indices per glyph.
    EXPECT_EQ(dl.indices.size(), 2u * 6);
    dl.clear();
    text_effects fx;
    fx.outline_size = 2;
    fx.shadow_color = BLACK;
    c.draw_text(fonts.body(), {0, 20}, "ab", 20, WHITE, fx);
    // Two glyphs make eight vertices per pass: 0 to 7 are the shadow, 8 to 15 the outline, 16 to
    // 23 the fill. The vertices read below, 8 and 16, are thus the first of their passes.
    ASSERT_EQ(dl.indices.size(), 3u * 2 * 6);
    // Outline threshold lies outside the glyph edge (lower distance), the fill at the edge.
    float outline_t = dl.vertices[8].sdf.x, fill_t = dl.vertices[16].sdf.x;
    EXPECT_LT(outline_t, fill_t);
    EXPECT_NEAR(fill_t, 128.f / 255.f, 1e-4);
    // Blanks and line breaks add no quads.
    dl.clear();
    c.draw_text(fonts.body(), {0, 20}, "a b\nc", 20, WHITE);
    // Only a, b and c count, 18 indices in all.
    EXPECT_EQ(dl.indices.size(), 3u * 6);
}

}  // namespace
